#include "economy/VoStorePopupHandler.h"

#include "economy/VoCoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoStorePopupHandler::VoStorePopupHandler() {
    AnswerMessage("DoDataExchange", &VoStorePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoStorePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoStorePopupHandler::OnLeavePopup);
}

void VoStorePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    if (engine::TextMesh* text = coinText.Get())
        text->SetText(engine::TextFormat::Format("{0:n0}", VoCoinManager::Amount()));
}

void VoStorePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoStorePopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, engine::Variant());
}
