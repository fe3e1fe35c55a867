#pragma once
// The play screen "PlayScene", built in code and wired into a VoPlaySceneHandler.
//
// Tree under `gameSceneRoot` (on `layer` unless said otherwise):
//     "PlayScene" (VoPlaySceneHandler)
//         "cam", "curtain"      the member's camera (also the board's camera) and input curtain
//         backdrop              the themed backdrop, tinted for the pack at each level start
//         "BoardView"           the board and its HUD, with `overlay` as its booster overlay
//         "Tutorial"            the lesson overlay, on `tutorialLayer` with its own camera at depth 1.5
//         "pauseButton"         "icon_pause" at the top right, under the HUD; a tap calls OnClickPause
// The board keeps its tiles clear of its HUD, the pause button and the overlay's booster row.
// The mascot view is added by `buildTobbin` on the board's mascot object (the mascot's view lives above this
// folder, so the caller passes its builder); without one the board keeps its bare animator.
#include "engine/core/GameObject.h"

#include <functional>

namespace engine {
class Transform;
}
class VoPlayOverlayHandler;
class VoPlaySceneHandler;

// The pause button's place in the design camera's world (720 x 1280 at 100 pixels per unit) and its size. On other
// screen shapes it keeps that distance below the top of the safe area.
inline constexpr float kPauseButtonX = 2.95f;
inline constexpr float kPauseButtonY = 4.25f;
inline constexpr float kPauseButtonSize = 90.0f;
inline constexpr float kPlaySceneTutorialCameraDepth = 1.5f;

VoPlaySceneHandler* BuildPlaySceneScreen(engine::Transform* gameSceneRoot, int layer, int tutorialLayer,
                                         VoPlayOverlayHandler* overlay,
                                         std::function<void(engine::GameObject*)> buildTobbin = {});
