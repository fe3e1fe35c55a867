/*
 * Gives the collection help popup its sounds and closes it. The opening and closing sounds are
 * tied to the enter and leave messages, apart from the click sound of the close and OK buttons.
 */
#include "screens/VoCollectionHelpPopupHandler.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoCollectionHelpPopupHandler::VoCollectionHelpPopupHandler() {
    AnswerMessage("DoDataExchange", &VoCollectionHelpPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoCollectionHelpPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoCollectionHelpPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoCollectionHelpPopupHandler::OnEscape);
}

void VoCollectionHelpPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoCollectionHelpPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoCollectionHelpPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoCollectionHelpPopupHandler::OnClickOk() {
    OnClickClose();
}

// Goes straight to ClosePopup rather than through OnClickClose, which would add the button click.
void VoCollectionHelpPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}
