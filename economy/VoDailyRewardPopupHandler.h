#pragma once
// The handler of "DailyRewardPopup", the 7-day login reward opened by the pack map once per calendar day: the seven
// day cells with the marks of the days gone by, today's reward shown large, and two ways to take it: as it is, or
// doubled after a rewarded advertisement. The popup grants the reward itself and then closes itself with
// {reward kind, amount granted}, or with null when the grant's commit failed (the player has been told); it has no
// other way out. The parameter is not read.
//
// The day is marked taken (the cycle's day and the date it was offered on) only by the grant, in the same commit as
// the payment and the day's received flag: a run that ends with the popup up has taken nothing, and the next start
// offers the same day again.
#include <array>

#include "economy/DailyRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/text/DateTime.h"
#include "scene_framework/IPopupWnd.h"

class VoDailyRewardPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DailyRewardPopup";
    // The day of the 7-day cycle last taken, and the date it was offered on.
    static constexpr const char* kRewardIndexKey = "DAILY_LAST_REWARD_INDEX";
    static constexpr const char* kRewardYearKey = "DAILY_REWARD_LAST_TIME_YEAR";
    static constexpr const char* kRewardMonthKey = "DAILY_REWARD_LAST_TIME_MONTH";
    static constexpr const char* kRewardDayKey = "DAILY_REWARD_LAST_TIME_DAY";
    static constexpr const char* kFirstDayKey = "DAILY_FIRSTDAY";
    static constexpr int kDayCount = 7;

    // Whether today's reward is still to be taken: no day taken yet, or the last one taken on an earlier calendar day
    // (so the short day of a clock change still counts as one; an unreadable date is long ago). Writes nothing.
    static bool IsRewardDue();
    // The day of the cycle to offer: after the last one taken when a reward is due (day 0 after day 6, with none, or
    // after a stored index that is no day of the cycle), else the one taken today.
    static int DueDayIndex();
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
    // The date the popup was opened on: a reward taken after midnight is the one of that day.
    engine::DateTime offeredOn;

private:
    void SetDays();
    static void ShowState(DailyRewardItem& day, DailyRewardItem::State state);
    // Records the offered day as taken, pays `factor` times its amount (both in one commit) and closes with what was
    // paid.
    void Grant(int factor);
    engine::Routine CoClose(engine::Variant result);
};
