#include "screens/GuidePointer.h"

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Bounds.h"
#include "scene_framework/VoScene.h"

#include <algorithm>

namespace {

// From the hand's centre to its fingertip, in world units (a 96-pixel hand drawn at 0.8).
constexpr float kFingertip = 0.3f;
// How far the fingertip reaches into the target past its edge, so the hand leaves most of it in sight.
constexpr float kReach = 0.2f;

} // namespace

engine::GameObject* GuidePointer::Target() const {
    engine::GameObject* target = findTarget ? findTarget() : nullptr;
    return target != nullptr && target->activeInHierarchy() ? target : nullptr;
}

void GuidePointer::Place() {
    engine::GameObject* handObject = hand.Get();
    engine::Camera* guideCamera = camera.Get();
    if (handObject == nullptr || guideCamera == nullptr) {
        return;
    }
    engine::GameObject* target = Target();
    engine::Camera* targetCamera = target != nullptr ? VoScene::FindCameraForObject(target) : nullptr;
    handObject->SetActive(targetCamera != nullptr);
    if (targetCamera == nullptr) {
        return;
    }
    // The point of the target's edge where the fingertip rests (its centre when it has no box), seen in the
    // guide's own view, which may differ from the target's scene camera.
    engine::Vector3 edge = target->transform()->position();
    if (const auto* box = target->GetComponent<engine::BoxCollider>()) {
        const engine::Bounds bounds = box->bounds();
        edge.y = fromAbove ? std::max(bounds.max().y - kReach, edge.y) : std::min(bounds.min().y + kReach, edge.y);
    }
    engine::Vector3 at = guideCamera->ScreenToWorldPoint(targetCamera->WorldToScreenPoint(edge));
    at.y += fromAbove ? kFingertip : -kFingertip;
    at.z = handObject->transform()->position().z;
    handObject->transform()->SetPosition(at);
}
