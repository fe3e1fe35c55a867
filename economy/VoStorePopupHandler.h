#pragma once
// The handler of "StorePopup", opened without a parameter wherever coins run short or the store is asked for; it
// closes with null. It shows the coin balance, kept up to date while it is open, and the store's entries
// (VoStoreItem): coins for a rewarded advertisement, and heart refills and unlimited-heart periods for coins. The
// entries' button states are set each time the popup is entered and after each purchase.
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
    // The escape message closes the popup with null (nothing in the game sends it).
    void OnEscape();
    // The tab button's sound; the store has no tabs, so nothing else happens.
    void OnClickTap();
    // Without tabs there is nothing to change, fill, scroll or jump to.
    void OnChangeTab() {}
    void SetContents() {}
    void OnScroll() {}
    void OnClickTitle() {}
    void ToCoinTap() {}
    // SetUI on every store entry under `root`.
    void SetStoreItems(engine::GameObject* root);
    void UpdateCoin();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> coinText;
    engine::Ref<engine::ToolkitButton> closeBtn;

private:
    void Unsubscribe();
};
