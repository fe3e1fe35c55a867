#include "tools/content_generator/LayoutShapes.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace content {

namespace {

using CellSet = std::set<std::pair<int, int>>;

CellSet Bottom(const ShapeMask& mask) {
    CellSet cells;
    const int rows = static_cast<int>(mask.rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& row = mask.rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<size_t>(c)] == '#') {
                cells.emplace(2 * c, 2 * (rows - 1 - r));
            }
        }
    }
    return cells;
}

CellSet HalfPyramid(const CellSet& below) {
    CellSet above;
    for (const auto& [x, y] : below) {
        if (below.contains({x + 2, y}) && below.contains({x, y + 2}) && below.contains({x + 2, y + 2})) {
            above.emplace(x + 1, y + 1);
        }
    }
    return above;
}

CellSet Aligned(const CellSet& below) {
    CellSet above;
    for (const auto& [x, y] : below) {
        if (below.contains({x - 2, y}) && below.contains({x + 2, y}) && below.contains({x, y - 2}) &&
            below.contains({x, y + 2})) {
            above.emplace(x, y);
        }
    }
    return above;
}

} // namespace

const std::vector<ShapeMask>& LayoutShapes::Masks() {
    static const std::vector<ShapeMask> masks = {
        {"block", {"#######", "#######", "#######", "#######", "#######", "#######", "#######"}},
        {"diamond", {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}},
        {"heart", {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."}},
        {"cross", {"..###..", "..###..", "#######", "#######", "#######", "..###..", "..###.."}},
        {"butterfly", {"##...##", "###.###", "#######", ".#####.", "#######", "###.###", "##...##"}},
        {"fir", {"...#...", "..###..", ".#####.", "..###..", ".#####.", "#######", "...#..."}},
        {"chevron", {"#.....#", "##...##", "###.###", "#######", ".#####.", "..###..", "...#..."}},
        {"hourglass", {"#######", ".#####.", "..###..", "..###..", "..###..", ".#####.", "#######"}},
        {"towers", {"###.###", "###.###", "###.###", "#######", "###.###", "###.###", "###.###"}},
        {"bloom", {"..#.#..", ".#####.", "##.#.##", ".#####.", "##.#.##", ".#####.", "..#.#.."}},
        {"cottage", {"...#...", "..###..", ".#####.", "#######", "##.#.##", "##.#.##", "#######"}},
        {"ladder", {"##...##", "#######", "##...##", "#######", "##...##", "#######", "##...##"}},
        {"lantern", {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
        {"crown", {"#..#..#", "##.#.##", "#######", "#######", "#######", ".#####.", "......."}},
        {"anchor", {"..###..", "...#...", "#..#..#", "##.#.##", "#######", ".#####.", "..###.."}},
        {"kite", {"...#...", "..###..", ".#####.", "#######", "#######", ".#####.", "..###.."}},
    };
    return masks;
}

const char* LayoutShapes::RuleName(UpperRule rule) {
    switch (rule) {
    case UpperRule::HALF_PYRAMID:
        return "half pyramid";
    case UpperRule::ALIGNED:
        return "aligned";
    case UpperRule::DOUBLED:
        return "doubled";
    }
    return "";
}

std::vector<LayoutTile> LayoutShapes::Build(const ShapeMask& mask, UpperRule rule, int maxLayers) {
    std::vector<CellSet> layers{Bottom(mask)};
    while (static_cast<int>(layers.size()) < maxLayers) {
        const CellSet& below = layers.back();
        CellSet above;
        if (rule == UpperRule::DOUBLED && layers.size() == 1) {
            above = below;
        } else if (rule == UpperRule::ALIGNED) {
            above = Aligned(below);
        } else {
            above = HalfPyramid(below);
        }
        if (above.empty()) {
            break;
        }
        layers.push_back(std::move(above));
    }
    std::vector<LayoutTile> tiles;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        std::vector<std::pair<int, int>> cells(layers[layer].begin(), layers[layer].end());
        // Bottom row up, left to right.
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        for (const auto& [x, y] : cells) {
            tiles.push_back(LayoutTile{'o', x, y, static_cast<int>(layer)});
        }
    }
    return tiles;
}

void LayoutShapes::TrimTo(std::vector<LayoutTile>& tiles, int count) {
    while (static_cast<int>(tiles.size()) > count) {
        int top = 0;
        int minX = 1000, maxX = -1000;
        for (const LayoutTile& tile : tiles) {
            top = std::max(top, tile.layer);
            minX = std::min(minX, tile.x);
            maxX = std::max(maxX, tile.x);
        }
        const int mirror = minX + maxX; // x' = mirror - x
        // The top tile nearest the middle goes first, then its mirror image.
        size_t best = tiles.size();
        int bestDistance = 1 << 20;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].layer != top) {
                continue;
            }
            const int distance = std::abs(2 * tiles[i].x - mirror) * 100 + tiles[i].y;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        const LayoutTile removed = tiles[best];
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(best));
        if (static_cast<int>(tiles.size()) <= count) {
            break;
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].layer == removed.layer && tiles[i].y == removed.y && tiles[i].x == mirror - removed.x) {
                tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

std::string LayoutShapes::ToText(const std::vector<LayoutTile>& tiles, const std::string& comment) {
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000, top = 0;
    for (const LayoutTile& tile : tiles) {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minY = std::min(minY, tile.y);
        maxY = std::max(maxY, tile.y);
        top = std::max(top, tile.layer);
    }
    std::ostringstream text;
    text << "# " << comment << "\n";
    text << "origin " << minX << " " << minY << "\n";
    const int width = maxX - minX + 1;
    const int height = maxY - minY + 1;
    for (int layer = 0; layer <= top; ++layer) {
        std::vector<std::string> grid(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        for (const LayoutTile& tile : tiles) {
            if (tile.layer == layer) {
                grid[static_cast<size_t>(maxY - tile.y)][static_cast<size_t>(tile.x - minX)] = tile.symbol;
            }
        }
        text << "layer " << layer << "\n";
        for (const std::string& row : grid) {
            text << row << "\n";
        }
    }
    return text.str();
}

} // namespace content
