/*
 * Supplies the texts, a reward of 50 coins and the threshold; the base compares each reported star
 * total with it and stores the result under "Q_Collect500Stars".
 */
#pragma once
// 500 stars earned in the packs.
#include "quests/catalogue/VoStarAchievement.h"

class Collect500Stars : public VoStarAchievement {
public:
    int Index() const override { return 5; }
    std::string ID() const override { return "Collect500Stars"; }
    std::string Title() const override { return "Make a Wish\non a Shooting Star."; }
    std::string Description() const override { return "Collect 500 stars."; }
    int RewardCount() const override { return 50; }
    int Threshold() const override { return 500; }
};
