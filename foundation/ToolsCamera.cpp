/*
 * Answers questions about one camera's view by projecting points into viewport coordinates,
 * testing or changing them there and, where needed, projecting back to world space. Start launches
 * LockAspect, which caches the camera and sets its aspect once the first frame ends; until then
 * queries look the component up on each call. They obtain the camera through QueryCamera, so a
 * missing one gives a warning and a neutral result instead of a null dereference. Moved points are
 * returned for the caller to apply; no transform is changed here.
 */
#include "foundation/ToolsCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "foundation/AppConfig.h"

#include <cmath>

void ToolsCamera::Start() {
    StartCoroutine(LockAspect());
}

engine::Routine ToolsCamera::LockAspect() {
    co_await engine::WaitForEndOfFrame();
    mCamera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = mCamera.Get()) {
        camera->SetAspect(aspect);
    }
}

engine::Camera* ToolsCamera::cameraThis() const {
    if (engine::Camera* camera = mCamera.Get()) {
        return camera;
    }
    // Reached before LockAspect has filled mCamera, or when the cached camera is gone. The result
    // is not stored, because this method is const.
    return GetComponent<engine::Camera>();
}

engine::Camera* ToolsCamera::QueryCamera() const {
    engine::Camera* camera = cameraThis();
    if (camera == nullptr) {
        AppConfig::LogWarning("ToolsCamera on " + name() + ": no camera");
    }
    return camera;
}

bool ToolsCamera::IsVisible(const engine::Transform* tran, float outline) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr || tran == nullptr) {
        return false;
    }
    const engine::Vector3 p = tran->position();
    const float depth = camera->WorldToViewportPoint(p).z;
    // The centre is taken at the object's own depth, so the pull toward it runs parallel to the
    // view plane and does not change the depth tested below.
    const engine::Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, depth});
    const engine::Vector3 toCentre = centre - p;
    engine::Vector3 offset = toCentre.normalized() * outline;
    // Stops the pull at the axis, since a large outline would otherwise carry the point out on the
    // far side. With the centre 1.5 away and an outline of 2, the offset becomes 1.5 and the point
    // lands on the centre.
    if (offset.magnitude() > toCentre.magnitude()) {
        offset = toCentre;
    }
    const engine::Vector3 v = camera->WorldToViewportPoint(p + offset);
    return v.z > 0.0f && v.z < camera->farClipPlane() && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

bool ToolsCamera::IsVisible1(const engine::Transform* tran, float outline) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr || tran == nullptr) {
        return false;
    }
    const engine::Transform* view = camera->transform();
    const float s = view->right().x >= 0.0f ? 1.0f : -1.0f;
    const engine::Vector3 p = tran->position();
    // With right (1, 0, 0), up (0, 1, 0), s = 1 and an outline of 0.5, the position (-3, 2, 0)
    // becomes (3, 2, 0) and then (2.5, 1.5, 0).
    const engine::Vector3 q =
        engine::Vector3(std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)) - (view->right() + view->up()) * s * outline;
    const engine::Vector3 v = camera->WorldToViewportPoint(q);
    // When the camera's right points to -x, a positive world x appears on the left of the view.
    // Flipping both coordinates lets the same upper-limit test serve both cases: 0.1 is then
    // tested as 0.9.
    const float x = s >= 0.0f ? v.x : 1.0f - v.x;
    const float y = s >= 0.0f ? v.y : 1.0f - v.y;
    constexpr float kMargin = 0.001f;
    return x + kMargin <= 1.0f && y + kMargin <= 1.0f && v.z > 0.0f && v.z < camera->farClipPlane();
}

ToolsCamera::Edge ToolsCamera::IsEdge(engine::Vector3 pos) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return Edge::None;
    }
    const engine::Vector3 v = camera->WorldToViewportPoint(pos);
    // The horizontal borders are tested first, so a point beyond a corner reports the side: (-0.1,
    // 1.2) gives Left, not Up.
    if (v.x <= 0.0f) {
        return Edge::Left;
    }
    if (v.x >= 1.0f) {
        return Edge::Right;
    }
    if (v.y <= 0.0f) {
        return Edge::Down;
    }
    if (v.y >= 1.0f) {
        return Edge::Up;
    }
    return Edge::None;
}

bool ToolsCamera::InViewport(engine::Vector3 pos) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 v = camera->WorldToViewportPoint(pos);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

engine::Vector3 ToolsCamera::MoveInViewport(engine::Vector3 current, engine::Vector3 direction, float speed,
                                            std::optional<engine::Vector4> edge) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return current;
    }
    const engine::Vector4 limits = edge.value_or(engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    const engine::Vector3 next = current + direction * speed * engine::Time::deltaTime();
    const engine::Vector3 v = camera->WorldToViewportPoint(next);
    // Only the border being moved toward is tested, so a point already outside the opposite one
    // can still come back. With the default limits a move right from viewport x -0.2 is taken,
    // while one that would reach 1.01 is refused and the point stays where it was, without being
    // clamped to the border.
    const bool taken = (direction == engine::Vector3::up() && v.y <= limits.x) ||
                       (direction == engine::Vector3::down() && v.y >= limits.y) ||
                       (direction == engine::Vector3::left() && v.x >= limits.z) ||
                       (direction == engine::Vector3::right() && v.x <= limits.w);
    return taken ? next : current;
}

engine::Vector2 ToolsCamera::MouseViewportPoint() const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return engine::Vector2::zero();
    }
    const engine::Vector3 v = camera->ScreenToViewportPoint(engine::Input::mousePosition());
    return {v.x, v.y};
}

engine::Vector3 ToolsCamera::WorldToView(engine::Vector3 world, std::optional<float> z) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return world;
    }
    engine::Vector3 v = camera->WorldToViewportPoint(world);
    if (z) {
        v.z = *z;
    }
    return v;
}

engine::Vector3 ToolsCamera::ViewToWorld(engine::Vector3 viewport, std::optional<float> farFromCamera) const {
    const engine::Camera* camera = QueryCamera();
    if (camera == nullptr) {
        return viewport;
    }
    if (farFromCamera) {
        viewport.z = *farFromCamera;
    }
    // The z passed here is the distance in front of the camera, so a caller that gives no
    // farFromCamera must supply a meaningful viewport.z.
    return camera->ViewportToWorldPoint(viewport);
}

engine::Vector3 ToolsCamera::WorldToViewToWorld(engine::Vector3 world, float farFromCamera) const {
    // The depth found by WorldToView is overwritten by farFromCamera; only the viewport x and y
    // survive the round trip.
    return ViewToWorld(WorldToView(world), farFromCamera);
}

engine::Vector3 ToolsCamera::WorldToCameraWorld(engine::Vector3 world, const ToolsCamera* cam,
                                                float farFromCamera) const {
    if (cam == nullptr) {
        AppConfig::LogWarning("ToolsCamera on " + name() + ": no camera to convert into");
        return world;
    }
    // Viewport x and y are relative to each camera's own view, which lets them carry over between
    // cameras with different positions or lenses.
    return cam->ViewToWorld(WorldToView(world), farFromCamera);
}
