/*
 * Enlarges an object by the ratio of its camera's view to the design view. LateUpdate finds a
 * camera if none is set and then calls Fit, which also runs on enabling. Fit records the starting
 * sizes once and computes every later size from them, so repeated calls give the same result for
 * the same view.
 */
#include "foundation/ToolAdaptiveBackdrop.h"

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <vector>

namespace {

engine::Sprite* SizedSprite(const engine::GameObject* object) {
    engine::Sprite* sprite = object->GetComponent<engine::Sprite>();
    if (sprite != nullptr &&
        (sprite->mode() == engine::SpriteMode::Sliced || sprite->mode() == engine::SpriteMode::Tiled)) {
        return sprite;
    }
    return nullptr;
}

} // namespace

void ToolAdaptiveBackdrop::LateUpdate() {
    // Looked for only once the frame runs: while the layout builds, the object is not yet on its final layer.
    if (!camera) {
        const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
        // The search runs from the back of the list, so the last listed camera that draws the
        // layer wins.
        const auto drawing = std::find_if(cameras.rbegin(), cameras.rend(), [this](const engine::Camera* c) {
            return c->CullsLayer(gameObject()->layer());
        });
        if (drawing != cameras.rend()) {
            camera = *drawing;
        }
    }
    Fit();
}

void ToolAdaptiveBackdrop::Fit() {
    const engine::Camera* view = camera.Get();
    if (view == nullptr) {
        return;
    }
    engine::Sprite* sprite = SizedSprite(gameObject());
    engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    // Recorded once because Fit runs every frame: scaling the current size by 1.5 each time would
    // give 1.5, 2.25, 3.375 and so on. A sprite or collider has to be present by this first fit,
    // since a missing one is recorded as zero size.
    if (!recorded_) {
        recorded_ = true;
        startDimensions_ = sprite != nullptr ? sprite->dimensions() : engine::Vector2::zero();
        startColliderSize_ = box != nullptr ? box->size() : engine::Vector3::zero();
        startScale_ = transform()->localScale();
    }
    constexpr float kDesignWidth = static_cast<float>(engine::Screen::kDesignWidth) / engine::Camera::kPixelsPerUnit;
    constexpr float kDesignHeight = 2.0f * engine::Camera::kDesignOrthographicSize;
    const float viewHeight = 2.0f * view->orthographicSize();
    const float viewWidth = viewHeight * view->aspect();
    // With a view 9.6 wide and 12.8 high, rx is 9.6 / 7.2 = 1.33 and ry is 1. The floor of 1 keeps
    // a smaller view from shrinking the object.
    const float rx = std::max(1.0f, viewWidth / kDesignWidth);
    const float ry = std::max(1.0f, viewHeight / kDesignHeight);

    if (sprite != nullptr) {
        sprite->SetDimensions({startDimensions_.x * rx, startDimensions_.y * ry});
        if (box != nullptr) {
            box->SetSize({startColliderSize_.x * rx, startColliderSize_.y * ry, startColliderSize_.z});
        }
        return;
    }
    // One ratio for both axes avoids distortion; in the 9.6 x 12.8 view both axes grow by 1.33,
    // and the height overshoots the view.
    const float r = std::max(rx, ry);
    transform()->SetLocalScale({startScale_.x * r, startScale_.y * r, startScale_.z});
}
