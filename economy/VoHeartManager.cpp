#include "economy/VoHeartManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "data/Wallet.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"

namespace {

// The UTC instant of a local wall time. Of the two instants of a wall time in the hour repeated at the autumn
// change, the earlier one (the offset in force before the change). A wall time in the hour skipped in spring
// has no instant; it is taken as the engine's local conversion takes it (at the standard offset).
std::int64_t LocalToUtcEarliest(std::int64_t localTicks) {
    // The offsets in force a day either side of the wall time cover any single change near it.
    std::optional<std::int64_t> best;
    for (const std::int64_t probe :
         {localTicks - engine::TimeSpan::kTicksPerDay, localTicks, localTicks + engine::TimeSpan::kTicksPerDay}) {
        const std::int64_t offset = engine::DateTime::LocalOffsetAtUtc(probe);
        const std::int64_t utc = localTicks - offset;
        if (engine::DateTime::LocalOffsetAtUtc(utc) == offset && (!best || utc < *best))
            best = utc;
    }
    return best ? *best : engine::DateTime::LocalToUtcTicks(localTicks);
}

// A saved time text read as a UTC instant; nullopt when it is not a date-time. The texts are local times; one
// that carries the UTC mark is taken as UTC.
std::optional<engine::DateTime> ReadSavedTime(const std::string& text) {
    const std::optional<engine::DateTime> parsed = engine::DateTime::TryParse(text);
    if (!parsed)
        return std::nullopt;
    if (parsed->Kind() == engine::DateTimeKind::Utc)
        return parsed;
    return engine::DateTime(LocalToUtcEarliest(parsed->Ticks()), engine::DateTimeKind::Utc);
}

} // namespace

VoHeartManager::VoHeartManager() {
    AnswerRoutine("CoUnlimitedTimer", &VoHeartManager::CoUnlimitedTimer, engine::Variant(0.0f));
}

void VoHeartManager::Initialize() {
    if (VoHeartManager* manager = Instance())
        manager->InitializeInternal();
}

int VoHeartManager::GetHeartCount() {
    return std::clamp(Kelpwise::Wallet::GetItemCount(kHeartItem), 0, MaxHeart);
}

bool VoHeartManager::HasRemainHeart() {
    VoHeartManager* manager = Instance();
    return manager != nullptr ? manager->RemainUnlimitedTime() > 0.0f || manager->HeartCount() > 0
                              : GetHeartCount() > 0;
}

void VoHeartManager::UseHeart(int amount) {
    if (VoHeartManager* manager = Instance())
        manager->DecreaseHeart(amount);
}

void VoHeartManager::GainHeart(int amount) {
    if (VoHeartManager* manager = Instance())
        manager->IncreaseHeart(amount);
}

bool VoHeartManager::IsHeartMaximum() {
    VoHeartManager* manager = Instance();
    return manager != nullptr ? manager->IsHeartFull() : GetHeartCount() == MaxHeart;
}

bool VoHeartManager::IsUnlimitedOn() {
    VoHeartManager* manager = Instance();
    return manager != nullptr && manager->RemainUnlimitedTime() > 0.0f;
}

std::string VoHeartManager::GetRemainTimeString() {
    VoHeartManager* manager = Instance();
    if (manager == nullptr)
        return "FULL";
    // The span itself, not the float seconds, so a whole number of seconds left reads exactly.
    const engine::TimeSpan unlimitedLeft = manager->unlimitedEndTime - engine::WallClock::UtcNow();
    if (unlimitedLeft.Ticks() > 0) {
        const int hours = unlimitedLeft.Days() * 24 + unlimitedLeft.Hours();
        return engine::TextFormat::Format("{0:00}:{1:00}:{2:00}", hours, unlimitedLeft.Minutes(),
                                          unlimitedLeft.Seconds());
    }
    if (manager->IsHeartFull())
        return "FULL";
    const engine::TimeSpan toNext = engine::TimeSpan::FromSeconds(HEART_EARN_TIME - manager->elapsedTime);
    return engine::TextFormat::Format("{0:00}:{1:00}", toNext.Minutes(), toNext.Seconds());
}

