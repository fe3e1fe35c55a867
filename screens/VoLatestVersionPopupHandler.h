#pragma once
// The handler of "LatestVersionPopup", which tells the player the game is up to date. Its OK button does nothing;
// the close button and the escape message close it without a result, both with "button_common" and also while its
// show runs. Nothing in the game opens it yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoLatestVersionPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "LatestVersionPopup";

    VoLatestVersionPopupHandler();
    VoLatestVersionPopupHandler(const VoLatestVersionPopupHandler&) = default;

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
