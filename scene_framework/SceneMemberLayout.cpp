/*
 * Builds the frame of a screen and fits things to its camera. BuildSceneMember adapts the camera
 * before it returns, so AnchorToSafeEdge and CoverCameraView, which work from the camera's view,
 * can be used on the result straight away. AdaptCamera is the shared fitting step, and
 * AddToolkitCamera runs it again. The helpers that take a camera return early when it is null.
 */
#include "scene_framework/SceneMemberLayout.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/ToolkitCamera.h"
#include "foundation/ToolAdaptiveBackdrop.h"
#include "foundation/ToolAdaptiveMainCamera.h"
#include "foundation/ToolSafeAreaAnchor.h"

void AdaptCamera(engine::Camera* camera) {
    if (camera == nullptr) {
        return;
    }
    auto* adapt = camera->gameObject()->GetComponent<ToolAdaptiveMainCamera>();
    // A second call finds the first call's component and just fits again. The height mode is set
    // only on a component added here, so one that was already on the camera keeps its own setting.
    if (adapt == nullptr) {
        adapt = camera->gameObject()->AddComponent<ToolAdaptiveMainCamera>();
        adapt->adapterHeight = true;
    }
    adapt->Adapt();
}

engine::ToolkitCamera* AddToolkitCamera(const SceneMember& member) {
    if (member.cam == nullptr) {
        return nullptr;
    }
    auto* toolkit = member.cam->gameObject()->GetComponent<engine::ToolkitCamera>();
    if (toolkit == nullptr) {
        toolkit = member.cam->gameObject()->AddComponent<engine::ToolkitCamera>();
    }
    // Runs even when the toolkit camera was already there, so the view is fitted again on each
    // call.
    AdaptCamera(member.cam);
    return toolkit;
}

void AnchorToSafeEdge(engine::GameObject* object, engine::Camera* camera, AdaptDir edge) {
    if (object == nullptr || camera == nullptr) {
        return;
    }
    // Measured from the design view's edge around the camera's view centre.
    const float fromCentre = object->transform()->position().y - camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}).y;
    auto* anchor = object->AddComponent<ToolSafeAreaAnchor>();
    anchor->camera = camera;
    anchor->edge = edge;
    // The inset is the distance to the design edge, with half the design height at 6.4: a bar 5.4
    // above the centre gives 6.4 - 5.4 = 1.0, and a row 5.4 below it gives -5.4 + 6.4 = 1.0.
    anchor->inset = edge == AdaptDir::Bottom ? fromCentre + engine::Camera::kDesignOrthographicSize
                                             : engine::Camera::kDesignOrthographicSize - fromCentre;
    anchor->UpdateAnchor();
}

void CoverCameraView(engine::GameObject* object, engine::Camera* camera) {
    if (object == nullptr || camera == nullptr) {
        return;
    }
    auto* backdrop = object->AddComponent<ToolAdaptiveBackdrop>();
    backdrop->camera = camera;
    backdrop->Fit();
}

SceneMember BuildSceneMember(const std::string& name, engine::Transform* root, int layer, float cameraDepth) {
    SceneMember built;
    built.member = engine::GameObject::Create(name, root);
    built.member->SetLayer(layer);

    engine::GameObject* camObject = engine::GameObject::Create("cam", built.member->transform());
    camObject->SetLayer(layer);
    camObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    built.cam = camObject->AddComponent<engine::Camera>();
    built.cam->SetDepth(cameraDepth);
    // Contents added later must be put on this same layer, or this camera leaves them out.
    built.cam->SetCullingMask(engine::Camera::LayerBit(layer));
    built.cam->SetClearFlags(engine::CameraClearFlags::Depth);
    AdaptCamera(built.cam);

    built.curtain = engine::GameObject::Create("curtain", built.member->transform());
    built.curtain->SetLayer(layer);
    built.curtain->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    // Sized to the camera's view whenever the manager turns it on.
    built.curtain->AddComponent<engine::BoxCollider>()->SetSize({0.0f, 0.0f, 0.0f});
    built.curtain->SetActive(false);
    return built;
}
