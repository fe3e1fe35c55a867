#pragma once
// The quest manager, a scene singleton on the quest object of "Play". The object is inactive in the scene; the
// director activates it when it starts, which wakes the manager first and then enables the quests under it, each
// of which registers here. The manager keeps the registered quests in order, tracks those still TRACKING, ends the
// tracking of one that becomes ACHIEVED and queues it for a notification banner, and pays a REWARDED one. No
// banner function is installed in this game, so the queue drains at once and nothing is shown.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonVexBehaviour.h"
#include "quests/STATE.h"

namespace engine {
class GameObject;
}

namespace Kelpwise::Quest {

class Quest;

class QuestManager : public SingletonVexBehaviour<QuestManager> {
public:
    // Answers the routine that shows one quest's banner; nothing in the game sets it.
    inline static std::function<engine::Routine(Quest*)> OnAchievedQuest;

    // A quest already listed changes nothing. Otherwise the manager follows its OnChangeState, starts its
    // tracking when its stored state is TRACKING and appends it. Obtains a manager when none woke yet.
    static void Register(Quest* quest);
    // A listed quest is no longer followed, and its tracking ends when it is still TRACKING.
    static void Unregister(Quest* quest);
    // The first listed quest whose ID is exactly id, or null.
    static Quest* GetQuestWithID(const std::string& id);
    // The registered quests in registration order (a destroyed quest reads as null); empty before a manager woke.
    // The reads below never create a manager.
    static const std::vector<engine::Ref<Quest>>& Quests();
    // Listed quests whose stored state is exactly ACHIEVED, respectively REWARDED.
    static int AchievedCount();
    static int RewardedCount();

    // REWARDED: the reward goes to the wallet; ACHIEVED: the quest's tracking ends and it is queued for its
    // banner; TRACKING: nothing.
    void OnChangeState(Quest* quest, STATE state);
    void GainRewardItem(Quest* quest);
    // Queues the quest and starts the banner routine unless it runs.
    void ShowNotifiactionBanner(Quest* quest);
    // Replaces the quest object with a new empty "Quest" under the manager.
    void ResetQuest();

    // Set only by ResetQuest.
    engine::Ref<engine::GameObject> questObj;

    bool IsDisplayingBanner() const { return isDisplayingBanner; }
    std::size_t QueuedBannerCount() const { return displayQueue.size(); }

private:
    void RegisterQuest(Quest* quest);
    void UnregisterQuest(Quest* quest);
    Quest* FindQuestWithID(const std::string& id) const;
    static int CountInState(int stored);
    engine::Routine coShowNotifiactionBanner();

    std::vector<engine::Ref<Quest>> quests;
    std::deque<engine::Ref<Quest>> displayQueue;
    bool isDisplayingBanner = false;
};

} // namespace Kelpwise::Quest
