#pragma once
// The listener of the rules object (the board view). Every report is sent synchronously from inside the
// operation that causes it, and the listener may call back into the rules while handling one.
//
// Order at set-up: while the rules set the first free states, each tile that is free reports OnChangeTileState
// (position, true), and a baby-bird block that is free is collected at once (OnUpdateBabyBirdMission, then the
// tiles it freed); all of these arrive before OnSetup, while the state is still READY.
// Order of a match or bomb: the free-state changes it causes (OnChangeTileState, OnUpdateBabyBirdMission),
// then OnMatchTile, then OnGameOver when the match ends the game.
#include "board_rules/RiZadezadGameState.h"
#include "board_rules/Tile.h"
#include "board_rules/TilePos.h"

class RiZadezad;

class IMahjongInterface {
public:
    virtual ~IMahjongInterface() = default;
    // The board is set up (once, from inside the constructor of the rules object).
    virtual void OnSetup(RiZadezad& rules) = 0;
    // Two tiles were removed by a match or by the bomb; `type` is the kind of the first.
    virtual void OnMatchTile(TilePos first, TilePos second, Tile::TileType type) = 0;
    // A tile other than a baby-bird block became free or blocked.
    virtual void OnChangeTileState(TilePos pos, bool isMatchable) = 0;
    // A baby-bird block became free and was collected.
    virtual void OnUpdateBabyBirdMission(TilePos pos) = 0;
    // A hint pair was chosen.
    virtual void OnUseHint(TilePos first, TilePos second) = 0;
    // The score was raised by `amount` (the increment, not the total).
    virtual void OnUpdateScore(int amount) = 0;
    // A tile received its face in a shuffle.
    virtual void OnShuffle(TilePos pos, int face) = 0;
    // The game ended with this state.
    virtual void OnGameOver(RiZadezadGameState state) = 0;
};
