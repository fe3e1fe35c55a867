#pragma once
// What the game does when a window's X display goes away (its server ended, or the connection broke). Xlib would
// end the process through its exit handlers, and the window's teardown among them waits on the dead connection for
// ever with a core busy. Every player action is already on disk when it is shown, so the game stops at once instead,
// with an error line and exit status 1.

namespace engine {

class DisplayLoss {
public:
    // Installs that answer for the X connections of this process; call once a window is open on SDL's X11 driver.
    static void StopTheGameOnLoss();
};

} // namespace engine
