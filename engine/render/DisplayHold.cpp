#include "engine/render/DisplayHold.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace engine {

DisplayHold::DisplayHold() {
    // Only where SDL would take its X11 driver: a named other driver never touches the X display.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && driver[0] != '\0' && std::strstr(driver, "x11") == nullptr) {
        return;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    display_ = XOpenDisplay(nullptr);
}

DisplayHold::~DisplayHold() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

} // namespace engine