float VoHeartManager::GetExpectedHeartFullTime() {
    VoHeartManager* manager = Instance();
    const float elapsed = manager != nullptr ? manager->elapsedTime : 0.0f;
    return (HEART_EARN_TIME - elapsed) + static_cast<float>(MaxHeart - GetHeartCount()) * HEART_EARN_TIME;
}

void VoHeartManager::ActivateUnlimitedHeart(float seconds) {
    if (VoHeartManager* manager = Instance())
        manager->ActivateUnlimited(seconds);
}

int VoHeartManager::HeartCount() const {
    return GetHeartCount();
}

float VoHeartManager::RemainUnlimitedTime() const {
    const double left = (unlimitedEndTime - engine::WallClock::UtcNow()).TotalSeconds();
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

bool VoHeartManager::IsHeartFull() const {
    return RemainUnlimitedTime() > 0.0f || HeartCount() == MaxHeart;
}

void VoHeartManager::InitializeInternal() {
    state = State::DEACTIVATED;
    // The hearts caught up for the time away and the time they were counted to reach the disk in one commit, so a
    // kill in between cannot count the same time away twice.
    engine::SaveScope start;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (prefs.HasKey(Key(kHeartTimeKey))) {
        // The time away first: its hearts count even when a saved unlimited period is still running.
        SetHeartTimeFromSave();
        const std::string endText = prefs.GetString(Key(kUnlimitedEndTimeKey), "");
        if (!endText.empty()) {
            if (const std::optional<engine::DateTime> end = ReadSavedTime(endText)) {
                unlimitedEndTime = *end;
                if (RemainUnlimitedTime() > 0.0f) {
                    StopCoroutine("CoUnlimitedTimer");
                    StartCoroutine("CoUnlimitedTimer", engine::Variant(RemainUnlimitedTime()));
                }
            } else {
                engine::Log::Error("VoHeartManager: unreadable " + Key(kUnlimitedEndTimeKey) + " \"" + endText +
                                   "\"; no unlimited period is restored");
            }
        }
    }
    if (heartTimer_.IsRunning())
        StopCoroutine(heartTimer_);
    heartTimer_ = StartCoroutine(CoHeartTimer()); // its first step sets ACTIVATED at once

    if (prefs.GetInt(kFirstOpenKey, -1) == -1) {
        if (Kelpwise::Wallet::IsValid()) {
            // The hearts and the mark that they were given reach the disk together: given once, never twice.
            engine::SaveScope firstRun;
            GainHeart(kFirstRunHearts);
            prefs.SetInt(kFirstOpenKey, 1);
        } else {
            // Marking the first run without a wallet would lose the grant for good: it waits for a run with one.
            engine::Log::Error("VoHeartManager.Initialize: no wallet; the first-run hearts are granted later");
        }
    }
    initialized_ = true;
    // Saved now, with the restored period, so the time just caught up is not counted again after a crash.
    SaveCurrentValues();
}

void VoHeartManager::IncreaseHeart(int amount) {
    if (amount < 0) {
        engine::Log::Error("VoHeartManager.GainHeart: negative amount " + std::to_string(amount) + " ignored");
        return;
    }
    if (IsHeartFull())
        return;
    const int count = HeartCount();
    if (amount + count >= MaxHeart)
        amount = MaxHeart - count;
    Kelpwise::Wallet::Gain(kHeartItem, amount, "heart");
}

void VoHeartManager::DecreaseHeart(int amount) {
    if (amount < 0) {
        engine::Log::Error("VoHeartManager.UseHeart: negative amount " + std::to_string(amount) + " ignored");
        return;
    }
    if (state != State::ACTIVATED || HeartCount() <= 0 || RemainUnlimitedTime() > 0.0f)
        return;
    Kelpwise::Wallet::Use(kHeartItem, amount, "heart");
}

void VoHeartManager::ActivateUnlimited(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        engine::Log::Error("VoHeartManager.ActivateUnlimitedHeart: bad length " + std::to_string(seconds) + " ignored");
        return;
    }
    StopCoroutine("CoUnlimitedTimer");
    const engine::TimeSpan length = engine::TimeSpan::FromSeconds(seconds);
    if (RemainUnlimitedTime() > 0.0f)
        unlimitedEndTime = unlimitedEndTime + length; // extends the running period by its full length
    else
        unlimitedEndTime = engine::WallClock::UtcNow() + length;
    SaveCurrentValues();
    StartCoroutine("CoUnlimitedTimer", engine::Variant(RemainUnlimitedTime()));
}

