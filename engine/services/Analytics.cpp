/*
 * Holds a scripted dependency status and a bounded event log in one function-local state that the
 * static methods share. A check's answer goes out through the main-thread queue, while logging and
 * reading touch the state directly. The state has no lock, so its methods belong on one thread.
 */
#include "engine/services/Analytics.h"

#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached by a value cast from outside the enumerators. Leaving out a default case lets
    // compilers warn when a new status has no name here.
    return "";
}

Analytics::State& Analytics::state() {
    static State s;
    return s;
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) {
    // An empty function would throw std::bad_function_call once the queue ran it, so nothing is
    // posted.
    if (!onAnswer)
        return;
    // The status is the one scripted when the check was asked; the answer waits for the next frame's queue drain.
    const DependencyStatus status = state().status;
    MainThreadQueue::Post([onAnswer = std::move(onAnswer), status] { onAnswer(status); });
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    std::deque<AnalyticsEvent>& events = state().events;
    events.push_back(AnalyticsEvent{name, std::move(parameters)});
    // The new event goes in before the trim: with 1000 kept, it makes 1001 and the oldest is
    // dropped.
    while (events.size() > kMaxEvents)
        events.pop_front();
}

const std::deque<AnalyticsEvent>& Analytics::events() {
    return state().events;
}

std::vector<std::string> Analytics::eventNames() {
    std::vector<std::string> names;
    names.reserve(state().events.size());
    for (const AnalyticsEvent& event : state().events)
        names.push_back(event.name);
    return names;
}

void Analytics::SetDependencyStatus(DependencyStatus status) {
    state().status = status;
}

void Analytics::Reset() {
    // An answer queued before this still runs, with the status it captured.
    state() = State{};
}

} // namespace engine
