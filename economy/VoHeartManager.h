#pragma once
// The front over the wallet's hearts. The count itself is always the wallet's "heart" item; this class adds the
// capacity, the refill of one heart every 360 s while the count is below it, the catch-up for the time spent in
// the background or closed, the unlimited-heart periods that make heart-costing starts free, the saved timer
// state and the timer texts. A scene singleton of "Play"; the director initialises it once at start-up.
//
// Time: the refill timer and the unlimited timer count seconds of game time, which stands still while the
// application is paused; the time away is counted once, by the catch-up, from the wall clock. All wall-clock
// arithmetic is done on UTC instants, so a daylight-saving change neither adds nor takes an hour. The saved
// times stay local texts "yyyy/MM/dd HH:mm:ss"; one read from the hour repeated at the autumn change is taken
// as its first occurrence (the earlier of the two offsets).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"
#include "foundation/SingletonVexBehaviour.h"

class VoHeartManager : public SingletonVexBehaviour<VoHeartManager> {
public:
    enum class State { ACTIVATED = 0, PAUSE = 1, DEACTIVATED = 2 };

    static constexpr const char* kHeartItem = "heart";
    static constexpr const char* kFirstOpenKey = "First_Open";
    static constexpr int kFirstRunHearts = 5;
    // Key names joined to PREFIX.
    static constexpr const char* kHeartTimeKey = "HEART_TIME";
    static constexpr const char* kHeartElapsedKey = "HEART_ELAPSED";
    static constexpr const char* kUnlimitedEndTimeKey = "UNLIMITED_END_TIME";
    // How the saved times are written (local time).
    static constexpr const char* kTimeFormat = "yyyy/MM/dd HH:mm:ss";
    // Seconds per refilled heart.
    static constexpr float HEART_EARN_TIME = 360.0f;

    // The heart capacity: 5 at the start of a run, 6 once the sixth heart is won (set again at every start).
    inline static int MaxHeart = 5;
    // Raised once a second by the refill timer and, during an unlimited period, also by the unlimited timer.
    inline static engine::Event<> onHeartTimeElapsed;

    VoHeartManager();

    // Start-up: the catch-up from the saved state, the saved unlimited period restored, the refill timer
    // started, 5 hearts on the very first run ("First_Open"), and the state saved.
    static void Initialize();
    // The wallet's hearts limited to 0 .. MaxHeart.
    static int GetHeartCount();
    // True while an unlimited period runs or a heart is left.
    static bool HasRemainHeart();
    // Spends hearts; nothing before the timer runs, at 0 hearts or during an unlimited period.
    static void UseHeart(int amount);
    // Adds hearts up to MaxHeart; nothing while the hearts are full or an unlimited period runs.
    static void GainHeart(int amount);
    // Full hearts, or an unlimited period running.
    static bool IsHeartMaximum();
    static bool IsUnlimitedOn();
    // "hh:mm:ss" left of an unlimited period (total hours), "FULL", or "mm:ss" to the next heart.
    static std::string GetRemainTimeString();
    // Seconds until the hearts are full: the running period in full plus 360 s for every missing heart.
    static float GetExpectedHeartFullTime();
    // Starts an unlimited period of that many seconds, or extends the running one by them.
    static void ActivateUnlimitedHeart(float seconds);

    // Derived values of this instance.
    int HeartCount() const;
    // Seconds from now to unlimitedEndTime when positive, else 0.
    float RemainUnlimitedTime() const;
    bool IsHeartFull() const;
    int MaxHeartCount() const { return MaxHeart; }
    float RemainTime() const { return HEART_EARN_TIME - elapsedTime; }
    float HeartProgress() const { return elapsedTime / HEART_EARN_TIME; }
    bool IsUnlimitedActivated() const { return RemainUnlimitedTime() > 0.0f; }
    float GetRemainTime() const { return RemainTime(); }
    float GetRemainUnlimitedTime() const { return RemainUnlimitedTime(); }

    void InitializeInternal();
    void IncreaseHeart(int amount);
    void DecreaseHeart(int amount);
    void ActivateUnlimited(float seconds);
    // The catch-up: whole periods of the time since the saved state become hearts, the rest the running period.
    void SetHeartTimeFromSave();
    void SaveCurrentValues();

    State state = State::DEACTIVATED;
    // Seconds run in the current refill period (whole seconds).
    float elapsedTime = 0.0f;
    // The end of the running unlimited period, as a UTC instant; the minimum date until one is started.
    engine::DateTime unlimitedEndTime;
    const std::string PREFIX = "KW_HEART_";

    // MaxHeart back to 5 and no subscribers; for tests.
    static void ResetStatics() {
        MaxHeart = 5;
        onHeartTimeElapsed.Clear();
    }

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine CoHeartTimer();
    engine::Routine CoUnlimitedTimer(engine::Variant count);
    void DeactivateUnlimited();
    std::string Key(const char* name) const { return PREFIX + name; }

    engine::Coroutine heartTimer_;
    // Set by InitializeInternal: only an initialised manager saves on pause and destroy, so a refused duplicate
    // or a manager that never started cannot overwrite the saved state.
    bool initialized_ = false;
};
