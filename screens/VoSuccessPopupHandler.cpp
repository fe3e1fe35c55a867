/*
 * Picks the popup's two texts by the success type given at the opening, and closes on a tap or an
 * escape. The escape makes no button sound.
 */
#include "screens/VoSuccessPopupHandler.h"

#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoSuccessPopupHandler::VoSuccessPopupHandler() {
    AnswerMessage("DoDataExchange", &VoSuccessPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoSuccessPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoSuccessPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoSuccessPopupHandler::OnEscape);
}

void VoSuccessPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // A parameter that holds no TYPE leaves the texts and `type` as they were; the popup is not
    // closed for it.
    if (!param.Is<TYPE>()) {
        engine::Log::Error("VoSuccessPopupHandler.OnEnterPopup : the parameter is not a success type");
        return;
    }
    type = param.Get<TYPE>();
    // For LOAD the first row is passed over and the second writes "Load" and "Loaded
    // Successfully". A text reference that is not set is skipped on its own, so the other text
    // still changes.
    for (const Look& look : kLooks) {
        if (look.type != type)
            continue;
        if (engine::TextMesh* text = title.Get())
            text->SetText(look.title);
        if (engine::TextMesh* text = body.Get())
            text->SetText(look.body);
        return;
    }
}

void VoSuccessPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoSuccessPopupHandler::OnClickOK() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoSuccessPopupHandler::OnClickClose() {
    OnClickOK();
}

void VoSuccessPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
