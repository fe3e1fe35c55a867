#include "play/VoLoseRibbonPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoLoseRibbonPopupHandler::VoLoseRibbonPopupHandler() {
    AnswerMessage("DoDataExchange", &VoLoseRibbonPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoLoseRibbonPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoLoseRibbonPopupHandler::OnLeavePopup);
}

void VoLoseRibbonPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_continue");
    StartCoroutine(CoClearAnimation());
}

engine::Routine VoLoseRibbonPopupHandler::CoClearAnimation() {
    co_await engine::WaitForSeconds(kShowSeconds);
    // As the clear ribbon: wait out a refused close so the continue offer always follows.
    while (!VoScene::ClosePopupOnTop(gameObject()))
        co_await engine::NextFrame();
}
