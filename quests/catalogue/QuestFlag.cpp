/*
 * Stores an achievement's flag and state so that one save covers both.
 */
#include "quests/catalogue/QuestFlag.h"

#include "engine/storage/PreferenceStore.h"
#include "quests/Quest.h"

void QuestFlag::AchieveWithFlag(Kelpwise::Quest::Quest& quest, const std::string& flagKey) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.SetInt(flagKey, 1);
    // Read before SetState, because afterwards the state no longer tells whether the setter stored
    // anything.
    const bool rises = quest.State() < Kelpwise::Quest::STATE::ACHIEVED;
    quest.SetState(Kelpwise::Quest::STATE::ACHIEVED);
    if (!rises)
        store.Save();
}
