#pragma once
// The handler of "HavingFunPopup": asks whether the player is having fun and closes with true for the positive
// answer, false for the negative one, the close button and the escape message. Nothing in the game opens it yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoHavingFunPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "HavingFunPopup";

    VoHavingFunPopupHandler();
    VoHavingFunPopupHandler(const VoHavingFunPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // Closes with false, without a sound.
    void OnEscape();
    void OnClickPositive();
    void OnClickNegative();
    void OnClickClose();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    void Answer(bool fun);
};
