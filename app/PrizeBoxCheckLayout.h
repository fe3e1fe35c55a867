#pragma once
// The panel "PrizeBoxCheck" of the prize-box check, built in code over whatever scene shows: four prize boxes "Box0"
// to "Box3" from their template on a panel of its own, drawn and tapped through its own camera above every scene and
// popup. A pack check shows Box3 of pack 0's first level (the box the clear popup opens itself); a daily check shows
// Box0 to Box2 of daily pack 0's first level as coin boxes at price 0, and, as the clear popup does, every box still
// shut becomes an advertisement box once one has opened.
#include <array>

namespace engine {
class GameObject;
}

class PrizeBox;

struct PrizeBoxCheckPanel {
    engine::GameObject* holder = nullptr; // the panel's parent, a root where taps look
    engine::GameObject* panel = nullptr;
    std::array<PrizeBox*, 4> boxes{};
};

inline constexpr const char* kPrizeBoxCheckHolder = "CheckFixture";
inline constexpr const char* kPrizeBoxCheckPanel = "PrizeBoxCheck";
// The last layer, which no screen of the game takes.
inline constexpr int kPrizeBoxCheckLayer = 63;

// Null boxes when the game data lacks the level.
PrizeBoxCheckPanel BuildPrizeBoxCheck(bool daily);
