/*
 * Runs the one-day wait for the sixth heart on two clocks: a stored end time that survives
 * restarts, and an in-memory countdown stepped by Update for display. Initialize must run first,
 * since Update and OnApplicationPause do nothing until isInit is set. It sorts the player into
 * first start, heart already received, or waiting. When the wait ends, Finish marks the heart as
 * ready, and ReceiveSixthHeart later turns that mark into the completed state, which each later
 * Initialize reads to restore the maximum of 6.
 */
#include "economy/VoHeartAddMgt.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "economy/VoHeartManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/text/DateTime.h"

namespace {
bool Flag(const char* key) {
    return engine::PreferenceStore::Instance().GetInt(key, 0) == 1;
}
void SetFlag(const char* key, bool value) {
    engine::PreferenceStore::Instance().SetInt(key, value ? 1 : 0);
}
// Whether the binary form holds an instant that a date-time can represent (the conversion itself checks none).
bool InDateRange(std::int64_t binary) {
    constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
    constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
    constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
    // The low 62 bits hold the ticks; the two bits above them tell the kind of date-time and are
    // masked off.
    std::int64_t ticks = binary & kTicksMask;
    // A local instant just before the year 1 is stored wrapped below the ceiling.
    if ((static_cast<std::uint64_t>(binary) & kLocalMark) != 0 &&
        ticks > kTicksCeiling - engine::TimeSpan::kTicksPerDay)
        ticks -= kTicksCeiling;
    // A wrapped local instant is negative by now and is refused: one hour before the year 1 comes
    // out as minus one hour.
    return ticks >= 0 && ticks <= engine::DateTime::MaxValue().Ticks();
}
} // namespace

bool VoHeartAddMgt::HaveLogin() {
    return Flag(kHaveLoginKey);
}
void VoHeartAddMgt::SetHaveLogin(bool value) {
    SetFlag(kHaveLoginKey, value);
}
bool VoHeartAddMgt::HaveLiveNeedReceive() {
    return Flag(kHaveLiveNeedReceiveKey);
}
void VoHeartAddMgt::SetHaveLiveNeedReceive(bool value) {
    SetFlag(kHaveLiveNeedReceiveKey, value);
}
bool VoHeartAddMgt::HaveLiveComplete() {
    return Flag(kHaveLiveCompleteKey);
}
void VoHeartAddMgt::SetHaveLiveComplete(bool value) {
    SetFlag(kHaveLiveCompleteKey, value);
}

bool VoHeartAddMgt::ReceiveSixthHeart() {
    // Groups the maximum and both flags, so that a stored "complete" never stands beside a heart
    // still waiting to be received.
    engine::SaveScope received;
    VoHeartManager::MaxHeart = 6;
    SetHaveLiveNeedReceive(false);
    SetHaveLiveComplete(true);
    return received.Commit();
}

std::optional<engine::DateTime> VoHeartAddMgt::StoredEnd() {
    const std::string stored = engine::PreferenceStore::Instance().GetString(kNextLiveAddTimeKey);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), binary);
    // The whole string must be a number: "12x" stops before its end, and an empty string gives a
    // parse error. The range is checked before the conversion, which checks none itself.
    if (error == std::errc() && end == stored.data() + stored.size() && InDateRange(binary))
        return engine::DateTime::FromBinary(binary);
    engine::Log::Error("VoHeartAddMgt: unreadable " + std::string(kNextLiveAddTimeKey) + " \"" + stored +
                       "\"; the sixth heart waits to be received");
    return std::nullopt;
}

void VoHeartAddMgt::Initialize() {
    isInit = false;
    TimeSpanMax = engine::TimeSpan::FromDays(1);
    timeSpanCd = engine::TimeSpan();
    RunningCd = false;
    timeSpanOneSecond = engine::TimeSpan::FromSeconds(1);
    // Read once, so that on a first start the time left is exactly one day, 86400 seconds.
    const engine::DateTime now = engine::DateTime::Now();
    if (!HaveLogin()) {
        const engine::DateTime end = now + TimeSpanMax;
        timeSpanCd = end - now;
        engine::PreferenceStore::Instance().SetString(kNextLiveAddTimeKey, std::to_string(end.ToBinary()));
        SetHaveLogin(true);
    } else if (HaveLiveComplete()) {
        VoHeartManager::MaxHeart = 6;
    } else {
        const std::optional<engine::DateTime> end = StoredEnd();
        // The mark is set again on each start until the heart is received; the time left stays
        // zero, so no countdown runs.
        if (!end || *end <= now)
            SetHaveLiveNeedReceive(true);
        else
            timeSpanCd = *end - now;
    }
    // Only the branches that found time left start the countdown.
    RunningCd = timeSpanCd > engine::TimeSpan();
    isInit = true;
}

void VoHeartAddMgt::SubscribeUpdate(engine::Delegate<engine::TimeSpan> listener) {
    onCountdownUpdated += std::move(listener);
    onCountdownUpdated.Raise(timeSpanCd);
}

void VoHeartAddMgt::SubscribeFinished(engine::Delegate<> listener) {
    onCountdownFinished += std::move(listener);
    // A listener that subscribes after the end still hears of it. This also holds when the heart
    // was received long ago.
    if (!RunningCd)
        onCountdownFinished.Raise();
}

void VoHeartAddMgt::Finish() {
    // State is settled before the event, so listeners find the countdown stopped and the heart
    // marked as waiting.
    RunningCd = false;
    SetHaveLiveNeedReceive(true);
    onCountdownFinished.Raise();
}

void VoHeartAddMgt::Update() {
    if (!isInit || !RunningCd)
        return;
    timeSpanAcc += engine::Time::deltaTime();
    if (timeSpanAcc < 1.0f)
        return;
    // Frames of 0.9 and 0.3 seconds make one step and lose 0.2, so the display can lag behind the
    // real clock until the next resynchronisation.
    timeSpanAcc = 0.0f;
    timeSpanCd = timeSpanCd - timeSpanOneSecond;
    // The cast cuts off fractions, so 1.4 seconds left steps to 0.4 and counts as ended.
    if (static_cast<std::int64_t>(timeSpanCd.TotalSeconds()) == 0)
        Finish();
    // Also runs after Finish, so update listeners get the last value once the finished listeners
    // have been called.
    onCountdownUpdated.Raise(timeSpanCd);
}

void VoHeartAddMgt::OnApplicationPause(bool paused) {
    // The end is stored from the first start on, so going to the background needs nothing.
    if (paused || !isInit || !RunningCd)
        return;
    RunningCd = false;
    timeSpanAcc = 0.0f;
    // Game time did not follow the clock in the background, so the time left is taken anew from
    // the stored end. An unreadable end finishes the wait, as in Initialize.
    const std::optional<engine::DateTime> end = StoredEnd();
    const engine::DateTime now = engine::DateTime::Now();
    if (!end || *end <= now) {
        Finish();
        return;
    }
    timeSpanCd = *end - now;
    RunningCd = true;
}
