#pragma once
// The handler of "StorePopup", opened without a parameter wherever coins run short or the store is asked for; it
// closes with null.
//
// Least form: a titled panel with the coin balance and a close button; nothing is sold yet. The entries (coins for
// a rewarded advertisement, heart refills and unlimited-heart periods for coins) and the tab button come later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

class VoStorePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "StorePopup";

    VoStorePopupHandler();
    VoStorePopupHandler(const VoStorePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> coinText;
    engine::Ref<engine::ToolkitButton> closeBtn;
};
