#pragma once
// The frame every scene, popup and overlay member needs: the member object under its root, its "cam" child (an
// orthographic design camera at z -10 that draws only the member's layer and keeps what is drawn below it) and its
// "curtain" child (a box collider on that layer at z -1, in front of the contents, which the manager sizes to the
// camera's view and switches). Screens built in code start from it and add their handler and contents.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>

struct SceneMember {
    engine::GameObject* member = nullptr;
    engine::Camera* cam = nullptr;
    engine::GameObject* curtain = nullptr;
};

SceneMember BuildSceneMember(const std::string& name, engine::Transform* root, int layer, float cameraDepth = 0.0f);
