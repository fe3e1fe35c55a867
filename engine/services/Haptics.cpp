/*
 * Records requested haptic patterns in one shared state. Initialize has to come before Play, which
 * checks the kind, then the set-up flag, and then appends a timestamped entry. Release clears the
 * flag but keeps the record; Reset drops both.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/text/WallClock.h"

namespace engine {

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::Success:
        return "Success";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Failure:
        return "Failure";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    }
    // Play relies on this empty name to recognise a kind outside the enumerators.
    return {};
}

Haptics::State& Haptics::state() {
    static State s;
    return s;
}

void Haptics::Initialize() {
    state().initialized = true;
}

void Haptics::Release() {
    state().initialized = false;
}

bool Haptics::IsInitialized() {
    return state().initialized;
}

bool Haptics::Play(HapticKind kind) {
    const std::string_view name = HapticKindName(kind);
    // Checked before the set-up flag, so an unknown kind gets its own warning even when the
    // service is not initialised.
    if (name.empty()) {
        Log::Warning("Haptics: unknown pattern kind " + std::to_string(static_cast<int>(kind)) + " not played");
        return false;
    }
    if (!state().initialized) {
        Log::Warning("Haptics: not initialised; " + std::string(name) + " not played");
        return false;
    }
    state().played.push_back(Played{kind, WallClock::Now()});
    return true;
}

const std::vector<Haptics::Played>& Haptics::PlayedPatterns() {
    // This is the live list: a later Play may reallocate it and invalidate references to its
    // elements.
    return state().played;
}

void Haptics::Reset() {
    state() = State{};
}

} // namespace engine
