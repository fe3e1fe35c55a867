#pragma once
// A listener of the rules that keeps every report in order, for tests and headless players. A hook may call
// back into the rules from inside a report, as the board view does.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "board_rules/IMahjongInterface.h"
#include "board_rules/RiZadezad.h"

class RecordingMahjongListener : public IMahjongInterface {
public:
    enum class Kind {
        SETUP,
        MATCH_TILE,
        CHANGE_TILE_STATE,
        UPDATE_BABY_BIRD_MISSION,
        USE_HINT,
        UPDATE_SCORE,
        SHUFFLE,
        GAME_OVER
    };

    struct Event {
        Kind kind = Kind::SETUP;
        TilePos first;  // the position of every report that has one
        TilePos second; // OnMatchTile and OnUseHint
        Tile::TileType type = Tile::TileType::NONE;
        bool isMatchable = false;
        int amount = 0;                                           // the score increment, or the face of OnShuffle
        RiZadezad::GameState state = RiZadezad::GameState::READY; // OnGameOver's state
        RiZadezad::GameState stateWhenSent = RiZadezad::GameState::READY;
    };

    void OnSetup(RiZadezad& rules) override;
    void OnMatchTile(TilePos first, TilePos second, Tile::TileType type) override;
    void OnChangeTileState(TilePos pos, bool isMatchable) override;
    void OnUpdateBabyBirdMission(TilePos pos) override;
    void OnUseHint(TilePos first, TilePos second) override;
    void OnUpdateScore(int amount) override;
    void OnShuffle(TilePos pos, int face) override;
    void OnGameOver(RiZadezad::GameState state) override;

    size_t Count(Kind kind) const;
    // The reports as short texts, e.g. "Match 4,0,0 8,0,0 NORMAL", "State 4,0,0 true", "Bird 4,0,1",
    // "Hint 4,0,0 8,0,0", "Score 10", "Shuffle 4,0,0 12", "Over WIN", "Setup".
    std::vector<std::string> Texts() const;
    // Texts() from report `from` on.
    std::vector<std::string> TextsFrom(size_t from) const;
    void Clear() { events.clear(); }

    std::vector<Event> events;
    // The rules, once OnSetup has arrived.
    RiZadezad* rules = nullptr;
    // Called after each report is recorded.
    std::function<void(const Event&)> onEvent;

private:
    void Record(Event event);
};

const char* ToString(RiZadezad::GameState state);
const char* ToString(Tile::TileType type);
