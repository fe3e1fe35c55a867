/*
 * Keeps the list of registered quests and reacts to the rises of their stored state. A quest
 * registers itself when enabled; from then on its OnChangeState event leads here, where a reward
 * is paid or a banner queued. The static functions are the entry points and pass on to the manager
 * instance, and the counts read the preference store afresh at each call. One routine at a time
 * works through the banner queue.
 */
#include "quests/QuestManager.h"

#include <algorithm>

#include "data/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "quests/Quest.h"

// Explicit instantiation: the singleton base's members for this manager are generated in this
// unit.
template class SingletonVexBehaviour<Kelpwise::Quest::QuestManager>;

namespace Kelpwise::Quest {

namespace {
bool Lists(const std::vector<engine::Ref<Quest>>& quests, const Quest* quest) {
    return std::any_of(quests.begin(), quests.end(), [quest](const engine::Ref<Quest>& q) { return q.Get() == quest; });
}
} // namespace

void QuestManager::Register(Quest* quest) {
    if (QuestManager* manager = Instance())
        manager->RegisterQuest(quest);
}

void QuestManager::Unregister(Quest* quest) {
    if (QuestManager* manager = Registered())
        manager->UnregisterQuest(quest);
}

Quest* QuestManager::GetQuestWithID(const std::string& id) {
    QuestManager* manager = Registered();
    return manager != nullptr ? manager->FindQuestWithID(id) : nullptr;
}

// The result is a reference, so the empty list is a static that outlives the call.
const std::vector<engine::Ref<Quest>>& QuestManager::Quests() {
    static const std::vector<engine::Ref<Quest>> none;
    QuestManager* manager = Registered();
    return manager != nullptr ? manager->quests : none;
}

int QuestManager::AchievedCount() {
    return CountInState(static_cast<int>(STATE::ACHIEVED));
}

int QuestManager::RewardedCount() {
    return CountInState(static_cast<int>(STATE::REWARDED));
}

int QuestManager::CountInState(int stored) {
    const engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int count = 0;
    for (const engine::Ref<Quest>& ref : Quests())
        if (const Quest* quest = ref.Get(); quest != nullptr && store.GetInt(quest->Key(), 0) == stored)
            ++count;
    return count;
}

// Quests register at every enable, so the list check keeps a quest from being followed twice. The
// listener is added before tracking begins, so a rise raised from within BeginTracking already
// reaches the manager.
void QuestManager::RegisterQuest(Quest* quest) {
    if (quest == nullptr || Lists(quests, quest))
        return;
    quest->OnChangeState +=
        engine::Delegate<Quest*, STATE>::Method(this, &QuestManager::OnChangeState, "OnChangeState");
    if (quest->State() == STATE::TRACKING)
        quest->BeginTracking();
    quests.emplace_back(quest);
}

void QuestManager::UnregisterQuest(Quest* quest) {
    if (quest == nullptr || !Lists(quests, quest))
        return;
    // Built from the same object, method and name as the delegate added in RegisterQuest, to name
    // the same listener.
    quest->OnChangeState -=
        engine::Delegate<Quest*, STATE>::Method(this, &QuestManager::OnChangeState, "OnChangeState");
    if (quest->State() == STATE::TRACKING)
        quest->EndTracking();
    // Entries of destroyed quests read as null and so do not match; they stay listed, and the
    // loops over the list skip them.
    std::erase_if(quests, [quest](const engine::Ref<Quest>& q) { return q.Get() == quest; });
}

Quest* QuestManager::FindQuestWithID(const std::string& id) const {
    for (const engine::Ref<Quest>& ref : quests)
        if (Quest* quest = ref.Get(); quest != nullptr && quest->ID() == id)
            return quest;
    return nullptr;
}

void QuestManager::OnChangeState(Quest* quest, STATE state) {
    if (quest == nullptr)
        return;
    switch (state) {
    // Runs inside the save scope of Quest::SetState, so the reward and the REWARDED state are
    // committed together.
    case STATE::REWARDED:
        GainRewardItem(quest);
        break;
    case STATE::ACHIEVED:
        quest->EndTracking();
        ShowNotifiactionBanner(quest);
        break;
    case STATE::TRACKING:
        break;
    }
}

void QuestManager::GainRewardItem(Quest* quest) {
    if (quest != nullptr)
        Kelpwise::Wallet::Gain(quest->RewardItemName(), quest->RewardCount());
}

void QuestManager::ShowNotifiactionBanner(Quest* quest) {
    displayQueue.emplace_back(quest);
    if (!isDisplayingBanner)
        StartCoroutine(coShowNotifiactionBanner());
}

// The flag stays set while a banner is awaited, so a quest achieved meanwhile only joins the queue
// and this loop reaches it next. Each entry is popped before the wait, and one whose quest was
// destroyed is dropped.
engine::Routine QuestManager::coShowNotifiactionBanner() {
    isDisplayingBanner = true;
    while (!displayQueue.empty()) {
        Quest* quest = displayQueue.front().Get();
        displayQueue.pop_front();
        if (quest != nullptr && OnAchievedQuest)
            co_await OnAchievedQuest(quest);
    }
    isDisplayingBanner = false;
}

// On the first call questObj is still null and there is nothing to destroy.
void QuestManager::ResetQuest() {
    if (engine::GameObject* old = questObj.Get())
        engine::Destroy(old);
    engine::GameObject* fresh = engine::GameObject::Create("Quest", transform());
    questObj = fresh;
}

} // namespace Kelpwise::Quest
