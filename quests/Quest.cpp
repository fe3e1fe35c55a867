#include "quests/Quest.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "quests/QuestManager.h"

namespace Kelpwise::Quest {

STATE Quest::State() const {
    return static_cast<STATE>(engine::PreferenceStore::Instance().GetInt(Key(), 0));
}

void Quest::SetState(STATE value) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (store.GetInt(Key(), 0) >= static_cast<int>(value))
        return;
    // The new state and what its listeners write (a REWARDED quest's reward) reach the disk in one commit.
    engine::SaveScope change;
    store.SetInt(Key(), static_cast<int>(value));
    OnChangeState.Raise(this, value);
}

void Quest::OnEnable() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (store.GetInt(Key(), 0) == 0 && IsAchieved()) {
        store.SetInt(Key(), static_cast<int>(STATE::ACHIEVED));
        store.Save();
    }
    QuestManager::Register(this);
}

} // namespace Kelpwise::Quest
