#pragma once
// The unsafe fractions of the screen: how much of its height lies above and below the safe area (notches,
// rounded corners, system bars). Worked out on the first read and kept for the rest of the run.
#include <string>

// The fraction of the screen height (top, bottom) or width (left, right) outside the safe area on each side.
struct AdaptOffset {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    // "AdaptOffset top:{0} bottom:{1} left:{2} right:{3}".
    std::string ToString() const;
};

class ScreenAdaptControl {
public:
    // In screen-adaptation test mode 0.04 on every side, silently. Otherwise top and bottom from the screen's
    // safe area (pixels from the bottom) and left = right = 0; the result's text goes to the debug log. A desktop
    // screen is safe all over (all 0) unless the app simulates a phone's bands (--safe-area).
    static ::AdaptOffset AdaptOffset();

    // Forgets the computed fractions; for tests.
    static void Reset();

private:
    struct State {
        bool _isInit = false;
        ::AdaptOffset adaptOffset;
    };
    static State& state();
};
