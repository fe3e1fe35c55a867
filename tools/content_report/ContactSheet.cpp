/*
 * Draws a list of meshes as small pictures on one texture, a grid filled left to right and top to
 * bottom. Each cell is painted first and its mesh is then rasterised over it, triangle by
 * triangle, in flat colours. There is no depth test, so where triangles overlap the later one in
 * the mesh's index list covers the earlier.
 */
#include "tools/content_report/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Pixels per board unit: the largest board that fits the screen (13 columns, 14 rows, a few layers) still fits
// its cell.
constexpr float kPixelsPerUnit = 10.0f;
constexpr int kCellMargin = 2;
const engine::Color32 kSheetColour(34, 38, 46);
const engine::Color32 kCellColour(58, 64, 76);

struct Point {
    float x = 0;
    float y = 0;
};

// Twice the signed area of a, b and (x, y): zero on the line through a and b, with opposite signs
// on its two sides. For a = (0, 0), b = (4, 0) and the point (0, 3) it is 4 * 3 - 0 * 0 = 12.
float Edge(const Point& a, const Point& b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Fills the pixels whose centres lie inside the triangle (either winding), clipped to the cell.
void FillTriangle(engine::Texture& sheet, const Point& a, const Point& b, const Point& c, engine::Color32 colour,
                  int cellLeft, int cellTop) {
    const int x0 = std::max(cellLeft, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 =
        std::min(cellLeft + ContactSheet::kCellWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(cellTop, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 =
        std::min(cellTop + ContactSheet::kCellHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float area = Edge(a, b, c.x, c.y);
    // A triangle without area has all three products below at zero, which would pass the test for
    // every pixel of its box.
    if (area == 0.0f) {
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Multiplying by the area makes the three values non-negative inside for both
            // windings. Pixels exactly on an edge count as inside, so neighbouring triangles leave
            // no gap.
            const float w0 = Edge(b, c, px, py) * area;
            const float w1 = Edge(c, a, px, py) * area;
            const float w2 = Edge(a, b, px, py) * area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) {
                sheet.SetPixel(x, y, colour);
            }
        }
    }
}

void DrawThumbnail(engine::Texture& sheet, const engine::Mesh& mesh, int cellLeft, int cellTop) {
    const float roomX = static_cast<float>(ContactSheet::kCellWidth - 2 * kCellMargin);
    const float roomY = static_cast<float>(ContactSheet::kCellHeight - 2 * kCellMargin);
    float scale = kPixelsPerUnit;
    if (mesh.bounds.size.x * scale > roomX) {
        scale = roomX / mesh.bounds.size.x;
    }
    // Tests the scale already reduced for the width, so the smaller of the two limits wins and the
    // proportions stay.
    if (mesh.bounds.size.y * scale > roomY) {
        scale = roomY / mesh.bounds.size.y;
    }
    const float centreX = static_cast<float>(cellLeft) + ContactSheet::kCellWidth / 2.0f;
    const float centreY = static_cast<float>(cellTop) + ContactSheet::kCellHeight / 2.0f;
    // Board units grow upwards, image rows downwards.
    const auto project = [&](const engine::MeshVec3& p) {
        return Point{centreX + (p.x - mesh.bounds.center.x) * scale, centreY - (p.y - mesh.bounds.center.y) * scale};
    };
    const bool coloured = mesh.colours.size() == mesh.positions.size();
    // Written as i + 2 < size so that an empty list does not wrap around and an incomplete last
    // triple is dropped.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const std::uint32_t ia = mesh.triangles[i];
        const std::uint32_t ib = mesh.triangles[i + 1];
        const std::uint32_t ic = mesh.triangles[i + 2];
        if (ia >= mesh.positions.size() || ib >= mesh.positions.size() || ic >= mesh.positions.size()) {
            continue;
        }
        // The first corner's colour fills the whole triangle; nothing is blended between corners.
        const engine::MeshColor32 c = coloured ? mesh.colours[ia] : engine::MeshColor32{};
        FillTriangle(sheet, project(mesh.positions[ia]), project(mesh.positions[ib]), project(mesh.positions[ic]),
                     engine::Color32(c.r, c.g, c.b, c.a), cellLeft, cellTop);
    }
}

} // namespace

engine::Texture ContactSheet::Draw(const std::vector<engine::Mesh>& thumbnails) {
    const int count = static_cast<int>(thumbnails.size());
    // Rounds up, so kColumns + 1 thumbnails take two rows; an empty list still gives one row of
    // bare sheet.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    engine::Texture sheet(kColumns * kCellWidth, rows * kCellHeight, kSheetColour);
    for (int i = 0; i < count; ++i) {
        const int left = (i % kColumns) * kCellWidth;
        const int top = (i / kColumns) * kCellHeight;
        for (int y = top + kCellMargin; y < top + kCellHeight - kCellMargin; ++y) {
            for (int x = left + kCellMargin; x < left + kCellWidth - kCellMargin; ++x) {
                sheet.SetPixel(x, y, kCellColour);
            }
        }
        DrawThumbnail(sheet, thumbnails[static_cast<size_t>(i)], left, top);
    }
    return sheet;
}

} // namespace content
