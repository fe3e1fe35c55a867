#pragma once
// A contact sheet: level thumbnails drawn side by side in a grid, ten to a row, all at one scale (a thumbnail too
// big for its cell is shrunk to fit), so board sizes compare at a glance.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/storage/Mesh.h"

namespace content {

class ContactSheet {
public:
    static constexpr int kColumns = 10;
    static constexpr int kCellWidth = 120;
    static constexpr int kCellHeight = 176;

    // Rows enough for every thumbnail; each mesh's triangles are filled in their order (lower layers first) with
    // the colour of their first corner: a thumbnail's tiles are one colour each.
    static engine::Texture Draw(const std::vector<engine::Mesh>& thumbnails);
};

} // namespace content
