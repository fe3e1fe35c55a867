#pragma once

class Tile;

// Receives the reports of the tiles it owns (the rules engine of one game).
class ITileListener {
public:
    virtual ~ITileListener() = default;
    virtual void OnChangeState(Tile& tile, bool isMatchable) = 0;
    virtual void OnChangeBabyBirdState(Tile& tile) = 0;
    virtual void OnShuffle(Tile& tile, int face) = 0;
};
