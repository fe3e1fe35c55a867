#pragma once
// The scene handler of the achievement banners, beside the quest manager on the quest object. Its OnAchievedQuest
// has the form of the manager's banner function, but nothing installs it and its routine shows nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace Kelpwise::Quest {
class Quest;
}

class VoQuestBannerHandler : public engine::Behaviour {
public:
    static constexpr float BANNER_HEIGHT = 1.85f;

    VoQuestBannerHandler();
    VoQuestBannerHandler(const VoQuestBannerHandler&) = default;

    void DoDataExchange() {}
    // A routine that waits one frame and ends.
    engine::Routine OnAchievedQuest(Kelpwise::Quest::Quest* quest);

    // Read by nothing: where banners would go and how deep the next one would lie.
    engine::Ref<engine::GameObject> questBannerRoot;
    float currentZ = 0.0f;
};
