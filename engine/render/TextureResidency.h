#pragma once
// Which textures read from resources hold their pixels: a tracked texture is decoded in the frame that first draws
// it (or when asked for ahead of that) and let go once no frame has drawn it for kIdleFrames frames, so that only
// the art of what is on screen, or was a moment ago, takes memory. A back end keeps its copy of a texture only
// while the texture is resident. Atlases are tracked as SpriteAtlas::Load reads them.
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextureResidency {
public:
    // Three seconds at the game's 30 frames a second (18 at a resting window's five): a popup closed and opened again
    // soon keeps its art.
    static constexpr int kIdleFrames = 90;

    struct Entry {
        std::string name;
        Texture::Residency residency = Texture::Residency::Released;
        std::size_t bytes = 0; // decoded
    };

    // Counts a reloadable texture in; others are never let go and are not counted.
    static void Track(const std::shared_ptr<const Texture>& texture);
    // What is done with a texture as soon as it has been decoded again (a back end takes its pixels over), before
    // the next one is decoded, so that no more than one atlas is held twice at a time.
    using Restored = std::function<void(const std::shared_ptr<const Texture>&)>;
    // The render pass's frame: its textures are made resident and counted as drawn now, and those idle for
    // kIdleFrames frames are let go; how many were let go.
    static int Frame(const DrawList& frame, const Restored& restored = {});
    // Decodes a tracked texture now, for a frame to come, and hands it to the back end: it is held for twice the
    // idle time from now, so that a loading bar's frames before that frame do not count it idle.
    static void Prepare(const std::shared_ptr<const Texture>& texture);
    // Every tracked texture still alive, by name.
    static std::vector<Entry> Account();
    // The names of the resident ones, sorted.
    static std::vector<std::string> ResidentNames();
    // Forgets every texture and the frame count; for tests.
    static void Reset();

private:
    struct State;
    static State& GetState();
    static void Use(const std::shared_ptr<const Texture>& texture, const Restored& restored);
};

} // namespace engine
