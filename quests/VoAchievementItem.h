#pragma once
// One pooled row of the achievement popup: a quest's description, its progress bar and text, and its coin reward
// with the claim button, or the "CLAIMED" stamp once claimed, and the new badge of a quest not yet seen.
//
// A claim pays at its tap: the claim flag (the row's stamp), the game record's list of claims and the coins reach the
// disk in one commit, and only then do the stamp's effect and the reward popup show what was paid. A claimed row
// ignores further taps. A claim whose commit fails (the player has been told) shows the row claimed, without its
// effect or popup; what it paid stays in memory and goes with the next save that succeeds.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "foundation/KWRecycler.h"

#include <string>

class RiZadezadQuest;

namespace engine {
class ParticleSystem;
class ProgressBar;
class Sprite;
class TextMesh;
} // namespace engine

class VoAchievementItem : public KWRecycler {
public:
    static constexpr const char* PREFIX = "BTD_ACHIEVE_";
    static constexpr const char* kPoolName = "AchievementItem";
    static constexpr const char* kTemplateName = "Pool/achievementitem";
    // The claim button's tap item sends this to the row.
    static constexpr const char* kClaimMessage = "OnClickClaim";
    static constexpr const char* kRewardPopup = "DailyRewardReceivePopup";
    // The row's panel height in the list's units (the rows are 2.6 apart).
    static constexpr float kRowHeight = 2.5f;

    VoAchievementItem();
    VoAchievementItem(const VoAchievementItem&) = default;

    // Set in the template.
    engine::Ref<engine::GameObject> normalRoot;
    engine::Ref<engine::TextMesh> progressText;
    engine::Ref<engine::ProgressBar> progressMask;
    engine::Ref<engine::GameObject> claimBtnRoot;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::TextMesh> rewardAmount;
    engine::Ref<engine::GameObject> claimedRoot;
    engine::Ref<engine::Sprite> claimedBadge;
    engine::Ref<engine::ParticleSystem> claimEffect;
    engine::Ref<engine::GameObject> newBadge;

    // The quest shown, the row's content and its description text (found when the row is filled).
    engine::Ref<RiZadezadQuest> mq;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::TextMesh> desc;

    // The quest index of the quest shown (group x 100 + index); -1 without one.
    int Index() const;
    // The claim flag's name; it also identifies the row's tweens.
    std::string Key() const;
    // The quest's claim flag is set.
    static bool IsClaimed(int questIndex);

    void Init(RiZadezadQuest* quest);
    void SetState();
    void SetProgress();
    void SetRewardState(bool available);
    void DeactiveReward();
    void OnClickClaim();
    void PlayClaimEffect();
    void SwitchNewBadge(bool isNew);
    // Handed out by the pool again: shown, and filled again with the quest it had.
    void Reset() override;
    void ResetClaimed() {}

    // The claim of `count` coins on quest `questIndex`, in one commit; whether it reached the disk.
    static bool PayClaim(int questIndex, int count);

private:
    void OnClickClaimMessage(const engine::Variant& tapped);
    // "x" + the reward count, shown.
    void ShowRewardAmount();
};
