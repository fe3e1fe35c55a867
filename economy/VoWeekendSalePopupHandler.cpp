#include "economy/VoWeekendSalePopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/VoScene.h"

VoWeekendSalePopupHandler::VoWeekendSalePopupHandler() {
    AnswerMessage("DoDataExchange", &VoWeekendSalePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoWeekendSalePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoWeekendSalePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoWeekendSalePopupHandler::OnEscape);
}

void VoWeekendSalePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    StopAllCoroutines();
    StartCoroutine(CoCountdown());
}

void VoWeekendSalePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

engine::Routine VoWeekendSalePopupHandler::CoCountdown() {
    while (CommonFunc::IsWeekendSaleOn()) {
        if (engine::TextMesh* text = remainTime.Get())
            text->SetText(CommonFunc::GetWeekendSaleRemainTime());
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void VoWeekendSalePopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, false);
}

void VoWeekendSalePopupHandler::OnEscape() {
    if (VoScene::IsPopupShowing())
        return;
    VoScene::ClosePopup(kPopupName, false);
}
