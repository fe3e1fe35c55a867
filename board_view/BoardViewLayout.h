#pragma once
// The play screen's board: the objects of the board view and its HUD, built in code and wired into a
// VoUIController.
//
// Tree under `parent` (all on the parent's layer):
//     "BoardView" (VoUIController)
//         "boardHolder" (local z kBoardDepth: keeps every tile, flight and score text in front of the camera and
//                        behind the screen's curtain, so an open popup takes the taps)
//             "boardRoot"            scaled and centred at each set-up
//                 "board"            the tile views and the match particles, at boardRoot's origin
//             "bombEffect", "timerEffect"   particle systems over the board
//         "blocker", "tutorialBlocker"      full-screen box colliders in front of the tiles, hidden
//         "hud" (top of the screen; a control the board keeps its tiles clear of)
//             "missionRoot"          the pooled mission cells
//             "timeMissionRoot"      the fixed time-mission cell (hidden)
//             "scoreProgress", "comboTimer", "scorePlate" (behind) and "scoreText"
//         "tobbinRoot" (hidden) / "tobbin" (Animator)
// The board camera is `options.camera` (normally the play screen's "cam") or, without one, a camera "boardCam"
// made under `parent`; a ToolkitCamera on it sizes it to the 720 x 1280 design at 100 pixels per unit, fitted to the
// screen's shape as every screen's camera is (the design's width kept on narrower screens), and the HUD keeps to the
// top of that view inside the safe area.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class VoUIController;

struct BoardViewOptions {
    // The camera that draws and hit-tests the board (it must see the parent's layer); null: one is made.
    engine::Camera* camera = nullptr;
    // Called with the mascot's animator object once it is built, so the screen can add its ITobbinView there.
    std::function<void(engine::GameObject* tobbinObject)> onTobbinBuilt;
};

// Local z of the board's holder under the board view: the tiles (z about -20 to +10 on the board, flights at -30)
// stay in front of a camera at -10 and behind a curtain at -1.
inline constexpr float kBoardDepth = 40.0f;

// Puts the object and all its descendants on that layer (pooled items come on their template's layer, and the
// board camera draws and hit-tests only its own).
void SetLayerRecursively(engine::GameObject* object, int layer);

// Builds the board view under `parent` and registers the pool templates it takes (tile views, effects, score
// boxes, mission cells). Null when `parent` is null.
VoUIController* BuildBoardView(engine::Transform* parent, const BoardViewOptions& options = {});
