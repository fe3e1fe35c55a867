#pragma once
// An atlas: one image holding many sprite frames, and its frame table. Atlases are immutable once made; sprites
// keep the definitions they draw by pointer.
//
// Resource format. An atlas named N (a resource name, "atlases/common") is the JSON file "N.json" beside its
// image "N.png" in the assets folder:
//     {
//       "texture": "atlases/common",     optional: the image's resource name without ".png"; default N
//       "pixelsPerUnit": 100,            optional, default 100: pixels of the image per world unit
//       "frames": [
//         {"name": "tile_1",              unique within the atlas, not empty
//          "rect": [0, 0, 80, 100],       x, y, width, height in pixels; x, y from the image's top-left corner
//          "pivot": [0.5, 0.5],           optional, default the centre: fraction of the frame from its lower-left
//          "border": [10, 10, 10, 10]}    optional, default none: slice borders left, bottom, right, top (pixels)
//       ]
//     }
// Integers for the rect; a rect must lie inside the image, borders must be non-negative and fit the frame
// (left + right <= width, bottom + top <= height). Other members are ignored. Any fault refuses the whole atlas.
#include "engine/render/SpriteDefinition.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    static constexpr const char* kFrameTableExtension = ".json";
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // An atlas made in code; null (and *error set when given) when a frame is faulty.
    static std::shared_ptr<const SpriteAtlas> Create(std::string name, std::shared_ptr<const Texture> texture,
                                                     const std::vector<SpriteFrame>& frames,
                                                     float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                     std::string* error = nullptr);
    // A frame table in the resource format above over a given image.
    static std::shared_ptr<const SpriteAtlas> FromJson(std::string name, std::string_view json,
                                                       std::shared_ptr<const Texture> texture,
                                                       std::string* error = nullptr);
    // The atlas resource `name` with its image; null when missing or faulty, with the reason in the log.
    static std::shared_ptr<const SpriteAtlas> Load(std::string_view name);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::vector<SpriteDefinition>& definitions() const { return definitions_; }
    // Null when the atlas has no frame of that name.
    const SpriteDefinition* Find(std::string_view frameName) const;

private:
    SpriteAtlas() = default;

    std::string name_;
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::vector<SpriteDefinition> definitions_;
};

} // namespace engine
