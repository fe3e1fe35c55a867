#include "screens/VoFeedbackPopupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoFeedbackPopupHandler::VoFeedbackPopupHandler() {
    AnswerMessage("DoDataExchange", &VoFeedbackPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoFeedbackPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoFeedbackPopupHandler::OnLeavePopup);
}

void VoFeedbackPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoFeedbackPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoFeedbackPopupHandler::OnClickSure() {
    CloseWith(true);
}

void VoFeedbackPopupHandler::OnClickClose() {
    CloseWith(false);
}

void VoFeedbackPopupHandler::CloseWith(bool result) {
    if (VoScene::IsPopupShowing()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, result);
}
