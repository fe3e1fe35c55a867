/*
 * Shows a message and reports the player's answer to whoever opened the box. OnEnterPopup stores
 * the opener's record, and the sure and cancel buttons later pass its actions to CloseWith, which
 * closes the popup first and runs the action afterwards. The messages are bound by name in the
 * constructor, so those strings must match what the senders use.
 */
#include "scene_framework/VoMsgBoxPopupHandler.h"

#include "engine/log/Log.h"
#include "engine/text/TextFormat.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoMsgBoxPopupHandler::VoMsgBoxPopupHandler() {
    AnswerMessage("DoDataExchange", &VoMsgBoxPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoMsgBoxPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoMsgBoxPopupHandler::OnLeavePopup);
    AnswerMessage("OnClickSure", &VoMsgBoxPopupHandler::OnClickSure);
    AnswerMessage("OnClickCancle", &VoMsgBoxPopupHandler::OnClickCancle);
    AnswerMessage("OnClickClose", &VoMsgBoxPopupHandler::OnClickClose);
}

void VoMsgBoxPopupHandler::DoDataExchange() {}

void VoMsgBoxPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    if (const MsgBoxInfo* info = param.GetRecord<MsgBoxInfo>()) {
        msgBoxInfo = *info;
    } else {
        engine::Log::Error("VoMsgBoxPopupHandler.OnEnterPopup : the parameter is not a MsgBoxInfo (" +
                           param.TypeName() + ")");
        // An empty record replaces the previous one, so an earlier opening's text and actions
        // cannot return.
        msgBoxInfo = MsgBoxInfo();
    }
    if (engine::TextMesh* text = textDesc.Get()) {
        text->SetText(engine::TextFormat::ToUpper(msgBoxInfo.strDesc));
    }
}

void VoMsgBoxPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoMsgBoxPopupHandler::OnClickSure() {
    // Ignores the tap while VoScene reports a popup showing; cancel does the same.
    if (VoScene::IsPopupShowing()) {
        return;
    }
    CloseWith(true, msgBoxInfo.actionSure);
}

void VoMsgBoxPopupHandler::OnClickCancle() {
    if (VoScene::IsPopupShowing()) {
        return;
    }
    CloseWith(false, msgBoxInfo.actionCancel);
}

void VoMsgBoxPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    // Closes with a false result and runs neither action, unlike cancel.
    VoScene::ClosePopup(kPopupName, false);
}

void VoMsgBoxPopupHandler::CloseWith(bool result, const MsgBoxInfo::Action& action) {
    VoKWSoundHelper::Play("button_common");
    // Kept before the close: without a movement the whole close, the opener's callback included, runs inside it,
    // and that callback may open the message box again with another record.
    MsgBoxInfo::Action run = action;
    // The action runs only if the close was accepted and the opener supplied one.
    if (VoScene::ClosePopup(kPopupName, result) && run) {
        run();
    }
}
