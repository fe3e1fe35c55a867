#pragma once
// The tutorial overlay, built in code: its own camera over the board, the dark curtain, the mascot's speech popup,
// the clock hole, the "tap to continue" line, the tile holes with a pointing hand, and the four booster copies with
// their glows and bursts, all wired into a VoTutorialManager.
//
// Tree under `parent` (all on `layer`, which only the tutorial camera draws), every part hidden until a step shows:
//     "Tutorial" (VoTutorialManager)
//         "tutorialCam"   camera at z -10 with the given depth: above the board's camera, below the popups'
//         "curtain"       z 5: the dark cover, a full-screen tap box (TutorialCurtain), cut into "curtainPiece"s
//                         around the tiles a step points at
//         "mask0".."mask4"  tile holes (z 1 once placed): a bright frame, a hand, a tap box the size of a tile
//         "timerMask"     the hole over the play screen's clock
//         "popup"         z -1: the speech bubble with the mascot "pemmo" and the line "msg"
//         "tapToContinue"
//         "items"/"item0".."item3"  the booster copies (hint, bomb, shuffle, timer) over the play overlay's buttons,
//                         each with its "lure" glow and "select" burst
// The popup's sound "popup_tutorial" and the boosters' sounds are played by the manager.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

#include <array>

class VoTutorialManager;

struct TutorialLayout {
    // The booster buttons of the play overlay in the order hint, bomb, shuffle, timer: where they sit in the
    // design camera's world (720 x 1280 at 100 pixels per unit, origin at the centre), and their size in pixels.
    // The tutorial's copies lie exactly over them.
    static constexpr float kBoosterButtonSize = 120.0f;
    static constexpr std::array<engine::Vector3, 4> kBoosterButtonPositions{{
        {-2.4f, -4.75f, 0.0f},
        {-0.8f, -4.75f, 0.0f},
        {0.8f, -4.75f, 0.0f},
        {2.4f, -4.75f, 0.0f},
    }};
    static constexpr int kMaskCount = 5;
    // A tile hole's tap box, in tutorial-camera units: a tile (1.5 x 2.08 board units) at a middle board scale.
    static constexpr float kMaskWidth = 1.1f;
    static constexpr float kMaskHeight = 1.5f;
};

// Builds the overlay under `parent`. The camera's depth must lie above the board camera's and the play overlay's
// and below VoScene::PopupBaseDepth(), so popups cover it and its taps come before the board's.
VoTutorialManager* BuildTutorialOverlay(engine::Transform* parent, int layer, float cameraDepth);
