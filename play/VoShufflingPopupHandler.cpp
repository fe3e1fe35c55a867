/*
 * Registers the popup messages by name; the methods they reach have empty bodies in the header.
 */
#include "play/VoShufflingPopupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

VoShufflingPopupHandler::VoShufflingPopupHandler() {
    AnswerMessage("DoDataExchange", &VoShufflingPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoShufflingPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoShufflingPopupHandler::OnLeavePopup);
}
