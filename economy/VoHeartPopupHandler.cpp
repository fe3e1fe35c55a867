#include "economy/VoHeartPopupHandler.h"

#include "economy/VoHeartManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {
engine::Delegate<> DisplayUpdate(VoHeartPopupHandler* handler) {
    return engine::Delegate<>::Method(handler, &VoHeartPopupHandler::UpdateDisplay, "UpdateDisplay");
}
} // namespace

VoHeartPopupHandler::VoHeartPopupHandler() {
    AnswerMessage("DoDataExchange", &VoHeartPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoHeartPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoHeartPopupHandler::OnLeavePopup);
}

void VoHeartPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    // Once, however often the popup is entered without leaving.
    Unsubscribe();
    VoHeartManager::onHeartTimeElapsed += DisplayUpdate(this);
    UpdateDisplay();
    AppConfig::LogTog("VoHeartPop");
}

void VoHeartPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    Unsubscribe();
}

void VoHeartPopupHandler::Unsubscribe() {
    VoHeartManager::onHeartTimeElapsed -= DisplayUpdate(this);
}

void VoHeartPopupHandler::UpdateDisplay() {
    const bool unlimited = VoHeartManager::IsUnlimitedOn();
    const bool full = !unlimited && VoHeartManager::IsHeartMaximum();
    if (engine::GameObject* root = fullHeartRoot.Get())
        root->SetActive(full);
    if (engine::GameObject* root = normalHeartRoot.Get())
        root->SetActive(!full);
    if (engine::TextMesh* text = heartCountText.Get())
        text->SetText(unlimited ? std::string("MAX") : std::to_string(VoHeartManager::GetHeartCount()));
    if (engine::TextMesh* text = normalHeartText.Get())
        text->SetText(unlimited ? "REMAINING TIME" : "TIME TO NEXT HEART");
    if (engine::TextMesh* text = heartTimeText.Get())
        text->SetText(VoHeartManager::GetRemainTimeString());
}

void VoHeartPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, engine::Variant());
}
