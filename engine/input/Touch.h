#pragma once
// A finger on the screen as Input reports it for the current frame.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    // Screen pixels, origin at the bottom-left corner.
    Vector2 position;
    // The last thing the finger did this frame; Stationary when it sent nothing. A finger that went down and up
    // in one frame reads as Ended.
    TouchPhase phase = TouchPhase::Stationary;
};

} // namespace engine
