#pragma once
// The handler of "PackageLockPopup", opened by a tap on a locked pack's padlock: it tells the player how the pack
// opens. OK closes it with true, the close button and the escape message with false.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoPackageLockPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "PackageLockPopup";
    static constexpr const char* kMessage = "Clear the previous package\nto unlock this package.";

    VoPackageLockPopupHandler();
    VoPackageLockPopupHandler(const VoPackageLockPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickOK();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> messageText;
};
