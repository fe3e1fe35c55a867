#pragma once
// The handler of "PackageClearPopup", the congratulation on a cleared pack. Opened with a boxed bool, whether every
// pack is now completed, which picks its text (anything else counts as false). OK, the close button and the escape
// message close it without a result. Nothing in the game opens it yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoPackageClearPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "PackageClearPopup";
    static constexpr const char* kAllClearedText = "Completed all the packages!\nPlease wait new package.";
    static constexpr const char* kNextPackageText = "Congratulations!\nChallenge next package!";

    VoPackageClearPopupHandler();
    VoPackageClearPopupHandler(const VoPackageClearPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickOK();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> clearText;
};
