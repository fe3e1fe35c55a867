#pragma once
// The level select's small picture of a pack level: one quad per tile, placed as the board lays tiles out (each
// layer up shifted left and up and nearer the camera), coloured by layer, with gold tiles gold, baby-bird blocks
// blue and memory tiles dark.
#include <string>
#include <vector>

#include "engine/storage/Mesh.h"
#include "tools/data_compiler/ContentModel.h"

namespace content {

class ThumbnailBuilder {
public:
    static engine::Mesh Build(const std::vector<TileRecord>& tiles);
    // "lv_thumb_" + pack number + "_" + level number.
    static std::string Name(int pack, int level);
};

} // namespace content
