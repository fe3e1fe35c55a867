#pragma once
// The handler of the popup "ShufflingPopup", shown by the board while a shuffle gathers the tiles and closed by
// the board before the faces are dealt again. It exchanges no data and does nothing when it opens or closes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IPopupWnd.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class VoShufflingPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ShufflingPopup";

    VoShufflingPopupHandler();
    VoShufflingPopupHandler(const VoShufflingPopupHandler&) = default;

    // Set by the layout: the popup's camera and curtain (which the scene manager drives).
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& /*param*/) override {}
    void OnLeavePopup() override {}
};
