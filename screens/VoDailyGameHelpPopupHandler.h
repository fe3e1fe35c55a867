#pragma once
// The handler of "DailyGameHelpPopup", which explains the daily calendar: opened on the first visit and by the
// help button. It reads no parameter and closes with no result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoDailyGameHelpPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DailyGameHelpPopup";

    VoDailyGameHelpPopupHandler();
    VoDailyGameHelpPopupHandler(const VoDailyGameHelpPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    void OnClickOK();
    // Closes without a sound.
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
};
