#pragma once
// The handler of "ExitPopup", which the title opens on the escape message to ask whether to quit. It closes with
// true ("QUIT") or false ("PLAY ON", the close button, escape). A confirmed quit ends the application once the
// close has finished and the opener's callback has run, at the end of that frame, as a closed window would: the
// application pause first, then the quit. A close the scene manager refuses quits nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoExitPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ExitPopup";

    VoExitPopupHandler();
    VoExitPopupHandler(const VoExitPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickQuit();
    void OnClickPlayOn();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    bool CloseWith(bool quit);
    // On the persistent delayed-call object: the popup goes inactive as it closes.
    static engine::Routine QuitAfterClose();
};
