/*
 * Turns one raised event into a stored achievement. Tracking subscribes OnClearedTarget to the
 * event the subclass names; the handler checks the flag, then hands flag and state to QuestFlag.
 */
#include "quests/catalogue/VoActionAchievement.h"

#include "engine/storage/PreferenceStore.h"
#include "quests/catalogue/QuestFlag.h"

bool VoActionAchievement::IsAchieved() const {
    return engine::PreferenceStore::Instance().GetInt(FlagKey(), 0) == 1;
}

void VoActionAchievement::BeginTracking() {
    FollowedEvent() += engine::Delegate<>::Method(this, &VoActionAchievement::OnClearedTarget, "OnClearedTarget");
}

void VoActionAchievement::EndTracking() {
    FollowedEvent() -= engine::Delegate<>::Method(this, &VoActionAchievement::OnClearedTarget, "OnClearedTarget");
}

// The event may be raised many times; once the flag is 1, later raises write nothing.
void VoActionAchievement::OnClearedTarget() {
    if (IsAchieved())
        return;
    QuestFlag::AchieveWithFlag(*this, FlagKey());
}

void VoActionAchievement::OnAchieved() {
    SetState(Kelpwise::Quest::STATE::ACHIEVED);
}
