#pragma once
// Turns the window's SDL events into the application's life and input:
// - minimised or hidden: application pause(true); restored, shown or maximised again: pause(false); losing the
//   focus alone changes nothing;
// - closing the window (or the system's quit): the application pause, then the quit hooks, and closing() turns
//   true so the run loop ends;
// - mouse buttons and moves, fingers and keys go to Input, in screen points (origin bottom-left). Mouse events
//   that SDL makes up from a finger are dropped, so a tap arrives once;
// - exposed, resized, shown, restored or maximised, or the renderer's targets lost: the next frame is presented
//   even when its picture is unchanged (Graphics::RequestPresent).
#include "engine/core/Vector2.h"

#include <SDL_events.h>

#include <functional>

namespace engine {

class WindowEventHandler {
public:
    // Maps a finger's place (0..1 across the window, from its top-left corner) to a point of the renderer's
    // logical screen (pixels from the top-left). Unset: the Screen's size times the fraction, as when the screen
    // fills the window.
    using FingerMapper = std::function<Vector2(float x, float y)>;

    WindowEventHandler() = default;
    explicit WindowEventHandler(FingerMapper mapper) : mapper_(std::move(mapper)) {}

    void Handle(const SDL_Event& event);
    bool closing() const { return closing_; }

private:
    void Close();
    Vector2 FromTopDown(float x, float y) const;

    FingerMapper mapper_;
    bool closing_ = false;
};

} // namespace engine
