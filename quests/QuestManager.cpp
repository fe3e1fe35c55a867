#include "quests/QuestManager.h"

#include <algorithm>

#include "data/Wallet.h"
#include "quests/Quest.h"

template class SingletonVexBehaviour<Kelpwise::Quest::QuestManager>;

namespace Kelpwise::Quest {

void QuestManager::Register(Quest* quest) {
    if (QuestManager* manager = Instance())
        manager->RegisterQuest(quest);
}

const std::vector<engine::Ref<Quest>>& QuestManager::Quests() {
    static const std::vector<engine::Ref<Quest>> none;
    QuestManager* manager = Instance();
    return manager != nullptr ? manager->quests : none;
}

void QuestManager::RegisterQuest(Quest* quest) {
    if (quest == nullptr)
        return;
    if (std::any_of(quests.begin(), quests.end(), [quest](const engine::Ref<Quest>& q) { return q.Get() == quest; }))
        return;
    quest->OnChangeState +=
        engine::Delegate<Quest*, STATE>::Method(this, &QuestManager::OnChangeState, "OnChangeState");
    if (quest->State() == STATE::TRACKING)
        quest->BeginTracking();
    quests.emplace_back(quest);
}

void QuestManager::OnChangeState(Quest* quest, STATE state) {
    if (quest == nullptr)
        return;
    switch (state) {
    case STATE::REWARDED:
        Kelpwise::Wallet::Gain(quest->RewardItemName(), quest->RewardCount());
        break;
    case STATE::ACHIEVED:
        quest->EndTracking();
        break;
    case STATE::TRACKING:
        break;
    }
}

} // namespace Kelpwise::Quest
