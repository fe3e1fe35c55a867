/*
 * Turns each callback of the rules into an Event and appends it to one list, which tests then
 * count or read as short texts. The callbacks fill in just the fields that belong to their kind
 * and pass the event to Record, which stamps it with the state of the rules, stores it and then
 * calls the hook. The rules are known from OnSetup on; reports that come earlier are kept too,
 * with READY as their stamped state.
 */
#include "tests/support/RecordingMahjongListener.h"

#include <algorithm>
#include <sstream>

namespace {
// A stream prints a whole coordinate as plain 4 even if its type is a floating one, where
// std::to_string would give 4.000000 and change the texts tests compare.
std::string Pos(const TilePos& pos) {
    std::ostringstream out;
    out << pos.x << ',' << pos.y << ',' << pos.z;
    return out.str();
}
} // namespace

const char* ToString(RiZadezad::GameState state) {
    switch (state) {
    case RiZadezad::GameState::READY:
        return "READY";
    case RiZadezad::GameState::PLAY:
        return "PLAY";
    case RiZadezad::GameState::PAUSE:
        return "PAUSE";
    case RiZadezad::GameState::WIN:
        return "WIN";
    case RiZadezad::GameState::STUCK:
        return "STUCK";
    case RiZadezad::GameState::TIMEOVER:
        return "TIMEOVER";
    case RiZadezad::GameState::LOSE:
        return "LOSE";
    case RiZadezad::GameState::FAIL:
        return "FAIL";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new state lacks its case.
    return "?";
}

const char* ToString(Tile::TileType type) {
    switch (type) {
    case Tile::TileType::NONE:
        return "NONE";
    case Tile::TileType::NORMAL:
        return "NORMAL";
    case Tile::TileType::SEASON:
        return "SEASON";
    case Tile::TileType::FLOWER:
        return "FLOWER";
    case Tile::TileType::GOLD:
        return "GOLD";
    case Tile::TileType::BABYBIRD:
        return "BABYBIRD";
    }
    return "?";
}

// The event is stored before the hook runs, so reports caused by the hook land behind the one that
// caused them and the list keeps the order of sending.
void RecordingMahjongListener::Record(Event event) {
    event.stateWhenSent = rules != nullptr ? rules->State() : RiZadezad::GameState::READY;
    events.push_back(event);
    if (onEvent) {
        // A copy: the hook may cause further reports, which grow the list.
        const Event recorded = events.back();
        onEvent(recorded);
    }
}

void RecordingMahjongListener::OnSetup(RiZadezad& setupRules) {
    // Set before recording, so that the setup event carries the real state and the hook can
    // already call the rules.
    rules = &setupRules;
    // A default Event has the kind SETUP, so no field needs filling.
    Record(Event{});
}

void RecordingMahjongListener::OnMatchTile(TilePos first, TilePos second, Tile::TileType type) {
    Event event;
    event.kind = Kind::MATCH_TILE;
    event.first = first;
    event.second = second;
    event.type = type;
    Record(event);
}

void RecordingMahjongListener::OnChangeTileState(TilePos pos, bool isMatchable) {
    Event event;
    event.kind = Kind::CHANGE_TILE_STATE;
    event.first = pos;
    event.isMatchable = isMatchable;
    Record(event);
}

void RecordingMahjongListener::OnUpdateBabyBirdMission(TilePos pos) {
    Event event;
    event.kind = Kind::UPDATE_BABY_BIRD_MISSION;
    event.first = pos;
    Record(event);
}

void RecordingMahjongListener::OnUseHint(TilePos first, TilePos second) {
    Event event;
    event.kind = Kind::USE_HINT;
    event.first = first;
    event.second = second;
    Record(event);
}

void RecordingMahjongListener::OnUpdateScore(int amount) {
    Event event;
    event.kind = Kind::UPDATE_SCORE;
    event.amount = amount;
    Record(event);
}

void RecordingMahjongListener::OnShuffle(TilePos pos, int face) {
    Event event;
    event.kind = Kind::SHUFFLE;
    event.first = pos;
    event.amount = face;
    Record(event);
}

void RecordingMahjongListener::OnGameOver(RiZadezad::GameState state) {
    Event event;
    event.kind = Kind::GAME_OVER;
    // The state as reported; stateWhenSent separately keeps what the rules themselves answer at
    // that moment, so a test can compare the two.
    event.state = state;
    Record(event);
}

size_t RecordingMahjongListener::Count(Kind kind) const {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [kind](const Event& event) { return event.kind == kind; }));
}

std::vector<std::string> RecordingMahjongListener::Texts() const {
    return TextsFrom(0);
}

// A caller notes events.size() before an action and passes it here to get just the reports that
// followed; a `from` at or past the end gives an empty list.
std::vector<std::string> RecordingMahjongListener::TextsFrom(size_t from) const {
    std::vector<std::string> texts;
    for (size_t i = from; i < events.size(); ++i) {
        const Event& event = events[i];
        switch (event.kind) {
        case Kind::SETUP:
            texts.emplace_back("Setup");
            break;
        case Kind::MATCH_TILE:
            texts.push_back("Match " + Pos(event.first) + " " + Pos(event.second) + " " + ToString(event.type));
            break;
        case Kind::CHANGE_TILE_STATE:
            texts.push_back("State " + Pos(event.first) + (event.isMatchable ? " true" : " false"));
            break;
        case Kind::UPDATE_BABY_BIRD_MISSION:
            texts.push_back("Bird " + Pos(event.first));
            break;
        case Kind::USE_HINT:
            texts.push_back("Hint " + Pos(event.first) + " " + Pos(event.second));
            break;
        case Kind::UPDATE_SCORE:
            texts.push_back("Score " + std::to_string(event.amount));
            break;
        case Kind::SHUFFLE:
            texts.push_back("Shuffle " + Pos(event.first) + " " + std::to_string(event.amount));
            break;
        case Kind::GAME_OVER:
            texts.push_back(std::string("Over ") + ToString(event.state));
            break;
        }
    }
    return texts;
}
