#pragma once
// What a canvas widget learns about the pointer that reached it: which pointer and button, where it is now, where
// it went down and how far it moved since the last event, in screen pixels (origin bottom-left, y up).
#include "engine/core/Vector2.h"
#include "engine/input/PointerEvent.h"

namespace engine {

struct PointerEventData {
    PointerSource source = PointerSource::Mouse;
    // Mouse: the button; touch: the finger id.
    int pointerId = 0;
    // The mouse button (0 primary, 1 secondary, 2 middle, ...); 0 for a finger.
    int button = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
};

} // namespace engine
