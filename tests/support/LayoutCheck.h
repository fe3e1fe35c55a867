#pragma once
// The layout check of a running game: whether what is shown now fits the screen the game sees (engine::Screen, its
// size and safe area). Of its own accord it looks at everything live:
// - every enabled box collider on an active object that a camera hit-tests, and every canvas button, that reaches
//   into the screen lies inside the safe area; a full-screen tap catcher (one that spans the safe area) covers the
//   whole screen instead;
// and, for the pieces of the screen it is told about:
// - every enabled sprite, text, mesh and canvas graphic of a piece shown whole (a top bar, a bottom row, a popup's
//   panel, a toast) lies inside the screen;
// - each backdrop has a sprite over each of the screen's four corners;
// - every tile view of the board lies inside the screen.
// World objects are measured through the camera that draws them (the enabled one of highest depth whose mask has
// their layer), to half a pixel.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {
class GameObject;
}

namespace layout_check {

struct ScreenPieces {
    // Named in the faults.
    std::string name;
    // Shown whole, with everything under them.
    std::vector<engine::GameObject*> whole;
    // Each with its pieces under it.
    std::vector<engine::GameObject*> backdrops;
    // The tile views under it; none: no board.
    engine::GameObject* board = nullptr;
};

// One line per fault, naming the screen, the object's path and where it lies in screen pixels; empty when it fits.
std::vector<std::string> Check(const ScreenPieces& shown);

// Whether a board stays clear of the controls drawn over it: one line per tile view under `board` whose drawn
// rectangle (all its shown sprites and texts, on the screen) meets the drawn rectangle of one of `controls` (each
// taken whole, with everything shown under it) or leaves the screen; empty when every tile is clear. `name` is named
// in the faults.
// The screen rectangle around everything shown under each object (through the camera that draws each renderer); none
// for an object of which nothing is drawn.
std::vector<std::optional<engine::Rect>> DrawnRects(const std::vector<engine::GameObject*>& objects);

std::vector<std::string> BoardClearOfControls(const std::string& name, const engine::GameObject* board,
                                              const std::vector<engine::GameObject*>& controls);

} // namespace layout_check
