#pragma once
// Turns the window's SDL events into the application's life and input:
// - minimised or hidden: application pause(true); restored, shown or maximised again: pause(false); losing the
//   focus alone changes nothing;
// - closing the window (or the system's quit): the application pause, then the quit hooks, and closing() turns
//   true so the run loop ends;
// - mouse buttons and moves, fingers and keys go to Input, in screen points (origin bottom-left). Mouse events
//   that SDL makes up from a finger are dropped, so a tap arrives once;
// - the renderer's logical size has SDL hand over pointer places in the view's own terms: the mouse in view pixels
//   (beyond the view's edges on the bars beside it), a finger in fractions of the view (put on its edge, 0 or 1,
//   when it lies beside it). A press on the bars is dropped, so it reaches nothing; a release or a move there still
//   goes on, ending a press begun in the view without a click;
// - exposed, resized, shown, restored or maximised, or the renderer's targets lost: the next frame is presented
//   even when its picture is unchanged (Graphics::RequestPresent).
#include "engine/core/Vector2.h"

#include <SDL_events.h>

namespace engine {

class WindowEventHandler {
public:
    WindowEventHandler() = default;

    void Handle(const SDL_Event& event);
    bool closing() const { return closing_; }

private:
    void Close();
    Vector2 FromTopDown(float x, float y) const;

    bool closing_ = false;
};

} // namespace engine
