/*
 * Shows one quest in a pooled row and carries out the claim of its coins. Init stores the quest
 * and fills the row through SetState and SetProgress; the stored state and the claim flag decide
 * between a disabled button, an active button and the stamp. A tap arrives as a message, passes
 * the guards, is paid by PayClaim and only then animated. The quest index ties these together: it
 * names the claim flag, the entry in the game record and the row's tweens.
 */
#include "quests/VoAchievementItem.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "economy/DailyRewardItem.h"
#include "economy/VoCoinManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ProgressBar.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "quests/RiZadezadQuest.h"
#include "scene_framework/VoScene.h"

#include <vector>

namespace {

using Kelpwise::Quest::STATE;

// The stamp's size at rest, used both when a claimed row is filled and as the end of the landing
// tween.
constexpr engine::Vector3 kBadgeScale{1.05f, 1.05f, 1.0f};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Quest index 207 gives "BTD_ACHIEVE_207". The popup handler joins the same prefix and index when
// it copies claims from the game record, so the two must stay alike.
std::string ClaimKey(int questIndex) {
    return std::string(VoAchievementItem::PREFIX) + std::to_string(questIndex);
}

} // namespace

VoAchievementItem::VoAchievementItem() {
    AnswerMessage(kClaimMessage, &VoAchievementItem::OnClickClaimMessage);
}

// Group 2, index 7 gives 207. The numbers stay distinct because an index within a group is at most
// 99.
int VoAchievementItem::Index() const {
    const RiZadezadQuest* quest = mq.Get();
    return quest != nullptr ? quest->GroupIndex() * 100 + quest->Index() : -1;
}

std::string VoAchievementItem::Key() const {
    return ClaimKey(Index());
}

bool VoAchievementItem::IsClaimed(int questIndex) {
    return engine::PreferenceStore::Instance().GetInt(ClaimKey(questIndex)) != 0;
}

// mq and root come first: SetState looks for the description under root, and both fill steps
// return early without a quest.
void VoAchievementItem::Init(RiZadezadQuest* quest) {
    mq = quest;
    root = normalRoot;
    Show(normalRoot, true);
    SetState();
    SetProgress();
}

void VoAchievementItem::SetState() {
    const RiZadezadQuest* quest = mq.Get();
    if (quest == nullptr) {
        return;
    }
    if (engine::GameObject* content = root.Get()) {
        engine::Transform* found = content->transform()->Find("Desc");
        desc = found != nullptr ? found->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    }
    if (engine::TextMesh* text = desc.Get()) {
        text->SetText(engine::TextFormat::ToUpper(quest->Description()));
    }
    // The claim flag matters only for an ACHIEVED quest; in the other states the button is shown
    // but disabled.
    if (quest->State() == STATE::ACHIEVED) {
        SetRewardState(!IsClaimed(Index()));
    } else {
        DeactiveReward();
    }
}

void VoAchievementItem::SetProgress() {
    const RiZadezadQuest* quest = mq.Get();
    if (quest == nullptr) {
        return;
    }
    // The bar keeps its value within 0..1, so a progress past the goal draws it full.
    if (engine::ProgressBar* bar = progressMask.Get()) {
        bar->SetValue(quest->State() != STATE::TRACKING ? 1.0f : quest->Progress());
    }
    if (engine::TextMesh* text = progressText.Get()) {
        text->SetText(quest->GetProgress());
    }
}

void VoAchievementItem::SetRewardState(bool available) {
    Show(claimBtnRoot, available);
    Show(claimedRoot, !available);
    // A landing still running under this key is finished first, so that it cannot change the badge
    // after the scale is set below.
    engine::Tweens::Complete(Key());
    if (engine::Sprite* badge = claimedBadge.Get()) {
        badge->SetScale(kBadgeScale);
    }
    if (!available) {
        Show(claimButton, false);
        return;
    }
    Show(claimButton, true);
    CommonFunc::ActivateBtn(claimButton.Get(), true);
    ShowRewardAmount();
}

void VoAchievementItem::DeactiveReward() {
    Show(claimBtnRoot, true);
    Show(claimedRoot, false);
    Show(claimButton, true);
    CommonFunc::ActivateBtn(claimButton.Get(), false);
    ShowRewardAmount();
}

void VoAchievementItem::ShowRewardAmount() {
    if (engine::TextMesh* amount = rewardAmount.Get()) {
        amount->gameObject()->SetActive(true);
        const RiZadezadQuest* quest = mq.Get();
        amount->SetText("x" + std::to_string(quest != nullptr ? quest->RewardCount() : 0));
    }
}

