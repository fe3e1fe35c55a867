/*
 * Supplies the texts, a reward of 20 coins and the threshold; the base compares each reported star
 * total with it and stores the result under "Q_Collect100Stars".
 */
#pragma once
// 100 stars earned in the packs.
#include "quests/catalogue/VoStarAchievement.h"

class Collect100Stars : public VoStarAchievement {
public:
    int Index() const override { return 4; }
    std::string ID() const override { return "Collect100Stars"; }
    std::string Title() const override { return "Twinkle Twinkle\nLittle Star"; }
    std::string Description() const override { return "Collect 100 stars."; }
    int RewardCount() const override { return 20; }
    int Threshold() const override { return 100; }
};
