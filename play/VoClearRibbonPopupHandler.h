#pragma once
// The handler of "ClearRibbonPopup", the banner after a win: the level music stops, the ribbon sound plays and the
// fireworks run for 2.5 s from the entry message, then the ribbon closes itself with no result. It takes no input.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoClearRibbonPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ClearRibbonPopup";
    static constexpr float kShowSeconds = 2.5f;

    VoClearRibbonPopupHandler();
    VoClearRibbonPopupHandler(const VoClearRibbonPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override {}

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::ParticleSystem> fireWork;

private:
    engine::Routine CoClearAnimation();
};
