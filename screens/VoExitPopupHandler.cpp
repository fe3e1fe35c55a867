/*
 * Puts the quit question's buttons and the escape message through CloseWith, which closes the
 * popup with a bool answer. Only OnClickQuit looks at whether that close was accepted, and only
 * then starts the coroutine that ends the application.
 */
#include "screens/VoExitPopupHandler.h"

#include "engine/core/Application.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "scene_framework/VoScene.h"

VoExitPopupHandler::VoExitPopupHandler() {
    AnswerMessage("DoDataExchange", &VoExitPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoExitPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoExitPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoExitPopupHandler::OnEscape);
}

void VoExitPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoExitPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoExitPopupHandler::OnClickQuit() {
    // Tested before the sound, so a tap dropped during a popup show stays silent.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    // A refused close has to stop here: with no close running, the wait in QuitAfterClose would
    // end at once and the application would quit with the popup still up.
    if (!CloseWith(true))
        return;
    if (ZendaCoroutine* host = ZendaCoroutine::Instance())
        host->StartCoroutine(QuitAfterClose());
}

void VoExitPopupHandler::OnClickPlayOn() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith(false);
}

void VoExitPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    CloseWith(false);
}

void VoExitPopupHandler::OnEscape() {
    CloseWith(false);
}

bool VoExitPopupHandler::CloseWith(bool quit) {
    // Never closes a popup that lies over this one.
    return VoScene::ClosePopupOnTop(gameObject(), quit);
}

engine::Routine VoExitPopupHandler::QuitAfterClose() {
    // The close's last step hands the answer to the opener, which saves and schedules before anything ends.
    co_await engine::WaitWhile([] { return VoScene::IsPopupClosing(); });
    co_await engine::WaitForEndOfFrame{};
    engine::Application::SetPaused(true);
    engine::Application::Quit();
}
