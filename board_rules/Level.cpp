#include "board_rules/Level.h"

#include <algorithm>

namespace {
std::vector<int> FaceRange(int first, int last) {
    std::vector<int> faces;
    for (int face = first; face <= last; ++face) {
        faces.push_back(face);
    }
    return faces;
}
} // namespace

Level::Level(BoardServices boardServices)
    : bambooTiles(FaceRange(1, 9)), numberTiles(FaceRange(10, 18)), circleTiles(FaceRange(19, 27)),
      directionTiles(FaceRange(28, 31)), dragonTiles(FaceRange(32, 34)), seasonTiles(FaceRange(35, 38)),
      flowerTiles(FaceRange(39, 42)), services(boardServices) {}

std::vector<int> Level::StandardPool() const {
    std::vector<int> pool;
    for (const auto* group : {&bambooTiles, &numberTiles, &circleTiles, &directionTiles, &dragonTiles}) {
        pool.insert(pool.end(), group->begin(), group->end());
    }
    return pool;
}

bool Level::IsSpecialIndex(int face) const {
    auto contains = [face](const std::vector<int>& group) {
        return std::find(group.begin(), group.end(), face) != group.end();
    };
    return contains(seasonTiles) || contains(flowerTiles);
}
