/*
 * Picks one of two fixed texts when the popup opens and closes the popup by name, with the button
 * sound for a tap and without it for the escape message.
 */
#include "screens/VoPackageClearPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoPackageClearPopupHandler::VoPackageClearPopupHandler() {
    AnswerMessage("DoDataExchange", &VoPackageClearPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoPackageClearPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoPackageClearPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoPackageClearPopupHandler::OnEscape);
}

void VoPackageClearPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // The pointer is null when the parameter holds no bool, so it is tested before it is read.
    const bool* allCompleted = param.GetIf<bool>();
    if (engine::TextMesh* text = clearText.Get())
        text->SetText(allCompleted != nullptr && *allCompleted ? kAllClearedText : kNextPackageText);
}

void VoPackageClearPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoPackageClearPopupHandler::OnClickOK() {
    // While this check holds, the tap is dropped before its sound and the popup stays as it is;
    // OnEscape closes without asking.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

// Goes through OnClickOK so that both buttons keep the same check and sound.
void VoPackageClearPopupHandler::OnClickClose() {
    OnClickOK();
}

void VoPackageClearPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
