/*
 * Keeps one tile's face, kind, covered cells and free state, and tells the listener when the face
 * or the free state changes. Init comes first: before it the state is NONE, which SetMatchable
 * ignores. SetMatchable then moves the tile between UNMATCHABLE and MATCHABLE until Match or
 * ForceMatched makes it MATCHED, which Reset or another Init undoes.
 */
#include "board_rules/Tile.h"

#include <algorithm>

#include "board_rules/ITileListener.h"

Tile::TileType Tile::TypeOfFace(int face) {
    if (face >= 35 && face <= 38) {
        return TileType::SEASON;
    }
    if (face >= 39 && face <= 42) {
        return TileType::FLOWER;
    }
    if (face >= 95 && face <= 98) {
        return TileType::BABYBIRD;
    }
    if (face == 99) {
        return TileType::GOLD;
    }
    return TileType::NORMAL;
}

int32_t Tile::BoundScaleOfFace(int face) {
    switch (face) {
    case 95:
        return 6;
    case 96:
        return 5;
    case 97:
        return 4;
    // Face 98 lands here too: a baby bird by TypeOfFace, but with the same side of 2 as an
    // ordinary tile.
    default:
        return 2;
    }
}

void Tile::Init(int face, Point ground, int layer, ITileListener* tileListener) {
    listener = tileListener;
    tileState = TileState::UNMATCHABLE;
    imageIndex = face;
    originImageIndex = face;
    SetTypeByIndex(face);
    layerIndex = layer;
    SetBounds(ground);
}

// The side comes from imageIndex, so the face must be set first. Cells go row by row from the
// ground: side 2 at (4, 6) gives (4, 6), (5, 6), (4, 7), (5, 7).
void Tile::SetBounds(Point ground) {
    bounds.clear();
    boundScale = BoundScaleOfFace(imageIndex);
    bounds.reserve(static_cast<size_t>(boundScale) * static_cast<size_t>(boundScale));
    for (int32_t i = 0; i < boundScale; ++i) {
        for (int32_t j = 0; j < boundScale; ++j) {
            bounds.emplace_back(ground.x + j, ground.y + i);
        }
    }
}

void Tile::SetTypeByIndex(int face) { type = TypeOfFace(face); }

// Changes face and kind but leaves the covered cells and the free state as they were.
void Tile::Shuffle(int face) {
    imageIndex = face;
    SetTypeByIndex(face);
    if (listener != nullptr) {
        listener->OnShuffle(*this, face);
    }
}

void Tile::Reset() {
    tileState = TileState::UNMATCHABLE;
    imageIndex = originImageIndex;
    SetTypeByIndex(imageIndex);
}

void Tile::SetMatchable(bool isMatchable) {
    // A matched tile stays matched when the free states of the board are recomputed.
    if (tileState == TileState::NONE || tileState == TileState::MATCHED) {
        return;
    }
    const TileState next = isMatchable ? TileState::MATCHABLE : TileState::UNMATCHABLE;
    if (tileState == next) {
        return;
    }
    tileState = next;
    // A baby bird reports only becoming free, through its own callback; becoming blocked changes
    // its state silently.
    if (type == TileType::BABYBIRD) {
        if (isMatchable && listener != nullptr) {
            listener->OnChangeBabyBirdState(*this);
        }
        return;
    }
    if (listener != nullptr) {
        listener->OnChangeState(*this, isMatchable);
    }
}

// Has no effect on a blocked tile, whereas ForceMatched works from any state. Neither reports to
// the listener.
void Tile::Match() {
    if (tileState == TileState::MATCHABLE) {
        tileState = TileState::MATCHED;
    }
}

void Tile::ForceMatched() { tileState = TileState::MATCHED; }

bool Tile::IsSquare() const {
    return !bounds.empty() && bounds.size() == static_cast<size_t>(boundScale) * static_cast<size_t>(boundScale);
}

bool Tile::ContainPoint(Point cell) const {
    if (IsSquare()) {
        // The cells are the square of side BoundScale from the ground: test the rectangle.
        const Point ground = bounds.front();
        return cell.x >= ground.x && cell.x < ground.x + boundScale && cell.y >= ground.y &&
               cell.y < ground.y + boundScale;
    }
    return std::find(bounds.begin(), bounds.end(), cell) != bounds.end();
}

bool Tile::Overlaps(const Tile& other) const {
    if (IsSquare() && other.IsSquare()) {
        const Point a = bounds.front();
        const Point b = other.bounds.front();
        // The comparisons are strict because tiles that merely touch share no cell: with side 2 at
        // x 4 and at x 6, 6 < 4 + 2 is false.
        return a.x < b.x + other.boundScale && b.x < a.x + boundScale && a.y < b.y + other.boundScale &&
               b.y < a.y + boundScale;
    }
    return ContainBounds(other.bounds);
}

bool Tile::ContainBounds(std::span<const Point> cells) const {
    return std::any_of(cells.begin(), cells.end(), [this](Point cell) { return ContainPoint(cell); });
}
