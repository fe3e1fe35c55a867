#pragma once
// An atlas recipe: the JSON file under assets/art/ that says which frames an atlas holds and how each is drawn
// (assets/art/README.md describes the format). Reading checks everything the drawing needs, so a faulty recipe
// fails with its reason before any pixel is drawn.
#include "engine/render/SpriteDefinition.h"
#include "tools/art_generator/ArtCanvas.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The look of every tile frame: a face raised over a darker side that shows at its left and bottom.
struct TileStyle {
    int width = 150;
    int height = 208;
    int thickness = 10;
    float radius = 14.0f;
    ArtColor face;
    ArtColor side;
    ArtColor edge;
};

// One tile face of the game: its tile number and the symbol-font glyph drawn on it.
struct TileFace {
    int tile = 0;
    std::uint32_t glyph = 0;
    ArtColor ink;
};

struct FrameRecipe {
    std::string name;
    // tile_face, tile_back, tile_bird, tile_gold, tile_shape, panel, button, star, icon, glow, sparkle, dot, bird.
    std::string kind;
    int width = 0;
    int height = 0;
    std::map<std::string, ArtColor, std::less<>> colors;
    // tile_face and glyph icons: a code point of the symbols font (0: none).
    std::uint32_t glyph = 0;
    // star: filled or only outlined; glow: a wash inside the rim too, or the rim alone. icon: the drawn shape
    // when there is no glyph; bird: the wing pose (up, level, down).
    bool filled = true;
    std::string shape;
    // Slice borders for sliced frames (panels, buttons), in pixels.
    SpriteBorder border;
    float radius = 0.0f;
};

struct ArtRecipe {
    // Written as atlases/<atlas>.png and atlases/<atlas>.json.
    std::string atlas;
    int maxWidth = 2048;
    int padding = 2;
    // Font files, looked up in the font folder given to the generator.
    std::string symbolsFont = "NotoSansSymbols2-Regular.ttf";
    std::string textFont = "NotoSans-Regular.ttf";
    TileStyle tile;
    std::vector<TileFace> faces;
    // Every frame in atlas order: one tile_face frame "tile_<n>" per face first, then the listed frames.
    std::vector<FrameRecipe> frames;

    static std::optional<ArtRecipe> Parse(std::string_view json, std::string* error);
    static std::optional<ArtRecipe> Load(const std::string& path, std::string* error);
    const FrameRecipe* Find(std::string_view name) const;
};

// "#RRGGBB" or "#RRGGBBAA".
std::optional<ArtColor> ParseArtColor(std::string_view text);
// "U+1F010".
std::optional<std::uint32_t> ParseCodePoint(std::string_view text);

} // namespace engine