void VoHeartManager::SetHeartTimeFromSave() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    const std::string savedText = prefs.GetString(Key(kHeartTimeKey), "");
    const std::optional<engine::DateTime> saved = ReadSavedTime(savedText);
    if (!saved) {
        engine::Log::Error("VoHeartManager: unreadable " + Key(kHeartTimeKey) + " \"" + savedText + "\"; no catch-up");
        return;
    }
    // Real seconds away, truncated; a clock set back before the save counts as no time away.
    const double awaySeconds = std::trunc((engine::WallClock::UtcNow() - *saved).TotalSeconds());
    const std::int64_t away = awaySeconds > 0.0 ? static_cast<std::int64_t>(std::min(awaySeconds, 9.0e15)) : 0;
    const std::int64_t stored = std::max(prefs.GetInt(Key(kHeartElapsedKey), 0), 0);
    const std::int64_t total = stored + away;
    const std::int64_t periods = total / static_cast<std::int64_t>(HEART_EARN_TIME);
    IncreaseHeart(static_cast<int>(std::clamp<std::int64_t>(periods, 0, std::numeric_limits<int>::max())));
    elapsedTime = static_cast<float>(std::fmod(static_cast<double>(total), static_cast<double>(HEART_EARN_TIME)));
}

void VoHeartManager::SaveCurrentValues() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt(Key(kHeartElapsedKey), static_cast<int>(elapsedTime));
    prefs.SetString(Key(kHeartTimeKey), engine::WallClock::Now().ToString(kTimeFormat));
    if (RemainUnlimitedTime() > 0.0f)
        prefs.SetString(Key(kUnlimitedEndTimeKey), unlimitedEndTime.ToLocalTime().ToString(kTimeFormat));
    else
        prefs.DeleteKey(Key(kUnlimitedEndTimeKey));
    prefs.Save();
}

void VoHeartManager::OnApplicationPause(bool paused) {
    if (!initialized_)
        return;
    if (paused) {
        SaveCurrentValues();
        return;
    }
    state = State::ACTIVATED;
    engine::SaveScope resume; // the hearts caught up and the time counted, together
    if (engine::PreferenceStore::Instance().HasKey(Key(kHeartTimeKey)))
        SetHeartTimeFromSave();
    SaveCurrentValues();
}

void VoHeartManager::OnDestroy() {
    if (initialized_)
        SaveCurrentValues();
}

engine::Routine VoHeartManager::CoHeartTimer() {
    state = State::ACTIVATED;
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        if (state != State::ACTIVATED)
            continue;
        if (HeartCount() < MaxHeart) {
            elapsedTime += 1.0f;
            if (elapsedTime >= HEART_EARN_TIME) {
                // During an unlimited period the heart is lost, but the period starts again all the same. The heart
                // and the restarted period reach the disk in one commit.
                engine::SaveScope refill;
                IncreaseHeart(1);
                elapsedTime = 0.0f;
                SaveCurrentValues();
            }
        }
        onHeartTimeElapsed.Raise();
    }
}

engine::Routine VoHeartManager::CoUnlimitedTimer(engine::Variant count) {
    float remaining = count.Get<float>(0.0f);
    co_await engine::WaitForSeconds(1.0f);
    for (;;) {
        remaining -= 1.0f;
        onHeartTimeElapsed.Raise();
        if (remaining <= 0.0f) {
            DeactivateUnlimited();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void VoHeartManager::DeactivateUnlimited() {
    // Called by the unlimited timer as it ends; unlimitedEndTime stays, being in the past it no longer counts.
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.DeleteKey(Key(kUnlimitedEndTimeKey));
    prefs.Save();
}
