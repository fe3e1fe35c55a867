#pragma once
// Queries and conversions between world space and the viewport of the camera on this object. On its own it only
// locks the camera's aspect to the recorded `aspect` (0: the aspect of the camera's view rectangle), at the end of
// its first frame.
//
// Viewport coordinates are the engine's: (0, 0) lower-left and (1, 1) upper-right of the camera's view rectangle,
// z the distance in front of the camera. The queries use the camera found at start, or the one on this object
// before that; without any camera they answer neutrally (not visible, None, the point unchanged) with a warning.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Camera.h"

#include <optional>

class ToolsCamera : public engine::Behaviour {
public:
    enum class Edge { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    ToolsCamera() = default;
    ToolsCamera(const ToolsCamera&) = default;

    engine::Camera* cameraThis() const;

    // Whether the transform's position, moved up to `outline` toward the view's axis at its depth, lies in the
    // view (0 <= x, y <= 1) and between the camera and its far plane. An object overlapping an edge by up to
    // `outline` still counts.
    bool IsVisible(const engine::Transform* tran, float outline) const;
    // The upper and right borders only, with a margin of 0.001: the position made positive on every axis, pulled
    // in by `outline` along the camera's right and up (mirrored when the camera's right points to -x).
    bool IsVisible1(const engine::Transform* tran, float outline) const;
    // Left when the viewport x <= 0, else Right when >= 1, else Down when y <= 0, else Up when >= 1, else None.
    Edge IsEdge(engine::Vector3 pos) const;
    // Borders included; depth not tested.
    bool InViewport(engine::Vector3 pos) const;
    // One frame's move of `current` by direction x speed x the frame time, taken only for exactly up, down, left
    // or right while the next point's viewport position stays within `edge`: up while y <= edge.x, down while
    // y >= edge.y, left while x >= edge.z, right while x <= edge.w. Otherwise (a diagonal direction too) `current`.
    engine::Vector3 MoveInViewport(engine::Vector3 current, engine::Vector3 direction, float speed,
                                   std::optional<engine::Vector4> edge = std::nullopt) const;
    // The pointer's position in viewport coordinates.
    engine::Vector2 MouseViewportPoint() const;
    // The viewport point of a world point; with `z` its depth replaced by `z`.
    engine::Vector3 WorldToView(engine::Vector3 world, std::optional<float> z = std::nullopt) const;
    // The world point of a viewport point; with `farFromCamera` its depth replaced first.
    engine::Vector3 ViewToWorld(engine::Vector3 viewport, std::optional<float> farFromCamera = std::nullopt) const;
    // The world point at `farFromCamera` on the same viewport position.
    engine::Vector3 WorldToViewToWorld(engine::Vector3 world, float farFromCamera) const;
    // The point's viewport position in this camera, as a world point of `cam`'s camera at `farFromCamera`.
    engine::Vector3 WorldToCameraWorld(engine::Vector3 world, const ToolsCamera* cam, float farFromCamera) const;
    // Shaking is not used by the game's cameras.
    void ShakePosition(float /*duration*/) {}

    // Kept with the scene.
    bool showArea = true;
    float aspect = 0.0f;

protected:
    void Start() override;

private:
    engine::Routine LockAspect();
    // The camera, or null with a warning.
    engine::Camera* QueryCamera() const;

    engine::Ref<engine::Camera> mCamera;
};
