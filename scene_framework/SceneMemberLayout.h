#pragma once
// The frame every scene, popup and overlay member needs: the member object under its root, its "cam" child (an
// orthographic design camera at z -10 that draws only the member's layer and keeps what is drawn below it) and its
// "curtain" child (a box collider on that layer at z -1, in front of the contents, which the manager sizes to the
// camera's view and switches). Screens built in code start from it and add their handler and contents.
//
// The camera fits the screen's shape (ToolAdaptiveMainCamera, height kept): the design's 7.2 units of width on
// screens narrower than 720 x 1280, its 12.8 units of height on wider ones. It is sized as it is built, so
// everything laid out against its view (anchored bars, backdrops, the board's fit) sees the final view from the
// first frame the member shows.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/ToolScreenAdapt.h"

#include <string>

namespace engine {
class ToolkitCamera;
}

struct SceneMember {
    engine::GameObject* member = nullptr;
    engine::Camera* cam = nullptr;
    engine::GameObject* curtain = nullptr;
};

SceneMember BuildSceneMember(const std::string& name, engine::Transform* root, int layer, float cameraDepth = 0.0f);

// Puts the screen adaptation on a camera built elsewhere (the tutorial's, the pages', the loading scene's) and sizes
// it now. Again on the same camera (after a sprite toolkit camera has been added to it) it sizes it again.
void AdaptCamera(engine::Camera* camera);

// The sprite toolkit camera on the member's camera (added when missing), set to show the member camera's adapted
// view.
engine::ToolkitCamera* AddToolkitCamera(const SceneMember& member);

// Keeps a top bar's or bottom row's `object` at that edge of `camera`'s view, inside the safe area, as far from the
// safe edge as the design puts it from the design screen's edge (its world y as built, against half the design
// height). On the design screen without bands it stays where it is.
void AnchorToSafeEdge(engine::GameObject* object, engine::Camera* camera, AdaptDir edge);

// Makes `object`, a backdrop, dimmer or full-screen tap catcher centred on `camera`'s view, cover that whole view
// (ToolAdaptiveBackdrop).
void CoverCameraView(engine::GameObject* object, engine::Camera* camera);
