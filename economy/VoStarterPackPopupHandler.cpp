#include "economy/VoStarterPackPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/VoScene.h"

VoStarterPackPopupHandler::VoStarterPackPopupHandler() {
    AnswerMessage("DoDataExchange", &VoStarterPackPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoStarterPackPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoStarterPackPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoStarterPackPopupHandler::OnEscape);
}

void VoStarterPackPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    StopAllCoroutines();
    StartCoroutine(CoCountdown());
}

void VoStarterPackPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

engine::Routine VoStarterPackPopupHandler::CoCountdown() {
    while (CommonFunc::IsStarterPackAvailable()) {
        if (engine::TextMesh* text = remainTime.Get())
            text->SetText(CommonFunc::GetStarterPackRemainTime());
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void VoStarterPackPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, false);
}

void VoStarterPackPopupHandler::OnEscape() {
    if (VoScene::IsPopupShowing())
        return;
    VoScene::ClosePopup(kPopupName, false);
}
