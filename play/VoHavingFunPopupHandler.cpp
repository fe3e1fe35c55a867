/*
 * Plays the popup's entry and exit sounds and sends its three buttons through Answer, which closes
 * it with a bool. The constructor ties message names to methods. The escape message closes
 * directly, without Answer's guard or its tap sound.
 */
#include "play/VoHavingFunPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoHavingFunPopupHandler::VoHavingFunPopupHandler() {
    AnswerMessage("DoDataExchange", &VoHavingFunPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoHavingFunPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoHavingFunPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoHavingFunPopupHandler::OnEscape);
}

void VoHavingFunPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoHavingFunPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoHavingFunPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, false);
}

void VoHavingFunPopupHandler::OnClickPositive() {
    Answer(true);
}

void VoHavingFunPopupHandler::OnClickNegative() {
    Answer(false);
}

void VoHavingFunPopupHandler::OnClickClose() {
    Answer(false);
}

void VoHavingFunPopupHandler::Answer(bool fun) {
    // A tap while the popup is still being shown is dropped before the sound, so it is neither
    // heard nor answered.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, fun);
}
