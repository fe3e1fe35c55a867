/*
 * Runs a question popup whose opening parameter picks a row of kLooks, which sets the title and
 * shows one of the two bodies. Each way out closes the popup with its own answer: the string
 * "load", the string "later", or no result for the close button and escape. The opener acts on
 * that answer; nothing is loaded or saved here.
 */
#include "screens/ConfirmPopupHandler.h"

#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

ConfirmPopupHandler::ConfirmPopupHandler() {
    AnswerMessage("DoDataExchange", &ConfirmPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &ConfirmPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &ConfirmPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &ConfirmPopupHandler::OnEscape);
}

void ConfirmPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // A parameter of another type is logged, and the title, the bodies and `type` stay as they
    // were.
    if (!param.Is<TYPE>()) {
        engine::Log::Error("ConfirmPopupHandler.OnEnterPopup : the parameter is not a confirm type");
        return;
    }
    type = param.Get<TYPE>();
    for (const Look& look : kLooks) {
        if (look.type != type)
            continue;
        if (engine::TextMesh* text = title.Get())
            text->SetText(look.title);
        // Both bodies are set on each opening, so one left on by an earlier type goes off.
        if (engine::GameObject* object = confirm.Get())
            object->SetActive(look.showConfirm);
        if (engine::GameObject* object = connection.Get())
            object->SetActive(look.showConnection);
        return;
    }
}

void ConfirmPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void ConfirmPopupHandler::OnClickLoad() {
    VoKWSoundHelper::Play("button_common");
    // The result is a std::string because DataSyncPopupHandler reads it with GetIf<std::string>.
    VoScene::ClosePopup(kPopupName, std::string("load"));
}

void ConfirmPopupHandler::OnClickLater() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, std::string("later"));
}

void ConfirmPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void ConfirmPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
