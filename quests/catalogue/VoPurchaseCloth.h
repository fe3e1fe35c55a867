/*
 * Supplies the fixed texts, the index and a reward of 10 coins, and names the event to follow; the
 * base does the tracking, the flag and the state.
 */
#pragma once
// The mascot's first outfit bought in the dress-up scene.
#include "quests/catalogue/VoActionAchievement.h"

class VoPurchaseCloth : public VoActionAchievement {
public:
    int Index() const override { return 2; }
    std::string ID() const override { return "PurchaseCloth"; }
    std::string Title() const override { return "Clothes make Pemmo!"; }
    std::string Description() const override { return "Buy a clothes for Pemmo."; }
    int RewardCount() const override { return 10; }

protected:
    engine::Event<>& FollowedEvent() const override;
};
