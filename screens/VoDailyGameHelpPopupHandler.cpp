/*
 * Plays the daily help popup's opening and closing sounds and closes it by button or escape. The
 * buttons play their click before asking VoScene to close; the sounds of entering and leaving
 * depend only on the popup messages.
 */
#include "screens/VoDailyGameHelpPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoDailyGameHelpPopupHandler::VoDailyGameHelpPopupHandler() {
    AnswerMessage("DoDataExchange", &VoDailyGameHelpPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoDailyGameHelpPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoDailyGameHelpPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoDailyGameHelpPopupHandler::OnEscape);
}

void VoDailyGameHelpPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoDailyGameHelpPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoDailyGameHelpPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

// Shares the close button's path, so both buttons sound and close alike.
void VoDailyGameHelpPopupHandler::OnClickOK() {
    OnClickClose();
}

void VoDailyGameHelpPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
