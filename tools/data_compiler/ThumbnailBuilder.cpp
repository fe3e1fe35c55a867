/*
 * Builds a single mesh from a level's tile records. Build finds the middle of the tile positions,
 * sorts a copy by layer, then appends four corners, four colours and two triangles for each tile,
 * so positions and colours stay in step. ColourOf picks the colour from face, memory flag and
 * layer.
 */
#include "tools/data_compiler/ThumbnailBuilder.h"

#include <algorithm>

#include "board_rules/Tile.h"
#include "tools/data_compiler/LevelTiles.h"

namespace content {

namespace {

// Cell size and per-layer shift of the board's layout, in board units.
constexpr float kCellWidth = 0.75f;
constexpr float kCellHeight = 1.04f;
constexpr float kLayerShiftX = -0.15f;
constexpr float kLayerShiftY = 0.24f;
// A tile is drawn slightly smaller than its cells, so neighbours stay apart.
constexpr float kGap = 0.08f;

engine::MeshColor32 ColourOf(const TileRecord& tile) {
    if (tile.face == LevelTiles::kGoldFace) {
        return {232, 186, 48, 255};
    }
    if (tile.face >= 95 && tile.face <= 98) {
        return {96, 168, 224, 255};
    }
    if (tile.memory) {
        return {92, 84, 76, 255};
    }
    // Lighter towards the top of the stack.
    const int shade = std::min(tile.layer, 6) * 14;
    // The shade stops growing at layer 6, where it is 84; the brightest channel is then 150 + 84 =
    // 234 and still fits a byte.
    return {static_cast<std::uint8_t>(150 + shade), static_cast<std::uint8_t>(128 + shade),
            static_cast<std::uint8_t>(96 + shade), 255};
}

} // namespace

engine::Mesh ThumbnailBuilder::Build(const std::vector<TileRecord>& tiles) {
    engine::Mesh mesh;
    if (tiles.empty()) {
        return mesh;
    }
    int minX = tiles.front().x, maxX = minX, minY = tiles.front().y, maxY = minY;
    for (const TileRecord& tile : tiles) {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minY = std::min(minY, tile.y);
        maxY = std::max(maxY, tile.y);
    }
    // The middle of the tiles' own positions, without block sizes: columns 0 to 8 give 4.
    const float cx = static_cast<float>(minX + maxX) / 2.0f;
    const float cy = static_cast<float>(minY + maxY) / 2.0f;
    // Lower layers first, so a renderer that keeps the order draws the stack bottom up.
    std::vector<TileRecord> ordered = tiles;
    // The stable sort keeps the list order within a layer.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TileRecord& a, const TileRecord& b) { return a.layer < b.layer; });
    for (const TileRecord& tile : ordered) {
        const float side = static_cast<float>(Tile::BoundScaleOfFace(tile.face));
        const float layer = static_cast<float>(tile.layer);
        const float left = (static_cast<float>(tile.x) - cx) * kCellWidth + kLayerShiftX * layer + kGap;
        const float bottom = (static_cast<float>(tile.y) - cy) * kCellHeight + kLayerShiftY * layer + kGap;
        // left already holds one gap, so two come off here: a single tile is 0.75 - 0.16 = 0.59
        // wide.
        const float right = left + side * kCellWidth - 2 * kGap;
        const float top = bottom + side * kCellHeight - 2 * kGap;
        // Smaller z is nearer. A layer counts as much as 15 cells: at column 2, row 3 the value is
        // 2.2 on layer 0 and -0.8 on layer 1.
        const float z = 0.2f * static_cast<float>(tile.y) - 0.2f * static_cast<float>(tile.x) - 3.0f * layer + 2.0f;
        // Taken before the corners are added, so the second tile starts at 4 and its triangles are
        // 4, 6, 5 and 4, 7, 6.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.push_back({left, bottom, z});
        mesh.positions.push_back({right, bottom, z});
        mesh.positions.push_back({right, top, z});
        mesh.positions.push_back({left, top, z});
        const engine::MeshColor32 colour = ColourOf(tile);
        mesh.colours.insert(mesh.colours.end(), 4, colour);
        for (std::uint32_t index : {0u, 2u, 1u, 0u, 3u, 2u}) {
            mesh.triangles.push_back(base + index);
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

std::string ThumbnailBuilder::Name(int pack, int level) {
    return "lv_thumb_" + std::to_string(pack) + "_" + std::to_string(level);
}

} // namespace content
