#pragma once
// The handler of "FreeItemPopup", a gift after a failed level: one free booster among the unlocked ones (three
// shuffles, one hint or one bomb), or 60 coins while none is unlocked. Only the fail popup opens it, while the
// free-booster flag (UIUX) is on; claiming adds the gift to the wallet and uses the flag up, both in one commit, and
// closes with no result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoFreeItemPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "FreeItemPopup";
    static constexpr int kFreeCoins = 60;
    static constexpr int kFreeShuffles = 3;

    VoFreeItemPopupHandler();
    VoFreeItemPopupHandler(const VoFreeItemPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClaim();

    // -1 coins, 0 shuffle, 1 hint, 2 bomb.
    int choosenItem = -1;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::Sprite> item;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::TextMesh> count;

private:
    bool claimed_ = false; // this opening's gift was given
};
