/*
 * Runs a timed offer popup from opening to closing. The constructor ties the four popup messages
 * to their methods, entering starts the countdown, and each step asks the derived offer whether it
 * is still on and what time to show.
 */
#include "economy/OfferPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

// The name is kept as a pointer and not copied, so the string must outlive the handler, as a
// literal does.
OfferPopupHandler::OfferPopupHandler(const char* popupName) : popupName_(popupName) {
    AnswerMessage("DoDataExchange", &OfferPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &OfferPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &OfferPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &OfferPopupHandler::OnEscape);
}

void OfferPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    // Ends a countdown left from an earlier opening; otherwise two would write to the label side
    // by side.
    StopAllCoroutines();
    StartCoroutine(CoCountdown());
}

void OfferPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

engine::Routine OfferPopupHandler::CoCountdown() {
    while (IsOfferOn()) {
        if (engine::TextMesh* text = remainTime.Get())
            text->SetText(OfferRemainTime());
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}

void OfferPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(popupName_, false);
}

void OfferPopupHandler::OnEscape() {
    if (VoScene::IsPopupShowing())
        return;
    VoScene::ClosePopup(popupName_, false);
}
