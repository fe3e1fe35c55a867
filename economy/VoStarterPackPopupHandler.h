#pragma once
// The handler of "StarterPackPopup", the starter offer, counting down to the offer's stored end. The parameter is
// not read; the close button closes it with false. No path of the game opens it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

class VoStarterPackPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "StarterPackPopup";
    static constexpr float kTickSeconds = 0.1f;

    VoStarterPackPopupHandler();
    VoStarterPackPopupHandler(const VoStarterPackPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    // Closes with false, without a sound, when no show animation runs.
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::TextMesh> remainTime;
    engine::Ref<engine::ToolkitButton> closeBtn;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    // Every 0.1 s while the starter offer is on, ending at the first step at which it is off.
    engine::Routine CoCountdown();
};
