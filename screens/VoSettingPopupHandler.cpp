/*
 * Keeps two toggles in step with one sound switch. Opening looks the toggles up under the layout's
 * root and only then paints them, because SetSettingList works on the references just stored. A
 * tap on the sound toggle writes the switch and passes the change on to an open pause popup.
 */
#include "screens/VoSettingPopupHandler.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "play/SoundSwitch.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {

constexpr const char* kPausePopupName = "PausePopup";

// Gives null both when the path leads nowhere and when the object there has no toggle, and logs
// the path in either case. The callers store that null, and the later handlers skip it. `root` is
// used unchecked, so it must not be null.
engine::ToggleButton* FindToggle(engine::GameObject* root, const char* path) {
    engine::Transform* found = root->transform()->Find(path);
    engine::ToggleButton* toggle =
        found != nullptr ? found->gameObject()->GetComponent<engine::ToggleButton>() : nullptr;
    if (toggle == nullptr)
        engine::Log::Error(std::string("VoSettingPopupHandler.OnEnterPopup : no toggle at ") + path);
    return toggle;
}

} // namespace

VoSettingPopupHandler::VoSettingPopupHandler() {
    AnswerMessage("DoDataExchange", &VoSettingPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoSettingPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoSettingPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoSettingPopupHandler::OnEscape);
}

void VoSettingPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    engine::GameObject* root = normalRoot.Get();
    // Without the root there is nothing to search, so both toggle references stay as they were and
    // nothing is painted.
    if (root == nullptr) {
        engine::Log::Error("VoSettingPopupHandler.OnEnterPopup : no normalRoot");
        return;
    }
    root->SetActive(true);
    musicToggle = FindToggle(root, kMusicTogglePath);
    soundToggle = FindToggle(root, kSoundTogglePath);
    SetSettingList();
}

void VoSettingPopupHandler::SetSettingList() {
    if (engine::ToggleButton* toggle = musicToggle.Get())
        toggle->SetIsOn(true);
    if (engine::ToggleButton* toggle = soundToggle.Get())
        toggle->SetIsOn(VoKWSoundHelper::EnableBGM());
}

void VoSettingPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoSettingPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}

void VoSettingPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoSettingPopupHandler::OnClickSoundToggle() {
    engine::ToggleButton* toggle = soundToggle.Get();
    if (toggle == nullptr)
        return;
    // A tap during the show changes nothing, so the toggle goes back to the switch it shows.
    if (VoScene::IsPopupShowing()) {
        SetSettingList();
        return;
    }
    // Played before the switch: turning sound off still sounds the tap.
    VoKWSoundHelper::Play("button_common");
    // The tap has already flipped the toggle, so its state is the value to store: a toggle now
    // showing off passes false.
    SoundSwitch::Set(toggle->isOn());
    // The pause popup is told after the switch is written; told earlier, it could still read the
    // old state.
    if (VoScene::IsPopupOpen(kPausePopupName))
        if (engine::GameObject* pause = VoScene::FindPopup(kPausePopupName))
            pause->SendMessage("ToggleMusicButton");
}

void VoSettingPopupHandler::OnClickMusicToggle() {
    // The music follows the sound toggle; this one only ever shows on.
    if (engine::ToggleButton* toggle = musicToggle.Get())
        toggle->SetIsOn(true);
}

void VoSettingPopupHandler::OnClickChangeConsent() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
}
