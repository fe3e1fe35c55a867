/*
 * Plays the popup's sounds and closes it from either button. No escape message is registered in
 * the constructor, so the two buttons are the ways out handled here.
 */
#include "screens/VoStoreUpdatePopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoStoreUpdatePopupHandler::VoStoreUpdatePopupHandler() {
    AnswerMessage("DoDataExchange", &VoStoreUpdatePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoStoreUpdatePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoStoreUpdatePopupHandler::OnLeavePopup);
}

void VoStoreUpdatePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoStoreUpdatePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoStoreUpdatePopupHandler::OnClickUpdateNow() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

// Goes through the other button's handler, so a change to OnClickUpdateNow also changes what the
// close button does.
void VoStoreUpdatePopupHandler::OnCloseUpdatePopup() {
    OnClickUpdateNow();
}

// The version notes are not fetched: the description keeps the layout's text.
void VoStoreUpdatePopupHandler::UpdateDescription() {}
