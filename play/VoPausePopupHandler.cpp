/*
 * Answers the pause popup's buttons and keeps its toggles in step with the real switches. Closing
 * returns a string to the opener: play, close and escape give "Play", while restart and exit first
 * open a second popup and close this one only from its callback, on a true result. The toggles are
 * display only; the sound state is read from VoKWSoundHelper and the zoom state from the game
 * record through setting, which TakeSetting refreshes. Button taps are ignored while a popup is
 * being shown.
 */
#include "play/VoPausePopupHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "economy/VoHeartManager.h"
#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "play/SoundSwitch.h"
#include "play/VoNewBoardPopupHandler.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"

namespace {

// Shows a state on a toggle without raising its change.
void Show(const engine::Ref<engine::ToggleButton>& toggle, bool on) {
    // A toggle the layout did not set is skipped.
    if (engine::ToggleButton* button = toggle.Get())
        button->SetIsOn(on);
}

bool IsOn(const engine::Ref<engine::ToggleButton>& toggle) {
    const engine::ToggleButton* button = toggle.Get();
    // A missing toggle reads as off.
    return button != nullptr && button->isOn();
}

} // namespace

VoPausePopupHandler::VoPausePopupHandler() {
    AnswerMessage("DoDataExchange", &VoPausePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoPausePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoPausePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoPausePopupHandler::OnEscape);
    AnswerMessage("ToggleMusicButton", &VoPausePopupHandler::ToggleMusicButton);
}

void VoPausePopupHandler::TakeSetting() {
    Data::Root* root = DataContainer::Data();
    // This is a pointer into the game record, not a copy, so writing through it changes the record
    // itself. It is null when either the root or its game data is missing, and users test for
    // that.
    setting = root != nullptr && root->gameData != nullptr ? &root->gameData->record().setting : nullptr;
}

void VoPausePopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    TakeSetting();
    Show(musicToggle, true);
    Show(soundToggle, VoKWSoundHelper::EnableBGM());
    // Without a record the toggle shows the value a freshly built Setting has, so the default is
    // kept in one place.
    Show(zoomToggle, setting != nullptr ? setting->isAutoZoomOn : Data::Setting{}.isAutoZoomOn);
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

void VoPausePopupHandler::OnEscape() {
    // Escape gives the same answer as the play button but skips its guard and its tap sound.
    VoScene::ClosePopup(kPopupName, "Play");
}

void VoPausePopupHandler::OnClickSoundBtn() {
    // A tap during the show changes nothing, so the toggle goes back to the switch it shows.
    if (VoScene::IsPopupShowing()) {
        Show(soundToggle, VoKWSoundHelper::EnableBGM());
        return;
    }
    // Played before the switch: turning sound off still sounds the tap.
    VoKWSoundHelper::Play("button_common");
    SoundSwitch::Set(IsOn(soundToggle));
}

void VoPausePopupHandler::OnClickMusicBtn() {
    // The music follows the sound toggle; this one only ever shows on.
    Show(musicToggle, true);
}

void VoPausePopupHandler::OnClickZoomToggle() {
    // Taken before the guard because both the refused and the accepted tap read it.
    TakeSetting();
    if (VoScene::IsPopupShowing()) {
        Show(zoomToggle, setting != nullptr ? setting->isAutoZoomOn : Data::Setting{}.isAutoZoomOn);
        return;
    }
    VoKWSoundHelper::Play("button_common");
    if (setting == nullptr) {
        engine::Log::Error("VoPausePopupHandler.OnClickZoomToggle : no game record; the zoom switch is not kept");
        return;
    }
    // The toggle already holds its new state here, so it is copied, not inverted.
    setting->isAutoZoomOn = IsOn(zoomToggle);
    // A non-null setting proves that the root and its game data exist, which is why neither is
    // tested again.
    DataContainer::Data()->gameData->SaveContext();
}

void VoPausePopupHandler::OnClickSetting() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup("SettingPopup");
}

void VoPausePopupHandler::OnClickRestart() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    if (!VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", "Level");
        return;
    }
    // The confirmation may outlive this handler, so its callback holds a Ref and does nothing when
    // Get gives null.
    engine::Ref<VoPausePopupHandler> self(this);
    VoScene::ShowPopup(VoNewBoardPopupHandler::kPopupName, "Restart", [self](const engine::Variant& result) {
        if (VoPausePopupHandler* handler = self.Get())
            handler->OnCloseRestartConfirm(result);
    });
}

void VoPausePopupHandler::OnCloseRestartConfirm(const engine::Variant& result) {
    // A result that holds no bool counts as a no, and the pause popup stays open.
    if (!result.Get<bool>(false))
        return;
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
    // The music is stopped only after the exit is confirmed; a refused exit leaves it playing.
    if (VoKWSoundHelper::IsPlaying("bgm_play"))
        VoKWSoundHelper::StopBGM(0, true, SoundSwitch::kFadeTime);
    VoScene::ClosePopup(kPopupName, "Exit");
}

void VoPausePopupHandler::ToggleMusicButton() {
    Show(soundToggle, VoKWSoundHelper::EnableBGM());
}
