/*
 * Shows a reward that was just received and closes without any input. The reward starts hidden;
 * OnEnterPopup reads the type and amount, sets the icon and label and starts CoClose, which
 * reveals the reward, waits in two stages and then asks to be closed until that succeeds.
 * OnLeavePopup hides the reward again, so each showing starts from the same state.
 */
#include "economy/VoDailyRewardReceivePopupHandler.h"

#include "engine/render/SpriteCollection.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {
void Present(const engine::Ref<engine::GameObject>& rewardRoot, const engine::Ref<engine::GameObject>& shine,
             bool shown) {
    // The reward root is hidden by a zero scale and keeps its active state, while the shine is
    // switched on and off as an object.
    if (engine::GameObject* root = rewardRoot.Get())
        root->transform()->SetLocalScale(shown ? engine::Vector3{1.0f, 1.0f, 1.0f} : engine::Vector3{0.0f, 0.0f, 0.0f});
    if (engine::GameObject* glow = shine.Get())
        glow->SetActive(shown);
}
} // namespace

VoDailyRewardReceivePopupHandler::VoDailyRewardReceivePopupHandler() {
    AnswerMessage("DoDataExchange", &VoDailyRewardReceivePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoDailyRewardReceivePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoDailyRewardReceivePopupHandler::OnLeavePopup);
}

void VoDailyRewardReceivePopupHandler::Awake() {
    Present(rewardRoot, shine, false);
}

void VoDailyRewardReceivePopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("daily_get");
    DailyRewardItem::RewardType type = DailyRewardItem::RewardType::COIN;
    int amount = 0;
    const engine::VariantArray* values = param.GetArray();
    // Both types are checked before they are read, so a null or differently shaped parameter
    // leaves 0 coins and the popup still runs its course.
    if (values != nullptr && values->size() >= 2 && (*values)[0].Is<DailyRewardItem::RewardType>() &&
        (*values)[1].Is<int>()) {
        type = (*values)[0].Get<DailyRewardItem::RewardType>();
        amount = (*values)[1].Get<int>();
    }
    SetIcon(type);
    if (engine::TextMesh* text = amountText.Get())
        text->SetText("x" + std::to_string(amount));
    // A closing coroutine left from an earlier showing would otherwise run beside the new one and
    // could close it early.
    StopAllCoroutines();
    StartCoroutine(CoClose());
}

void VoDailyRewardReceivePopupHandler::OnLeavePopup() {
    Present(rewardRoot, shine, false);
}

void VoDailyRewardReceivePopupHandler::SetIcon(DailyRewardItem::RewardType type) {
    const char* frame = DailyRewardItem::IconName(type);
    const float scale = type == DailyRewardItem::RewardType::COIN ? 2.0f : 1.0f;
    engine::Sprite* sprite = image.Get();
    // A kind outside the enum leaves the icon as it was.
    if (frame == nullptr || sprite == nullptr)
        return;
    if (auto atlas = engine::SpriteCollection::Get("atlases/economy"))
        sprite->SetSprite(atlas, frame);
    // Set for every known type because the sprite is reused: after coins at scale 2 a booster must
    // return to 1.
    sprite->transform()->SetLocalScale({scale, scale, 1.0f});
}

engine::Routine VoDailyRewardReceivePopupHandler::CoClose() {
    Present(rewardRoot, shine, true);
    co_await engine::WaitForSeconds(kShineSeconds);
    // The reference is read again after the wait, as the object may have gone in the meantime.
    if (engine::GameObject* glow = shine.Get())
        glow->SetActive(false);
    co_await engine::WaitForSeconds(kCloseDelaySeconds);
    // A close is refused while another popup shows or closes: retry every frame while this popup is on top. Once it
    // is off the stack there is nothing left to close.
    while (VoScene::IsPopupOpen(kPopupName)) {
        if (VoScene::ClosePopupOnTop(gameObject()))
            break;
        co_await engine::NextFrame();
    }
}
