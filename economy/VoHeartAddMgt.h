#pragma once
// The sixth heart: a one-day countdown from the first start, after which the player may raise the heart
// capacity to 6 for good. A scene singleton of "Play"; the director initialises it. The per-second countdown
// and its listeners come with the pack map.
#include "engine/text/TimeSpan.h"
#include "foundation/SingletonVexBehaviour.h"

class VoHeartAddMgt : public SingletonVexBehaviour<VoHeartAddMgt> {
public:
    static constexpr const char* kHaveLoginKey = "MjHaveLogin";
    static constexpr const char* kHaveLiveNeedReceiveKey = "MjHaveLiveReceive";
    static constexpr const char* kHaveLiveCompleteKey = "MjHaveLiveAdd";
    static constexpr const char* kNextLiveAddTimeKey = "NextLiveAddTime";

    // Stored flags: true exactly when the preference int is 1.
    static bool HaveLogin();
    static void SetHaveLogin(bool value);
    static bool HaveLiveNeedReceive();
    static void SetHaveLiveNeedReceive(bool value);
    static bool HaveLiveComplete();
    static void SetHaveLiveComplete(bool value);

    // First start: stores the end of the countdown one day ahead. Sixth heart received: the heart maximum
    // becomes 6. Otherwise the stored end is compared with now: passed marks the heart as waiting to be
    // received, else the countdown runs with the time left.
    void Initialize();

    engine::TimeSpan TimeSpanMax = engine::TimeSpan::FromDays(1);
    engine::TimeSpan timeSpanCd;
    bool RunningCd = false;
    bool isInit = false;
};
