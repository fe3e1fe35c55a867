#pragma once
// The board shapes the content generator builds layouts from: a bottom layer drawn as a mask on the 7 x 7 tile
// lattice of the portrait board, and a rule for the layers above it. All shapes are our own drawings.
#include <functional>
#include <string>
#include <vector>

#include "tools/data_compiler/ContentModel.h"

namespace content {

struct ShapeMask {
    std::string name;
    std::vector<std::string> rows; // 7 rows of 7 characters, top row first; '#' is a tile
};

enum class UpperRule {
    HALF_PYRAMID, // a tile over every 2 x 2 group of tiles below, half a tile in
    ALIGNED,      // a tile over every tile below whose four neighbours are all there
    DOUBLED,      // one full copy of the bottom layer, then half-pyramid layers
};

// A picture for the full board: a test of points (u to the right, v upwards, both from -1 to 1) laid over the
// cells of the board, so that its outline shows in half-tile steps.
struct Picture {
    std::string name;
    double aspect = 1.0; // height over width
    std::function<bool(double, double)> inside;
};

// How the layers above a picture's ground layer are stacked.
enum class Stack {
    PYRAMID, // each layer half a tile in from the edges of the one below
    DOUBLED, // two full copies of the ground layer, then pyramid layers
    TOWERS,  // columns straight up over the tiles a cell in from the edges
    STAIRS,  // each layer a tile shorter on the left: steps rising to the right
    TIERS,   // three full copies of the ground layer as walls, then a roof of layers half a tile in
    KEEP,    // as TIERS with four copies: for the biggest boards that no other stacking fills
};

class LayoutShapes {
public:
    static const std::vector<ShapeMask>& Masks();
    static const char* RuleName(UpperRule rule);

    // The tiles of a shape, placeholders ('o'), layer by layer; at most `maxLayers` layers.
    static std::vector<LayoutTile> Build(const ShapeMask& mask, UpperRule rule, int maxLayers);

    // The pictures of a pack's theme (0 to 9, in pack order).
    static const std::vector<Picture>& Pictures(int theme);
    static const char* StackName(Stack stack);

    // The tiles of a picture drawn `width` cells wide (its height from its aspect, at most 15 cells), placeholders
    // layer by layer; at most `maxLayers` layers. The ground layer takes a tile wherever three of its four cells lie
    // in the picture, the layers above only where all four lie on the layer below.
    static std::vector<LayoutTile> BuildPicture(const Picture& picture, int width, Stack stack, int maxLayers);

    // Removes tiles from the top (the highest layer first, mirrored pairs together, the middle first) until at
    // most `count` remain.
    static void TrimTo(std::vector<LayoutTile>& tiles, int count);

    // The layout file text: an origin line and one grid per layer, top row first; only ground cells are marked.
    static std::string ToText(const std::vector<LayoutTile>& tiles, const std::string& comment);
};

} // namespace content
