#pragma once
// The handler of "SettingPopup", opened by name (the title's and the pause popup's settings buttons) without a
// parameter or callback. Its sound toggle switches music and effects together; the music toggle is always shown
// on and changes nothing. When the pause popup lies open below, it is told to show the new state on its own sound
// toggle. The popup closes without a result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/ToggleButton.h"
#include "scene_framework/IPopupWnd.h"

class VoSettingPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "SettingPopup";
    // Where the toggles are looked up under `normalRoot` on every opening.
    static constexpr const char* kMusicTogglePath = "Body/Contents/MusicBtn";
    static constexpr const char* kSoundTogglePath = "Body/Contents/SoundBtn";

    VoSettingPopupHandler();
    VoSettingPopupHandler(const VoSettingPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnEscape();
    void OnClickClose();
    // The toggles' handlers, run after a tap changed the toggle's state.
    void OnClickSoundToggle();
    void OnClickMusicToggle();
    // Operations kept for the settings rows this build does not show: they change nothing.
    void OnClickNotificationToggle() {}
    void OnClickSendFeedback() {}
    void OnClickRate() {}
    void OnClickChangeConsent();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> normalRoot;
    // Looked up on each opening.
    engine::Ref<engine::ToggleButton> musicToggle;
    engine::Ref<engine::ToggleButton> soundToggle;

private:
    void SetSettingList();
};
