#include "play/VoPausePopupHandler.h"

#include "economy/VoHeartManager.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"

VoPausePopupHandler::VoPausePopupHandler() {
    AnswerMessage("DoDataExchange", &VoPausePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoPausePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoPausePopupHandler::OnLeavePopup);
}

void VoPausePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoPausePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoPausePopupHandler::OnClickPlay() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, "Play");
}

void VoPausePopupHandler::OnClickClose() {
    OnClickPlay();
}

void VoPausePopupHandler::OnClickRestart() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    if (!VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", "Level");
        return;
    }
    // The play scene spends the heart.
    VoScene::ClosePopup(kPopupName, "Restart");
}

void VoPausePopupHandler::OnClickExit() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    engine::Ref<VoPausePopupHandler> self(this);
    VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo("LEAVE THE GAME ?")),
                       [self](const engine::Variant& result) {
                           if (VoPausePopupHandler* handler = self.Get())
                               handler->OnCloseExitBox(result);
                       });
}

void VoPausePopupHandler::OnCloseExitBox(const engine::Variant& result) {
    if (!result.Get<bool>(false))
        return;
    if (VoKWSoundHelper::IsPlaying("bgm_play"))
        VoKWSoundHelper::StopBGM(0, true, 0.5f);
    VoScene::ClosePopup(kPopupName, "Exit");
}
