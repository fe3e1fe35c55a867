#pragma once
// The handler of "PausePopup", opened by the play scene over the paused level; it closes with "Play", "Restart" or
// "Exit" and the play scene acts on the answer. A restart needs a heart: without one the heart popup opens over
// this popup, which stays open. Leaving is confirmed in the shared message box first.
//
// Least form: the play, close, restart and exit buttons. The sound and automatic-zoom switches, the settings button
// and the restart confirmation popup come later; until then a restart with a heart left answers at once.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/ToolkitButton.h"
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
    void OnClickRestart();
    void OnClickExit();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    void OnCloseExitBox(const engine::Variant& result);
};
