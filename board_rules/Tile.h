#pragma once
// One mahjong tile of a level: its face, kind, free state, layer and the grid cells it covers.
#include <cstdint>
#include <span>
#include <vector>

#include "board_rules/Point.h"

class ITileListener;

class Tile {
public:
    enum class TileType { NONE = 0, NORMAL = 1, SEASON = 2, FLOWER = 3, GOLD = 4, BABYBIRD = 5 };
    enum class TileState { NONE = 0, MATCHABLE = 1, MATCHING = 2, UNMATCHABLE = 3, MATCHED = 4 };

    Tile() = default;
    // Tiles have identity: their owner keeps them at stable addresses and everyone else points at them.
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    void Init(int face, Point ground, int layer, ITileListener* tileListener);
    void SetBounds(Point ground);
    void SetTypeByIndex(int face);
    void Shuffle(int face);
    void Reset();
    void SetMatchable(bool isMatchable);
    void Match();
    void ForceMatched();
    bool ContainPoint(Point cell) const;
    bool ContainBounds(std::span<const Point> cells) const;
    // True when the two tiles share at least one covered cell.
    bool Overlaps(const Tile& other) const;

    TileType Type() const { return type; }
    TileState State() const { return tileState; }
    const std::vector<Point>& Bounds() const { return bounds; }
    int32_t LayerIndex() const { return layerIndex; }
    int32_t ImageIndex() const { return imageIndex; }
    int32_t OriginImageIndex() const { return originImageIndex; }
    bool IsMemorialTile() const { return _isMemorialTile; }
    void SetIsMemorialTile(bool value) { _isMemorialTile = value; }
    int32_t BoundScale() const { return boundScale; }
    // The first covered cell: the tile's position in the level data and in every report.
    Point Ground() const { return bounds.empty() ? Point::Empty : bounds.front(); }
    bool IsFlip() const { return isFlip; }
    void SetIsFlip(bool value) { isFlip = value; }

    // The kind and the side length in cells that a face implies.
    static TileType TypeOfFace(int face);
    static int32_t BoundScaleOfFace(int face);

    TileType type = TileType::NONE;
    TileState tileState = TileState::NONE;
    std::vector<Point> bounds;
    int32_t layerIndex = -1;
    int32_t imageIndex = -1;
    int32_t originImageIndex = -1;
    bool _isMemorialTile = false;
    ITileListener* listener = nullptr; // not owned

private:
    // True while the cell list is the full square that SetBounds lists, so cell tests can use arithmetic.
    bool IsSquare() const;

    int32_t boundScale = 2;
    bool isFlip = false;
};
