#pragma once
// The handler of "UpdatePopup", which tells the player a newer version is out. OK and the close button close it
// without a result, also while its show runs; the escape message closes it without a sound. Nothing in the game
// opens it yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoUpdatePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "UpdatePopup";

    VoUpdatePopupHandler();
    VoUpdatePopupHandler(const VoUpdatePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickOK();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
};
