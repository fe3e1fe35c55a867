/*
 * Writes the fixed lock message when the popup opens and closes the popup by name with a bool, so
 * that its opener can tell OK from a dismissal.
 */
#include "screens/VoPackageLockPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoPackageLockPopupHandler::VoPackageLockPopupHandler() {
    AnswerMessage("DoDataExchange", &VoPackageLockPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoPackageLockPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoPackageLockPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoPackageLockPopupHandler::OnEscape);
}

void VoPackageLockPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    if (engine::TextMesh* text = messageText.Get())
        text->SetText(kMessage);
}

void VoPackageLockPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoPackageLockPopupHandler::OnClickOK() {
    // Tested before the sound, so a dropped tap stays silent and sends no answer.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, true);
}

void VoPackageLockPopupHandler::OnClickClose() {
    // The same order as in OnClickOK; only the answer differs.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, false);
}

// Gives the same answer as the close button, but without the popup check and the button sound.
void VoPackageLockPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, false);
}
