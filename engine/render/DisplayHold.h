#pragma once
// A connection of the game's own to the X display, held while the window's start asks the display things from a
// child process. An X server with no client left resets, and a connection made during that reset is lost: without
// this hold, the child leaving would empty the display just as the game's own video connects. Opening it changes
// nothing on the display; without an X display (no DISPLAY, another video driver) it holds nothing.

struct _XDisplay;

namespace engine {

class DisplayHold {
public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    bool Held() const { return display_ != nullptr; }

private:
    _XDisplay* display_ = nullptr;
};

} // namespace engine
