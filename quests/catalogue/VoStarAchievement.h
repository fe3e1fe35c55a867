#pragma once
// The base of the star-total achievements: the stars earned in the packs reach the quest's threshold. The clear
// popup reports the total after every clear; a total that passed the threshold by other means achieves the quest
// at the next clear. Besides its state the quest keeps a flag "Q_" + ID (1 = done).
#include <string>

#include "quests/RiZadezadQuest.h"

class VoStarAchievement : public RiZadezadQuest {
public:
    int GroupIndex() const override { return 0; }
    std::string RewardItemName() const override { return "coin"; }
    // The flag "Q_" + ID reads exactly 1.
    bool IsAchieved() const override;
    void BeginTracking() override;
    void EndTracking() override;
    bool IsNeedProgress() const override { return true; }
    // The earned stars over the threshold, not capped.
    float Progress() const override;
    // "<stars, at most the threshold>/<threshold>".
    std::string GetProgress() const override;

    std::string FlagKey() const { return "Q_" + ID(); }
    // The stars this quest asks for.
    virtual int Threshold() const = 0;

    // The clear popup's report of the star total: at or above the threshold, with the flag still 0, the flag and
    // the state are stored and committed in one save.
    void OnClearedTarget(int totalStars);
    // Kept for the catalogue's shape; nothing calls it.
    void OnAchieved();
};
