/*
 * Supplies the fixed texts, the index and a reward of 10 coins, and names the event to follow; the
 * base does the tracking, the flag and the state.
 */
#pragma once
// A pack's collection first exchanged for its outfit.
#include "quests/catalogue/VoActionAchievement.h"

class ClaimCollection : public VoActionAchievement {
public:
    int Index() const override { return 3; }
    std::string ID() const override { return "ClaimCollection"; }
    std::string Title() const override { return "Every Little helps."; }
    std::string Description() const override { return "Exchange collections to\na clothes."; }
    int RewardCount() const override { return 10; }

protected:
    engine::Event<>& FollowedEvent() const override;
};
