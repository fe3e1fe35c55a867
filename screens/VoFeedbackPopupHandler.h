#pragma once
// The handler of the popup "FeedbackPopup", which asks the player to rate the game. "SURE" closes it with true and
// asks the store for its review flow; only when the store reports the flow was launched is the feedback announced
// on the event bus (GAME_FEEDBACK) and thanked with 2 coins. The close button closes it with false. Buttons are
// ignored while a popup show runs.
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
    // False when the tap is ignored (a popup show runs).
    bool CloseWith(bool result);
};
