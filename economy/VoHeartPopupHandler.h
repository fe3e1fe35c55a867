#pragma once
// The handler of "HeartPopup", opened with "Overlay" from the hearts counter or with "Level" wherever a heart is
// needed and none is left; the parameter is not read and the popup closes with null.
//
// It shows the heart count, its caption and the refill clock, kept up to date every second while it is open, and
// sells hearts: one for a rewarded advertisement, one for 100 coins, or up to five for 90 coins. The buying
// buttons are dimmed and ignore taps while the hearts are full (or an unlimited period runs), also when the
// timer fills them while the popup is open; the refill can be bought once per run.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

class VoHeartPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "HeartPopup";
    static constexpr float kDimmedAlpha = 0.4f;

    VoHeartPopupHandler();
    VoHeartPopupHandler(const VoHeartPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    // The escape message closes the popup with null (nothing in the game sends it).
    void OnEscape();
    // One heart for a rewarded advertisement.
    void OnClickVideoOne();
    // One heart for COIN_ONE_PRICE coins, or the store when they are short.
    void OnClickCoinOne();
    // Up to five hearts for FULL_REFILL_PRICE coins, or the store when they are short.
    void OnClickRefill();
    // The count, caption, clock and the full / not-full groups from the heart front, and the button states.
    void UpdateDisplay();
    // The advertisement and coin buttons live exactly when the hearts are not full; the refill also only until it
    // is bought.
    void SetButtonStates();

    const int COIN_ONE_PRICE = 100;
    const int FULL_REFILL_PRICE = 90;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> fullHeartRoot;
    engine::Ref<engine::GameObject> normalHeartRoot;
    engine::Ref<engine::TextMesh> normalHeartText;
    engine::Ref<engine::TextMesh> heartTimeText;
    engine::Ref<engine::TextMesh> heartCountText;
    engine::Ref<engine::ToolkitButton> closeBtn;
    engine::Ref<engine::Sprite> freeBtn;
    engine::Ref<engine::Sprite> freeBtnIcon;
    engine::Ref<engine::TextMesh> freeBtnText;
    engine::Ref<engine::TextMesh> freeBtnAd;
    engine::Ref<engine::Sprite> coinBtn;
    engine::Ref<engine::Sprite> coinBtnIcon;
    engine::Ref<engine::TextMesh> coinBtnText;
    engine::Ref<engine::ToolkitButton> refillBtn;

private:
    void Unsubscribe();
    // A heart payment is refused while the hearts are full: nothing is taken.
    bool RefuseWhileFull() const;
    static bool IsPressed(engine::GameObject* button);

    bool refillBought_ = false;
};
