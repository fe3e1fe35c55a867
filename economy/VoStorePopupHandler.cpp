/*
 * Carries the store popup from entry to leaving. Entering joins the coin event, draws the balance
 * and sets the entries' buttons. While the popup is open, each coin event redraws the balance, and
 * leaving drops out of the event. Closing goes through VoScene by the popup's name, from the
 * button or from the escape message.
 */
#include "economy/VoStorePopupHandler.h"

#include "economy/VoCoinManager.h"
#include "economy/VoStoreItem.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

namespace {
// Adding and removing both build their delegate here, so -= is given the same handler, method and
// name as +=.
engine::Delegate<> CoinUpdate(VoStorePopupHandler* handler) {
    return engine::Delegate<>::Method(handler, &VoStorePopupHandler::UpdateCoin, "UpdateCoin");
}
} // namespace

VoStorePopupHandler::VoStorePopupHandler() {
    AnswerMessage("DoDataExchange", &VoStorePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoStorePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoStorePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoStorePopupHandler::OnEscape);
}

void VoStorePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    // Once, however often the popup is entered without leaving.
    Unsubscribe();
    VoCoinManager::onUpdateCoin += CoinUpdate(this);
    // The event reports later updates, so the balance of the moment is drawn by hand.
    UpdateCoin();
    SetStoreItems(gameObject());
}

void VoStorePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    Unsubscribe();
}

void VoStorePopupHandler::Unsubscribe() {
    VoCoinManager::onUpdateCoin -= CoinUpdate(this);
}

void VoStorePopupHandler::UpdateCoin() {
    if (engine::TextMesh* text = coinText.Get())
        text->SetText(engine::TextFormat::Format("{0:n0}", VoCoinManager::DisplayedAmount()));
}

void VoStorePopupHandler::SetStoreItems(engine::GameObject* root) {
    if (root == nullptr)
        return;
    for (VoStoreItem* item : root->GetComponentsInChildren<VoStoreItem>(true))
        item->SetUI();
}

void VoStorePopupHandler::OnClickClose() {
    // A tap is dropped while VoScene reports a popup showing or the button still counts as
    // pressed; an unset closeBtn does not block closing.
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

// Skips the checks and the sound of OnClickClose.
void VoStorePopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

void VoStorePopupHandler::OnClickTap() {
    if (!VoScene::IsPopupShowing())
        VoKWSoundHelper::Play("button_common");
}
