#pragma once
// The handler of the popup "FeedbackPopup", which asks the player to rate the game. This is its least form: "SURE"
// closes it with true and the close button with false; the store review and its 2-coin thank-you that follow
// "SURE" are left for later, so nothing is granted here. Buttons are ignored while a popup show runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IPopupWnd.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class VoFeedbackPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "FeedbackPopup";

    VoFeedbackPopupHandler();
    VoFeedbackPopupHandler(const VoFeedbackPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickSure();
    void OnClickClose();

    // Set by the layout: the popup's camera and curtain (which the scene manager drives).
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    void CloseWith(bool result);
};
