/*
 * Plays a sound as the up-to-date notice enters and leaves, and closes it through OnClickClose,
 * which escape shares with the button.
 */
#include "screens/VoLatestVersionPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

// The methods are answered under these strings, so renaming a method leaves its binding intact
// while changing a string breaks it.
VoLatestVersionPopupHandler::VoLatestVersionPopupHandler() {
    AnswerMessage("DoDataExchange", &VoLatestVersionPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoLatestVersionPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoLatestVersionPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoLatestVersionPopupHandler::OnEscape);
}

void VoLatestVersionPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoLatestVersionPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoLatestVersionPopupHandler::OnClickOK() {}

void VoLatestVersionPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoLatestVersionPopupHandler::OnEscape() {
    OnClickClose();
}
