#pragma once
// The board shapes the content generator builds layouts from: a bottom layer drawn as a mask on the 7 x 7 tile
// lattice of the portrait board, and a rule for the layers above it. All shapes are our own drawings.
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

class LayoutShapes {
public:
    static const std::vector<ShapeMask>& Masks();
    static const char* RuleName(UpperRule rule);

    // The tiles of a shape, placeholders ('o'), layer by layer; at most `maxLayers` layers.
    static std::vector<LayoutTile> Build(const ShapeMask& mask, UpperRule rule, int maxLayers);

    // Removes tiles from the top (the highest layer first, mirrored pairs together, the middle first) until at
    // most `count` remain.
    static void TrimTo(std::vector<LayoutTile>& tiles, int count);

    // The layout file text: an origin line and one grid per layer, top row first; only ground cells are marked.
    static std::string ToText(const std::vector<LayoutTile>& tiles, const std::string& comment);
};

} // namespace content
