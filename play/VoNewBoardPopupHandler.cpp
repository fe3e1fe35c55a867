/*
 * Fills in a yes/no popup from the string it is opened with and closes it with a bool through
 * CloseWith. The two buttons ignore taps while a popup is being shown and play the tap sound; the
 * escape message goes to CloseWith directly, with neither.
 */
#include "play/VoNewBoardPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

VoNewBoardPopupHandler::VoNewBoardPopupHandler() {
    AnswerMessage("DoDataExchange", &VoNewBoardPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoNewBoardPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoNewBoardPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoNewBoardPopupHandler::OnEscape);
}

void VoNewBoardPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // A parameter that is not a string skips SetUI, and the popup keeps the texts it already has.
    if (const std::string* type = param.GetIf<std::string>())
        SetUI(*type);
}

void VoNewBoardPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoNewBoardPopupHandler::SetUI(std::string_view type) {
    const char* titleText = nullptr;
    const char* buttonText = nullptr;
    if (type == "Restart") {
        titleText = "RESTART GAME";
        buttonText = "RESTART";
    } else if (type == "Exit") {
        titleText = "QUIT GAME";
        buttonText = "QUIT";
    } else {
        // Left before either label is touched, so an unknown type cannot leave a new title over an
        // old button caption.
        return;
    }
    if (engine::TextMesh* text = title.Get())
        text->SetText(titleText);
    if (engine::TextMesh* text = btnText.Get())
        text->SetText(buttonText);
}

void VoNewBoardPopupHandler::OnClickYes() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith(true);
}

void VoNewBoardPopupHandler::OnClickNo() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith(false);
}

void VoNewBoardPopupHandler::OnClickClose() {
    OnClickNo();
}

void VoNewBoardPopupHandler::OnEscape() {
    CloseWith(false);
}

void VoNewBoardPopupHandler::CloseWith(bool confirmed) {
    VoScene::ClosePopup(kPopupName, confirmed);
}
