#pragma once
// The board left untouched for a while during a level. Unlisted (no description) until achieved.
#include "quests/catalogue/VoActionAchievement.h"

class VoNoInputAchievement : public VoActionAchievement {
public:
    int Index() const override { return 0; }
    std::string ID() const override { return "NoInputAchievement"; }
    std::string Title() const override { return "Hello, is Anybody There?"; }
    std::string Description() const override;
    int RewardCount() const override { return 5; }

protected:
    engine::Event<>& FollowedEvent() const override;
};
