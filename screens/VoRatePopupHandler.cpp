/*
 * Turns each way out of the popup into a true or false result. The three click handlers share
 * Answer, which can refuse a tap, while the escape path goes straight to the close.
 */
#include "screens/VoRatePopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoRatePopupHandler::VoRatePopupHandler() {
    AnswerMessage("DoDataExchange", &VoRatePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoRatePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoRatePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoRatePopupHandler::OnEscape);
}

void VoRatePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoRatePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoRatePopupHandler::OnClickPositive() {
    Answer(true);
}

void VoRatePopupHandler::OnClickNegative() {
    Answer(false);
}

void VoRatePopupHandler::OnClickClose() {
    Answer(false);
}

void VoRatePopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, false);
}

void VoRatePopupHandler::Answer(bool positive) {
    // A tap that arrives while a popup is still being shown is dropped whole, without a sound or a
    // close, so it has to be repeated.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, positive);
}
