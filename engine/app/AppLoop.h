#pragma once
// The application's run: applies the options (the window's size, whose view becomes the screen, and the safe area;
// the data folder is the game's to open before the run), opens the back end,
// builds the first scene and runs frames until the game quits, the window closes or the frame count is reached.
//
// Sound plays through the mixer only in windowed runs; headless and screenshot runs use the silent back end.
//
// Headless and screenshot runs step fixed frames of 1 / target rate without waiting (drawn by the null back end,
// or with --screenshot by SDL's software renderer offscreen, the last frame then saved as PNG of the whole window,
// bars included). Windowed runs open
// a window that fits the desktop, take real time, handle the window's events (WindowEventHandler) and wait to keep
// the target frame rate. Without a display a windowed run says so, suggests --headless and fails.
//
// The end: when the frame count is reached the quit hooks run (closing the window has run the pause and the quit
// hooks already; a quit signal, SIGTERM, SIGINT or SIGHUP, runs the pause and then the quit hooks the same way); then
// every scene is destroyed with its destroy hooks and the back end closes.
#include "engine/app/AppOptions.h"

#include <functional>
#include <string>

namespace engine {

class AppLoop {
public:
    struct Setup {
        std::string programName = "bramble-tide";
        std::string windowTitle = "BRAMBLE TIDE";
        // Builds the first scene once the screen and the back end are in place.
        std::function<void()> buildScene;
        // Asked after each frame of a screenshot run until it answers true: the screenshot is then written of that
        // frame, and the run's end keeps it instead of writing its last frame.
        std::function<bool()> screenshotNow;
    };

    // Exit code: 0 after a normal end; 1 when no back end opens (no display without --headless), a bad screen
    // option is refused, or the screenshot cannot be written. Problems are printed to stderr.
    static int Run(const AppOptions& options, const Setup& setup);
};

} // namespace engine
