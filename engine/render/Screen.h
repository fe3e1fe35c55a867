#pragma once
// The one screen the game sees for the whole run: its size in pixels, the safe area, the orientation and the DPI.
// The game is laid out for 720 x 1280; the app may simulate another phone (--screen, --safe-area) before the
// first scene starts. Screen points have their origin at the bottom-left corner, y up.
//
// The screen is the view the game is drawn in, inside a window. The layout holds up to a 3:4 shape; a window wider
// than that shows a 3:4 view of the window's height, centred, with bars at the sides (pillarboxed): the game sees
// only the view, the back end draws it into its place and clears the bars, and a press on the bars reaches nothing
// (WindowEventHandler).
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
    // The widest shape (width / height) the game's layout supports.
    static constexpr float kWidestShape = 0.75f;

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

    // The window the screen is shown in, in pixels; the screen's own size unless SetWindowSize gave it one.
    static int windowWidth();
    static int windowHeight();
    // The screen's place in the window, in window pixels from its bottom-left corner.
    static Rect viewRect();
    // The view a window of that size shows: the whole window up to kWidestShape, beyond it a kWidestShape view of
    // the window's full height (its width rounded to whole pixels), centred; an odd pixel left goes to the right bar.
    static Rect ViewInWindow(int windowWidth, int windowHeight);

    // Refuses (false, with an error in the log) a width or height below 1. A new size resets the safe area to the
    // whole screen and the orientation to the one that size implies; the window is the screen.
    static bool SetSize(int width, int height);
    // The window's size: the screen becomes the view it shows (ViewInWindow), as SetSize sets it. Refuses what
    // SetSize refuses.
    static bool SetWindowSize(int width, int height);
    static void SetSafeArea(Rect area);
    // The safe area as the bands cut off at the top and the bottom, in pixels. Refuses (false) negative bands or
    // bands that leave no screen between them.
    static bool SetSafeAreaInsets(int top, int bottom);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetDpi(float dpi);

    // Back to 720 x 1280 in a window of its size, the whole screen safe, portrait, no DPI; for tests.
    static void Reset();

private:
    struct State;
    static State& GetState();
};

} // namespace engine
