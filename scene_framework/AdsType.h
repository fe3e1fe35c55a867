#pragma once
// The build type of advertisements. CLOSE switches every advertisement off for the run. The start-up component
// carries it as a build switch, so the type sits at this level; the advertisement wrapper keeps the static that
// the switch is copied into.
enum class AdsType {
    DEBUG = 0,
    RELEASE = 1,
    CLOSE = 2,
};
