#pragma once
// The handler of "HeartPopup", opened with "Overlay" from the hearts counter or with "Level" wherever a heart is
// needed and none is left; the parameter is not read and the popup closes with null.
//
// Least form: it shows the heart count, its caption and the refill clock, kept up to date every second while it
// is open, and a close button. Buying hearts (one for a rewarded advertisement, one for 100 coins, five for 90
// coins) and the dimmed buttons that go with it come later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

class VoHeartPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "HeartPopup";

    VoHeartPopupHandler();
    VoHeartPopupHandler(const VoHeartPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    // The count, caption, clock and the full / not-full groups from the heart front.
    void UpdateDisplay();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> fullHeartRoot;
    engine::Ref<engine::GameObject> normalHeartRoot;
    engine::Ref<engine::TextMesh> normalHeartText;
    engine::Ref<engine::TextMesh> heartTimeText;
    engine::Ref<engine::TextMesh> heartCountText;
    engine::Ref<engine::ToolkitButton> closeBtn;

private:
    void Unsubscribe();
};
