#pragma once
// The handler of "LoseRibbonPopup", the banner after a stuck board or a clock run out: it plays its sound and
// closes itself with no result 2.5 s after its entry message. The level music goes on. It takes no input.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoLoseRibbonPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "LoseRibbonPopup";
    static constexpr float kShowSeconds = 2.5f;

    VoLoseRibbonPopupHandler();
    VoLoseRibbonPopupHandler(const VoLoseRibbonPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override {}

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    engine::Routine CoClearAnimation();
};