// The guard for taps: nothing happens while a popup show runs or the tap item still counts as
// pressed. A message that carries no tap item passes the second test.
void VoAchievementItem::OnClickClaimMessage(const engine::Variant& tapped) {
    const auto* item = tapped.GetObject<engine::TapItem>();
    if (VoScene::IsPopupShowing() || (item != nullptr && item->isPressed())) {
        return;
    }
    OnClickClaim();
}

// Checks the claim flag again at the tap, so a second tap on a row already paid does not pay
// twice.
void VoAchievementItem::OnClickClaim() {
    const RiZadezadQuest* quest = mq.Get();
    if (quest == nullptr || VoScene::IsPopupShowing() || IsClaimed(Index())) {
        return;
    }
    const int index = Index();
    const int count = quest->RewardCount();
    // Paid at the tap: the stamp, the record and the coins are kept before the reward popup shows them.
    const bool kept = PayClaim(index, count);
    Show(claimBtnRoot, false);
    Show(claimedRoot, true);
    Show(newBadge, false);
    if (!kept) {
        // The player has been told; the row shows the claim as memory holds it, without its effect or popup.
        SetRewardState(false);
        return;
    }
    PlayClaimEffect();
    VoScene::ShowPopup(kRewardPopup, engine::Variant(engine::VariantArray{
                                         engine::Variant(DailyRewardItem::RewardType::COIN), engine::Variant(count)}));
}

// The scope holds back the writes of the flag, the record and the coins until Commit, whose result
// is returned. When the game data is absent the record entry is left out, while the flag and the
// coins are still written.
bool VoAchievementItem::PayClaim(int questIndex, int count) {
    engine::SaveScope claim;
    engine::PreferenceStore::Instance().SetInt(ClaimKey(questIndex), 1);
    if (Data::Root* data = DataContainer::Data(); data != nullptr && data->gameData != nullptr) {
        data->gameData->record().receivedQuestReward.push_back(questIndex);
        data->gameData->SaveContext();
    }
    VoCoinManager::Add(count, "");
    return claim.Commit();
}

// The stamp starts transparent at scale 4, waits 0.1 s, then shrinks and fades in over 0.25 s,
// landing 0.35 s after the start. Position, effect and sound are settled in the completion
// handler.
void VoAchievementItem::PlayClaimEffect() {
    const std::string key = Key();
    engine::Tweens::Complete(key);
    engine::Sprite* badge = claimedBadge.Get();
    if (badge == nullptr) {
        return;
    }
    engine::Transform* t = badge->transform();
    // Read after the earlier tween was completed; in the middle of a landing z would still be the
    // raised -10.
    const engine::Vector3 rest = t->localPosition();
    // The stamp and its caption fade in together.
    std::vector<engine::IColorTarget*> parts{badge};
    for (int i = 0; i < t->childCount(); ++i) {
        if (engine::IColorTarget* part = CommonFunc::FindColoredObject(t->GetChild(i)->gameObject())) {
            parts.push_back(part);
        }
    }
    for (engine::IColorTarget* part : parts) {
        engine::Color color = part->GetColor();
        color.a = 0.0f;
        part->SetColor(color);
    }
    t->SetLocalScale({4.0f, 4.0f, 1.0f});
    t->SetLocalPosition({rest.x, rest.y, -10.0f});
    badge->gameObject()->SetActive(true);

    // The handler runs later, when the badge or effect may be gone, so it holds references and
    // tests them instead of keeping raw pointers.
    engine::Ref<engine::Sprite> stamp(badge);
    engine::Ref<engine::ParticleSystem> effect = claimEffect;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetId(key);
    sequence.Insert(0.1f, engine::Tweens::Scale(t, kBadgeScale, 0.25f).SetEase(engine::Ease::InCubic));
    for (engine::IColorTarget* part : parts) {
        sequence.Insert(0.1f, engine::Tweens::Fade(part, 1.0f, 0.25f));
    }
    sequence.OnComplete(this, [stamp, effect, rest] {
        engine::Sprite* landed = stamp.Get();
        if (landed == nullptr) {
            return;
        }
        landed->transform()->SetLocalPosition({rest.x, rest.y, -0.1f});
        if (engine::ParticleSystem* particles = effect.Get()) {
            particles->Play();
        }
        VoKWSoundHelper::Play("goal_complete");
        landed->transform()->SetLocalScale(kBadgeScale);
    });
}

void VoAchievementItem::SwitchNewBadge(bool isNew) {
    Show(newBadge, isNew);
}

// A row whose quest is null or destroyed is not refilled and keeps its old contents until the next
// Init.
void VoAchievementItem::Reset() {
    KWRecycler::Reset();
    if (RiZadezadQuest* quest = mq.Get()) {
        Init(quest);
    }
}
