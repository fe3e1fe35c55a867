#include "scene_framework/SceneMemberLayout.h"

#include "engine/input/BoxCollider.h"

SceneMember BuildSceneMember(const std::string& name, engine::Transform* root, int layer, float cameraDepth) {
    SceneMember built;
    built.member = engine::GameObject::Create(name, root);
    built.member->SetLayer(layer);

    engine::GameObject* camObject = engine::GameObject::Create("cam", built.member->transform());
    camObject->SetLayer(layer);
    camObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    built.cam = camObject->AddComponent<engine::Camera>();
    built.cam->SetDepth(cameraDepth);
    built.cam->SetCullingMask(engine::Camera::LayerBit(layer));
    built.cam->SetClearFlags(engine::CameraClearFlags::Depth);

    built.curtain = engine::GameObject::Create("curtain", built.member->transform());
    built.curtain->SetLayer(layer);
    built.curtain->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    // Sized to the camera's view whenever the manager turns it on.
    built.curtain->AddComponent<engine::BoxCollider>()->SetSize({0.0f, 0.0f, 0.0f});
    built.curtain->SetActive(false);
    return built;
}
