/*
 * Hooks Xlib's fatal I/O error callback, which is not meant to return, to a log line and an
 * immediate _exit.
 */
#include "engine/render/DisplayLoss.h"

#include "engine/log/Log.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace engine {

namespace {

int OnDisplayLost(Display*) {
    Log::Error("The connection to the window's display was lost; the game stops");
    ::_exit(1);
}

} // namespace

void DisplayLoss::StopTheGameOnLoss() {
    XSetIOErrorHandler(OnDisplayLost);
}

} // namespace engine
