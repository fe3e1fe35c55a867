#pragma once
// The handler of "RatePopup", which asks whether the player likes the game: the positive answer closes it with
// true, the negative answer and the close button with false; the escape message closes it with false without a
// sound. Nothing in the game opens it yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoRatePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "RatePopup";

    VoRatePopupHandler();
    VoRatePopupHandler(const VoRatePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickPositive();
    void OnClickNegative();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    // Ignored during a show; "button_common", then the close with the answer.
    void Answer(bool positive);
};
