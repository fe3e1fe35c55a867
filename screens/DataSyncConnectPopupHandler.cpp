/*
 * Gives the connect panel its sounds and closes it. The close button and escape both end it
 * without a result, and only the button sounds a tap first.
 */
#include "screens/DataSyncConnectPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

DataSyncConnectPopupHandler::DataSyncConnectPopupHandler() {
    AnswerMessage("DoDataExchange", &DataSyncConnectPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &DataSyncConnectPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &DataSyncConnectPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &DataSyncConnectPopupHandler::OnEscape);
}

void DataSyncConnectPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void DataSyncConnectPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void DataSyncConnectPopupHandler::OnClickConncet() {
    // While VoScene reports a popup showing or closing, the tap is dropped before its sound, so
    // quick taps during a change stay silent.
    if (VoScene::IsPopupShowing() || VoScene::IsPopupClosing())
        return;
    VoKWSoundHelper::Play("button_common");
}

void DataSyncConnectPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void DataSyncConnectPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
