#pragma once
// Draws the frames of an atlas recipe and packs them into one image with its frame table, in the sprite atlas
// resource format (engine/render/SpriteAtlas.h). The same recipe and fonts always give the same bytes.
#include "engine/render/SpriteDefinition.h"
#include "tools/art_generator/ArtCanvas.h"
#include "tools/art_generator/ArtRecipe.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct GeneratedAtlas {
    ArtCanvas image{1, 1};
    // In recipe order; rects within the image, padded apart.
    std::vector<SpriteFrame> frames;
};

class ArtGenerator {
public:
    // Draws every frame with the recipe's fonts from `fontDir`; nullopt (and *error) when a font is missing or has
    // no glyph a frame needs.
    static std::optional<GeneratedAtlas> Draw(const ArtRecipe& recipe, const std::string& fontDir, std::string* error);
    // Writes <outDir>/atlases/<atlas>.png and .json; false (and *error) when a file cannot be written.
    static bool Write(const ArtRecipe& recipe, const GeneratedAtlas& atlas, const std::string& outDir,
                      std::string* error);
    // The frame table in the atlas resource format.
    static std::string FrameTableJson(const GeneratedAtlas& atlas);
};

} // namespace engine
