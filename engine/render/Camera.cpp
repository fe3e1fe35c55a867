/*
 * Converts points between world, camera, viewport and screen space, and picks and orders the
 * enabled cameras. Going out, a Projection snapshot takes a world point through camera axes and
 * viewport to pixels; coming back, the screen point becomes a viewport point, then a camera-space
 * point, then a world point or a ray. Both directions must apply the same aspect, view offset and
 * field of view, so a change to one formula needs its inverse changed too.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A perspective projection of a point at (or behind) the camera's plane has no finite viewport position; a tiny
// depth keeps the result finite and on the right side.
float SafeDepth(float z) {
    constexpr float kEpsilon = 1e-6f;
    // Keeps the sign, so a point just behind the camera stays on the mirrored side; an exact zero
    // counts as in front.
    if (std::fabs(z) < kEpsilon) {
        return z < 0.0f ? -kEpsilon : kEpsilon;
    }
    return z;
}

} // namespace

Camera* Camera::main() {
    // Depth plays no part here: with several marked cameras the first one found wins.
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->isMainCamera_ && c->isActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    // The sort must be stable, or cameras of equal depth would lose the order in which they were
    // found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

void Camera::OnEnable() {
    Graphics::EnsureRenderHook();
}

float Camera::aspect() const {
    // Zero or less means no aspect was set. The fallback needs only the pixel rectangle, which
    // never asks for the aspect, and an empty rectangle gives 1 instead of a division by zero.
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    Rect pr = pixelRect();
    return pr.height > 0.0f ? pr.width / pr.height : 1.0f;
}

Rect Camera::rect() const {
    // Clamps the edges, not the size, so a rectangle hanging off the screen is cut: x -0.25 with
    // width 1 becomes 0 to 0.75.
    float x0 = Mathf::Clamp01(rect_.xMin());
    float y0 = Mathf::Clamp01(rect_.yMin());
    float x1 = Mathf::Clamp01(rect_.xMax());
    float y1 = Mathf::Clamp01(rect_.yMax());
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Camera::pixelRect() const {
    Rect r = rect();
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

bool Camera::CullsLayer(int layer) const {
    if (layer < 0 || layer >= GameObject::kLayerCount) {
        return false;
    }
    // True means the layer's bit is set, so the camera does show it.
    return ((cullingMask_ >> layer) & 1u) != 0;
}

std::uint64_t Camera::LayerBit(int layer) {
    if (layer < 0 || layer >= GameObject::kLayerCount) {
        Log::Error("Camera.LayerBit: layer " + std::to_string(layer) + " is outside 0 to " +
                   std::to_string(GameObject::kLayerCount - 1) + "; nothing on it can be drawn");
        return 0;
    }
    // The one is widened to 64 bits before the shift, since a plain int could not hold the higher
    // layers' bits.
    return std::uint64_t{1} << layer;
}

Camera::Projection Camera::projection() const {
    const Transform* t = transform();
    Projection p;
    p.inverseRotation = Quaternion::Inverse(t->rotation());
    const Quaternion& q = p.inverseRotation;
    // An exact test, since a false value skips the rotation altogether; a nearly unturned camera
    // still gets the full multiplication.
    p.turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f;
    p.position = t->position();
    p.orthographic = orthographic_;
    p.orthographicSize = orthographicSize_;
    p.aspect = aspect();
    p.tanHalfFieldOfView = orthographic_ ? 0.0f : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    p.viewCenterOffset = viewCenterOffset_;
    p.pixelRect = pixelRect();
    return p;
}

Vector3 Camera::Projection::WorldToCamera(Vector3 world) const {
    return turned ? inverseRotation * (world - position) : world - position;
}

Vector3 Camera::Projection::WorldToViewport(Vector3 world) const {
    Vector3 p = WorldToCamera(world);
    float a = aspect;
    if (orthographic) {
        float h = orthographicSize;
        float w = h * a;
        // With size 6.4 and aspect 0.5625 the half width is 3.6, so a point 1.8 to the right of
        // the view's centre gives 0.5 + 1.8 / 7.2 = 0.75. A zero size puts every point at the
        // centre.
        float x = h != 0.0f ? 0.5f + (p.x - viewCenterOffset.x) / (2.0f * w) : 0.5f;
        float y = h != 0.0f ? 0.5f + (p.y - viewCenterOffset.y) / (2.0f * h) : 0.5f;
        return {x, y, p.z};
    }
    // Only the divisor is adjusted; the returned z stays the true depth, negative behind the
    // camera.
    float z = SafeDepth(p.z);
    return {0.5f + p.x / (2.0f * z * tanHalfFieldOfView * a), 0.5f + p.y / (2.0f * z * tanHalfFieldOfView), p.z};
}

Vector3 Camera::Projection::WorldToScreen(Vector3 world) const {
    const Vector3 viewport = WorldToViewport(world);
    const Rect& pr = pixelRect;
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
    const Transform* t = transform();
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::CameraToWorldPoint(Vector3 local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return projection().WorldToViewport(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float a = aspect();
    Vector3 local;
    if (orthographic_) {
        // Undoes the orthographic branch of WorldToViewport, adding back the offset that was
        // subtracted there.
        float h = orthographicSize_;
        float w = h * a;
        local = {(viewport.x - 0.5f) * 2.0f * w + viewCenterOffset_.x,
                 (viewport.y - 0.5f) * 2.0f * h + viewCenterOffset_.y, viewport.z};
    } else {
        // The view widens in proportion to z, so viewport.z must hold the wanted distance; at 0
        // every point falls on the camera's position.
        float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        local = {(viewport.x - 0.5f) * 2.0f * viewport.z * tanHalf * a,
                 (viewport.y - 0.5f) * 2.0f * viewport.z * tanHalf, viewport.z};
    }
    return CameraToWorldPoint(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect pr = pixelRect();
    // A point outside the view rectangle gives values below 0 or above 1, not clamped; an empty
    // rectangle gives 0.
    float x = pr.width > 0.0f ? (screen.x - pr.x) / pr.width : 0.0f;
    float y = pr.height > 0.0f ? (screen.y - pr.y) / pr.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect pr = pixelRect();
    return {pr.x + viewport.x * pr.width, pr.y + viewport.y * pr.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return projection().WorldToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) {
        return {onNear, transform()->forward()};
    }
    // The point at depth 1 minus the camera's position runs along the line of sight with a forward
    // part of 1, so its length exceeds 1 away from the view's centre.
    return {onNear, ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform()->position()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
