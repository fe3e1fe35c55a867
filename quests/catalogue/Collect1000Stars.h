/*
 * Supplies the texts, a reward of 100 coins and the threshold; the base compares each reported
 * star total with it and stores the result under "Q_Collect1000Stars".
 */
#pragma once
// 1000 stars earned in the packs.
#include "quests/catalogue/VoStarAchievement.h"

class Collect1000Stars : public VoStarAchievement {
public:
    int Index() const override { return 6; }
    std::string ID() const override { return "Collect1000Stars"; }
    std::string Title() const override { return "Walking in the Galaxy"; }
    std::string Description() const override { return "Collect 1000 stars."; }
    int RewardCount() const override { return 100; }
    int Threshold() const override { return 1000; }
};
