/*
 * Fills the gift popup from its parameter and turns its three buttons into at most one outcome per
 * showing. OnEnterPopup picks the texts and button mode from the presentation, then SetGift
 * chooses the heart or item display and may override that mode. The click handlers share one guard
 * and all leave through Close, which sets isClosed only when the scene accepted the close. The get
 * button grants a heart itself, while the reward button only raises onClickReward and leaves the
 * rest to its listeners.
 */
#include "economy/VoGiftPopupHandler.h"

#include "economy/VoGiftManager.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <cstddef>

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& value) {
    if (engine::TextMesh* m = mesh.Get())
        m->SetText(value);
}

// Takes a null array too, which is what a parameter that is no array gives, so callers need no
// check of their own.
std::string StringAt(const engine::VariantArray* items, std::size_t i) {
    if (items == nullptr || i >= items->size())
        return {};
    const std::string* value = (*items)[i].GetIf<std::string>();
    return value != nullptr ? *value : std::string();
}

int IntAt(const engine::VariantArray* items, std::size_t i) {
    if (items == nullptr || i >= items->size())
        return 0;
    const int* value = (*items)[i].GetIf<int>();
    return value != nullptr ? *value : 0;
}

} // namespace

VoGiftPopupHandler::VoGiftPopupHandler() {
    // Ties the message names to the methods, so a renamed method must keep its string here.
    AnswerMessage("DoDataExchange", &VoGiftPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoGiftPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoGiftPopupHandler::OnLeavePopup);
}

void VoGiftPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    VoKWSoundHelper::Play("popup_gift");
    // Reopens the click guard, which a previous showing may have left shut.
    isClosed = false;
    const engine::VariantArray* items = param.GetArray();
    const std::string presentation = StringAt(items, 0);
    if (presentation == "gift") {
        SetText(title, "Tobbin's Gift!");
        SetText(text, "Thank you for helping me!\nHere is a little gift.");
        SetActive(decoration, true);
        SetRewardMode(true);
    } else if (presentation == "clear" || presentation == "last") {
        SetText(title, "Package Clear!");
        SetText(text, presentation == "clear" ? "Congratulations!\nChallenge next package!"
                                              : "Completed all the packages!\nPlease wait new package.");
        SetActive(decoration, false);
        SetRewardMode(false);
    }
    // Must come after the mode is set above: a heart gift switches to get mode even under the
    // "gift" presentation. An unknown presentation reaches this too, with texts and decoration
    // left as they were.
    SetGift(StringAt(items, 1), IntAt(items, 2));
}

void VoGiftPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoGiftPopupHandler::SetRewardMode(bool reward) {
    SetActive(closeBtn, reward);
    SetActive(rewardBtn, reward);
    SetActive(getBtn, !reward);
}

void VoGiftPopupHandler::SetGift(const std::string& type, int amount) {
    giftType = type;
    const bool heart = type == "heart";
    SetActive(heartGroup, heart);
    SetActive(itemGroup, !heart);
    if (heart) {
        // Only OnClickGet grants the heart, so the close and reward buttons are hidden.
        SetRewardMode(false);
        return;
    }
    if (engine::Sprite* image = itemImage.Get()) {
        // A gift without a picture of its own keeps the one shown before.
        const std::string frame = type == "coin" ? std::string("coin_1350") : "image_" + type;
        // Coins use the frame "coin_1350"; other types are looked up by name, so "hint" becomes
        // "image_hint".
        if (image->collection() != nullptr && image->collection()->Find(frame) != nullptr)
            image->SetSprite(frame);
    }
    SetText(itemAmount, "x" + std::to_string(amount));
}

bool VoGiftPopupHandler::Close() {
    // A refused close leaves isClosed false, so the buttons still answer and the player can try
    // again.
    if (!VoScene::ClosePopup(kPopupName, engine::Variant()))
        return false;
    isClosed = true;
    return true;
}

void VoGiftPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || isClosed)
        return;
    VoKWSoundHelper::Play("button_common");
    Close();
}

void VoGiftPopupHandler::OnClickGet() {
    if (VoScene::IsPopupShowing() || isClosed)
        return;
    VoKWSoundHelper::Play("button_common");
    // Granted once the close is under way, so a refused close leaves nothing to be taken twice.
    if (Close() && giftType == "heart")
        VoGiftManager::GetGift(0, 15);
}

void VoGiftPopupHandler::OnClickReward() {
    // Guarded like the other buttons, so that one showing raises the event at most once.
    if (VoScene::IsPopupShowing() || isClosed)
        return;
    // Listeners run after the close was accepted and isClosed set, so a click made while they work
    // is turned away.
    if (Close())
        onClickReward.Raise();
}
