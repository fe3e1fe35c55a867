#include "play/VoClearRibbonPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoClearRibbonPopupHandler::VoClearRibbonPopupHandler() {
    AnswerMessage("DoDataExchange", &VoClearRibbonPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoClearRibbonPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoClearRibbonPopupHandler::OnLeavePopup);
}

void VoClearRibbonPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    if (engine::ParticleSystem* effect = fireWork.Get())
        effect->gameObject()->SetActive(false);
    VoKWSoundHelper::StopBGM(0, true, 0.5f);
    VoKWSoundHelper::Play("popup_ribbonclear");
    StartCoroutine(CoClearAnimation());
}

engine::Routine VoClearRibbonPopupHandler::CoClearAnimation() {
    if (engine::ParticleSystem* effect = fireWork.Get()) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    co_await engine::WaitForSeconds(kShowSeconds);
    if (engine::ParticleSystem* effect = fireWork.Get()) {
        effect->Stop();
        effect->gameObject()->SetActive(false);
    }
    // A close is refused while another popup shows or closes; the ribbon then goes as soon as it can, so the
    // result popup that waits for it always follows.
    while (!VoScene::ClosePopupOnTop(gameObject()))
        co_await engine::NextFrame();
}
