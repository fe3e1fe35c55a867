/*
 * Binds the popup's messages to its methods, plays a sound on entering and leaving, and closes the
 * popup by its name from either button or the escape message.
 */
#include "screens/VoUpdatePopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoUpdatePopupHandler::VoUpdatePopupHandler() {
    AnswerMessage("DoDataExchange", &VoUpdatePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoUpdatePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoUpdatePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoUpdatePopupHandler::OnEscape);
}

void VoUpdatePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoUpdatePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoUpdatePopupHandler::OnClickOK() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoUpdatePopupHandler::OnClickClose() {
    // Shares the OK path, so a change there changes both buttons.
    OnClickOK();
}

void VoUpdatePopupHandler::OnEscape() {
    // Going through OnClickOK here would add the button sound.
    VoScene::ClosePopup(kPopupName);
}
