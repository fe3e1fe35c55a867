#pragma once
// The double-reward page: offers to double a coin reward by watching a rewarded advertisement. Whichever way the
// player leaves, the caller's callback runs and the page closes with a short animation (0.5 s wait, the
// background's "Close" state, 0.2 s).
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/TTUIPage.h"

#include <functional>

class UIDDouble : public TTUIPage, public IPageAnimation {
public:
    static constexpr float kCloseDelay = 0.5f;
    static constexpr float kCloseStateSeconds = 0.2f;

    struct DoubleInfo {
        int num = 0;
        std::function<void()> callBack;
    };

    UIDDouble();

    // In video mode the callback runs at once and the answer is none.
    static UIDDouble* Show(int num, std::function<void()> callBack);

    void OnLoad(engine::Transform* pageTransform) override;
    void Refresh() override;
    void ShowAnimation() override {}
    void HideAnimation(std::function<void()> completion) override;

    void OnClickOk();
    void OnClickNoThanks();
    void GetReward(int count, int multiple);
    void OnCoinsChanged(int numCoins);
    void TypeMultiple(int /*count*/, int /*multiple*/) {}

    int rewardCount = 0;
    bool canClick = true;
    engine::Ref<engine::Text> textCoinCount;
    engine::Ref<engine::Text> coinHaveText;
    engine::Ref<engine::Animator> animatorBg;
    engine::Ref<engine::ParticleSystem> coinParticles;
    DoubleInfo doubleInfo;
};
