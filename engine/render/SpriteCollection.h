#pragma once
// A named set of sprite frames over one or more atlases: what a sprite picks its frames from ("tile_5" within the
// collection "common"). Frame names are looked up in the atlases in order; the first atlas that has it wins.
//
// The registry: collections registered by name (tests, code-made art), else loaded on first use from the atlas
// resource of the same name (SpriteAtlas.h), and kept until Reset.
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteCollection {
public:
    SpriteCollection(std::string name, std::vector<std::shared_ptr<const SpriteAtlas>> atlases);

    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<const SpriteAtlas>>& atlases() const { return atlases_; }
    // Null when no atlas of the collection has that frame.
    const SpriteDefinition* Find(std::string_view frameName) const;

    // The collection of that name: registered, or loaded from the atlas resource; null (logged) when neither.
    static std::shared_ptr<const SpriteCollection> Get(std::string_view name);
    // Registers (or replaces) a collection under its name.
    static void Register(std::shared_ptr<const SpriteCollection> collection);
    // Forgets every collection; for tests and scene reloads of art.
    static void Reset();

private:
    std::string name_;
    std::vector<std::shared_ptr<const SpriteAtlas>> atlases_;

    static std::map<std::string, std::shared_ptr<const SpriteCollection>, std::less<>>& Registry();
};

} // namespace engine
