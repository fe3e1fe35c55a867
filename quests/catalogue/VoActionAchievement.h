#pragma once
// The base of the general achievements that one action earns: the first time its event is raised the quest is
// achieved. Besides its state the quest keeps a flag "Q_" + ID (1 = done), which the event's raiser reads too;
// the flag is the saved proof that the goal was met.
#include <string>

#include "engine/core/Event.h"
#include "quests/RiZadezadQuest.h"

class VoActionAchievement : public RiZadezadQuest {
public:
    int GroupIndex() const override { return 0; }
    std::string RewardItemName() const override { return "coin"; }
    // The flag "Q_" + ID reads exactly 1.
    bool IsAchieved() const override;
    void BeginTracking() override;
    void EndTracking() override;
    std::string GetProgress() const override { return IsAchieved() ? "1/1" : "0/1"; }

    std::string FlagKey() const { return "Q_" + ID(); }

    // The followed event's handler: the flag and the state are stored and committed in one save.
    void OnClearedTarget();
    // Kept for the catalogue's shape; nothing calls it.
    void OnAchieved();

protected:
    // The event this quest follows while TRACKING.
    virtual engine::Event<>& FollowedEvent() const = 0;
};
