#pragma once
// One pointer event as the app's event pump (or a test) feeds it: a mouse button or a finger going down,
// moving, going up or being cancelled, at a point in screen pixels (origin at the bottom-left corner, y up).
#include "engine/core/Vector2.h"

namespace engine {

enum class PointerSource { Mouse, Touch };

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    // The mouse buttons (0 primary, 1 secondary, 2 middle, 3 and 4 the side buttons) and
    // a move of the mouse with or without buttons held (id kMouseMove).
    static constexpr int kMouseMove = -1;
    static constexpr int kMouseButtonCount = 5;

    PointerSource source = PointerSource::Mouse;
    // Mouse: the button, or kMouseMove. Touch: the finger id.
    int id = 0;
    Vector2 position;
    PointerPhase phase = PointerPhase::Down;
};

} // namespace engine
