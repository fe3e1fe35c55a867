#pragma once
// The sixth heart: a one-day countdown from the first start, after which the player may raise the heart
// capacity to 6 for good. A scene singleton of "Play"; the director initialises it. While the countdown runs it
// steps once a second of game time and tells its listeners the time left, and when it ends, that it has ended;
// back from the background it resynchronises with the stored end.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "foundation/SingletonVexBehaviour.h"

#include <optional>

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

    // The sixth heart received (its video watched): the heart maximum becomes 6 and the flags say so, in one commit;
    // whether it reached the disk (a failed one has been told to the player and is kept in memory).
    static bool ReceiveSixthHeart();

    // First start: stores the end of the countdown one day ahead. Sixth heart received: the heart maximum
    // becomes 6. Otherwise the stored end is compared with now: passed (or unreadable) marks the heart as waiting
    // to be received, else the countdown runs with the time left.
    void Initialize();

    // Adds the listener, then calls every update listener with the time left (zero when no countdown runs).
    void SubscribeUpdate(engine::Delegate<engine::TimeSpan> listener);
    // Adds the listener; when no countdown runs, calls every finished listener at once.
    void SubscribeFinished(engine::Delegate<> listener);

    engine::TimeSpan TimeSpanMax = engine::TimeSpan::FromDays(1);
    engine::TimeSpan timeSpanCd;
    engine::TimeSpan timeSpanOneSecond = engine::TimeSpan::FromSeconds(1);
    // Frame time gathered toward the next step; what passes a whole second is dropped.
    float timeSpanAcc = 0.0f;
    bool RunningCd = false;
    bool isInit = false;
    // The listeners; a listener whose owner is destroyed is dropped.
    engine::Event<engine::TimeSpan> onCountdownUpdated;
    engine::Event<> onCountdownFinished;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // The stored end of the countdown; nullopt (with an error line) when it is not a readable date-time.
    static std::optional<engine::DateTime> StoredEnd();
    void Finish();
};
