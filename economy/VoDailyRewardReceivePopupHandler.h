#pragma once
// The handler of "DailyRewardReceivePopup", the one popup that shows what was just received: the reward's icon
// and "x" with the amount. It presents the reward for 1.3 s and closes itself with null; it has no button and
// grants nothing (its opener has granted already or grants in its on-close callback).
//
// The parameter is {DailyRewardItem::RewardType, int}; anything else reads as {COIN, 0}.
#include "economy/DailyRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoDailyRewardReceivePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DailyRewardReceivePopup";
    // The shine goes after the first second, the popup 0.3 s later.
    static constexpr float kShineSeconds = 1.0f;
    static constexpr float kCloseDelaySeconds = 0.3f;

    VoDailyRewardReceivePopupHandler();
    VoDailyRewardReceivePopupHandler(const VoDailyRewardReceivePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> rewardRoot;
    engine::Ref<engine::GameObject> shine;
    engine::Ref<engine::Sprite> image;
    engine::Ref<engine::TextMesh> amountText;

protected:
    void Awake() override;

private:
    void SetIcon(DailyRewardItem::RewardType type);
    engine::Routine CoClose();
};
