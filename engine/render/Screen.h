#pragma once
// The one screen the game sees for the whole run: its size in pixels, the safe area, the orientation and the DPI.
// The game is laid out for 720 x 1280; the app may simulate another phone (--screen, --safe-area) before the
// first scene starts. Screen points have their origin at the bottom-left corner, y up.
#include "engine/core/Rect.h"

namespace engine {

// The device orientation as the phone reports it.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // Pixels; never 0.
    static int width();
    static int height();
    // The part of the screen clear of notches and bars, in pixels measured from the bottom-left corner. The
    // whole screen unless set.
    static Rect safeArea();
    // Portrait when the screen is at least as tall as wide, else LandscapeLeft, unless set otherwise.
    static ScreenOrientation orientation();
    // Dots per inch as the device reports them; 0 when it reports none (as headless runs do).
    static float dpi();

    // Refuses (false, with an error in the log) a width or height below 1. A new size resets the safe area to the
    // whole screen and the orientation to the one that size implies.
    static bool SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    // The safe area as the bands cut off at the top and the bottom, in pixels. Refuses (false) negative bands or
    // bands that leave no screen between them.
    static bool SetSafeAreaInsets(int top, int bottom);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetDpi(float dpi);

    // Back to 720 x 1280, the whole screen safe, portrait, no DPI; for tests.
    static void Reset();

private:
    struct State;
    static State& GetState();
};

} // namespace engine
