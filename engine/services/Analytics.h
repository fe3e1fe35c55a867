#pragma once
// The analytics service. This desktop stand-in sends nothing anywhere: it answers a dependency check and keeps
// the events it was asked to log, for tests and tools to read.
//
// - CheckAndFixDependencies answers a status through the main-thread queue, so the answer runs on the main thread
//   at the next frame (never inside the call). Tests script the status.
// - LogEvent keeps every event, with its parameters, in order; the list keeps the newest kMaxEvents (the oldest is
//   dropped first). The service itself never refuses an event: whether the game is ready to send is its own call.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The answer of the dependency check; Available is 0.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
// The status's name as written in log lines ("Available", "UnavailableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    static constexpr std::size_t kMaxEvents = 1000;

    // The service's own standard event and parameter names.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventUnlockAchievement = "unlock_achievement";
    static constexpr const char* kParameterCharacter = "character";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterAchievementId = "achievement_id";

    // Checks (and on a phone would fix) what the service needs; `onAnswer` runs on the main thread at the next
    // frame with the scripted status (Available unless a test says otherwise).
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer);

    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    // The kept events, oldest first.
    static const std::deque<AnalyticsEvent>& events();
    // Only their names, oldest first.
    static std::vector<std::string> eventNames();

    // Scripting for tests: the status the next checks answer.
    static void SetDependencyStatus(DependencyStatus status);

    static void Reset();

private:
    struct State {
        DependencyStatus status = DependencyStatus::Available;
        std::deque<AnalyticsEvent> events;
    };
    static State& state();
};

} // namespace engine
