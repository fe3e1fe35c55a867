#pragma once
// The application's life as scripts see it: pause and resume (the window or a test), quit, and the exit status.
namespace engine {

class Application {
public:
    // Sends OnApplicationPause(paused) to every enabled component of an active object (persistent ones
    // included) when the state changes. While paused, frames do nothing and no time passes.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Holds scene time while frames go on, as a phone's app stands still under a full-screen advertisement: the
    // scaled delta is 0, so time, timed waits, invokes, tweens and animations stand, while the unscaled and real
    // clocks and what runs on them (the advertisement's own card, sound) go on. Sends no pause notification.
    static void SetSceneTimeHeld(bool held);
    static bool isSceneTimeHeld();
    // Sends OnApplicationQuit the same way (once) and marks the quit as requested for the main loop.
    static void Quit();
    static bool isQuitRequested();
    // The status the run ends with when nothing else failed (AppLoop::Run returns it): 0 until set, and 0 again
    // after the engine's reset. A check sets it to report its outcome to whoever started the binary.
    static void SetExitCode(int code);
    static int ExitCode();
};

} // namespace engine
