/*
 * Measures the earned star total against the subclass's threshold. The progress reads take the
 * total from the loaded game data, while the achieving handler uses the total that the popup's
 * event carries. Whether the quest counts as achieved rests on the saved flag, not on the current
 * stars.
 */
#include "quests/catalogue/VoStarAchievement.h"

#include <algorithm>

#include "data/schema/DataContainer.h"
#include "engine/storage/PreferenceStore.h"
#include "play/VoClearPopupHandler.h"
#include "quests/catalogue/QuestFlag.h"

namespace {

// Without loaded game data the total counts as 0, so progress can still be shown.
int EarnedStars() {
    const Data::Root* root = DataContainer::Data();
    return root != nullptr ? root->TotalEarnedStarCount() : 0;
}

} // namespace

bool VoStarAchievement::IsAchieved() const {
    return engine::PreferenceStore::Instance().GetInt(FlagKey(), 0) == 1;
}

void VoStarAchievement::BeginTracking() {
    VoClearPopupHandler::onChangeTotalStarCount +=
        engine::Delegate<int>::Method(this, &VoStarAchievement::OnClearedTarget, "OnClearedTarget");
}

void VoStarAchievement::EndTracking() {
    VoClearPopupHandler::onChangeTotalStarCount -=
        engine::Delegate<int>::Method(this, &VoStarAchievement::OnClearedTarget, "OnClearedTarget");
}

// Both sides are cast before dividing, as integers would give 0 for 250 of 500 instead of 0.5.
// With 600 of 500 this returns 1.2, while GetProgress shows "500/500".
float VoStarAchievement::Progress() const {
    return static_cast<float>(EarnedStars()) / static_cast<float>(Threshold());
}

std::string VoStarAchievement::GetProgress() const {
    return std::to_string(std::min(EarnedStars(), Threshold())) + "/" + std::to_string(Threshold());
}

void VoStarAchievement::OnClearedTarget(int totalStars) {
    const std::string flag = FlagKey();
    if (totalStars < Threshold() || engine::PreferenceStore::Instance().GetInt(flag, 0) != 0)
        return;
    QuestFlag::AchieveWithFlag(*this, flag);
}

void VoStarAchievement::OnAchieved() {
    SetState(Kelpwise::Quest::STATE::ACHIEVED);
}
