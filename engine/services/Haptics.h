#pragma once
// The haptics service: seven feedback patterns that a phone plays on its vibration motor. A desktop has none, so
// this stand-in plays nothing physical; it keeps the service's contract (set up before use, released at the end)
// and records every pattern it was asked to play, with the wall-clock time, for tests and tools to read.
//
// Playing before Initialize or after Release is refused with a warning and not recorded, as a device without a
// prepared feedback generator would stay still.
#include <string_view>
#include <vector>

#include "engine/text/DateTime.h"

namespace engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// "Selection", "Success", ... "HeavyImpact"; "" for a value outside the seven kinds.
std::string_view HapticKindName(HapticKind kind);

class Haptics {
public:
    struct Played {
        HapticKind kind;
        DateTime time; // WallClock::Now() when it was played
        bool operator==(const Played&) const = default;
    };

    static void Initialize();
    static void Release();
    static bool IsInitialized();

    // Plays the pattern of one kind (recorded); false when the service is not set up or the kind is unknown.
    static bool Play(HapticKind kind);

    // Every pattern played since the last Reset, oldest first.
    static const std::vector<Played>& PlayedPatterns();

    // Not set up, nothing recorded; for tests.
    static void Reset();

private:
    struct State {
        bool initialized = false;
        std::vector<Played> played;
    };
    static State& state();
};

} // namespace engine
