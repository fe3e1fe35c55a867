#pragma once
// The application's life as scripts see it: pause and resume (the window or a test), and quit.
namespace engine {

class Application {
public:
    // Sends OnApplicationPause(paused) to every enabled component of an active object (persistent ones
    // included) when the state changes. While paused, frames do nothing and no time passes.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Sends OnApplicationQuit the same way (once) and marks the quit as requested for the main loop.
    static void Quit();
    static bool isQuitRequested();
};

} // namespace engine
