#pragma once
// The handler of "PausePopup", opened by the play scene over the paused level; it closes with "Play", "Restart" or
// "Exit" and the play scene acts on the answer. It also switches all sound (music and effects together) and the
// board's automatic zoom, and opens the settings popup on top.
//
// A restart needs a heart: without one the heart popup opens over this popup, which stays open; with one the
// restart confirmation asks first. Leaving is confirmed in the shared message box first. The music toggle is
// always shown on and changes nothing.
#include "data/schema/Setting.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/ToggleButton.h"
#include "scene_framework/IPopupWnd.h"

class VoPausePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "PausePopup";

    VoPausePopupHandler();
    VoPausePopupHandler(const VoPausePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickPlay();
    void OnClickClose();
    void OnEscape();
    // The toggles' handlers, run after a tap changed the toggle's state.
    void OnClickSoundBtn();
    void OnClickMusicBtn();
    void OnClickZoomToggle();
    void OnClickSetting();
    void OnClickRestart();
    void OnClickExit();
    // Sent by the settings popup after it switched the sound: the sound toggle shows the music switch again.
    void ToggleMusicButton();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::ToggleButton> musicToggle;
    engine::Ref<engine::ToggleButton> soundToggle;
    engine::Ref<engine::ToggleButton> zoomToggle;
    // The game record's settings, taken on each opening and again before a change, as a reload of the record
    // replaces them (null without game data).
    Data::Setting* setting = nullptr;

private:
    void TakeSetting();
    void OnCloseRestartConfirm(const engine::Variant& result);
    void OnCloseExitBox(const engine::Variant& result);
};
