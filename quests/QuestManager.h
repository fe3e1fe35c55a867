#pragma once
// The quest manager, a scene singleton on the quest object of "Play". The object is inactive in the scene; the
// director activates it when it starts, which wakes the manager and enables the quests under it, each of which
// registers here. The manager keeps the registered quests in order, tracks those still TRACKING, ends the tracking
// of one that becomes ACHIEVED and pays a REWARDED one. No achievement banner is shown in this game, so an
// achieved quest is not queued for one.
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/SingletonVexBehaviour.h"
#include "quests/STATE.h"

namespace Kelpwise::Quest {

class Quest;

class QuestManager : public SingletonVexBehaviour<QuestManager> {
public:
    // A quest already listed changes nothing. Otherwise the manager follows its OnChangeState, starts its
    // tracking when its stored state is TRACKING and appends it.
    static void Register(Quest* quest);
    // The registered quests in registration order (a destroyed quest reads as null).
    static const std::vector<engine::Ref<Quest>>& Quests();

    // REWARDED: the reward goes to the wallet; ACHIEVED: the quest's tracking ends; TRACKING: nothing.
    void OnChangeState(Quest* quest, STATE state);

private:
    void RegisterQuest(Quest* quest);

    std::vector<engine::Ref<Quest>> quests;
};

} // namespace Kelpwise::Quest
