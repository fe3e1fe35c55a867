#pragma once
// The handler of "DailyRewardPopup", the 7-day login reward opened by the pack map once per calendar day: the seven
// day cells with the marks of the days gone by, today's reward shown large, and two ways to take it: as it is, or
// doubled after a rewarded advertisement. The popup grants the reward itself and then closes itself with
// {reward kind, amount granted}; it has no other way out. The parameter is not read.
#include <array>

#include "economy/DailyRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoDailyRewardPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DailyRewardPopup";
    static constexpr const char* kRewardIndexKey = "DAILY_LAST_REWARD_INDEX";
    static constexpr const char* kFirstDayKey = "DAILY_FIRSTDAY";
    static constexpr int kDayCount = 7;
    // The alpha of a dimmed double button.
    static constexpr float kDimmedAlpha = 0.55f;

    VoDailyRewardPopupHandler();
    VoDailyRewardPopupHandler(const VoDailyRewardPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;

    // Takes today's reward as it is.
    void OnClickClaim();
    // Takes it doubled once a rewarded advertisement has been watched to its end.
    void OnClickDouble();
    // Dims (collider off, alpha 0.55 on the button and its direct children) or restores the double button.
    void ActivateDoubleBtn(bool activate);

    // Set by the layout: the cells in day order, each with its position as its index.
    std::array<engine::Ref<DailyRewardItem>, kDayCount> days;
    engine::Ref<engine::Sprite> todayReward;
    engine::Ref<engine::TextMesh> todayAmount;
    engine::Ref<engine::GameObject> doubleBtn;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

    int todayIndex = -1;
    bool isClaimed = false;

private:
    void SetDays();
    static void ShowState(DailyRewardItem& day, DailyRewardItem::State state);
    // Records today as taken, pays `factor` times its amount and closes with what was paid.
    void Grant(int factor);
    engine::Routine CoClose(engine::Variant result);
};
