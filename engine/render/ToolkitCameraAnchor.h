#pragma once
// Keeps its object at an anchor point of a toolkit camera's view (a corner, an edge's middle or the centre),
// shifted by an offset in design (native) pixels. The camera is the one set, else the first toolkit camera up the
// hierarchy. Placed when it starts and after every late update; world z stays.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/ToolkitCamera.h"

namespace engine {

enum class ToolkitAnchorPoint {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class ToolkitCameraAnchor : public Behaviour {
public:
    ToolkitCameraAnchor() = default;
    ToolkitCameraAnchor(const ToolkitCameraAnchor&) = default;

    ToolkitCamera* anchorCamera() const;
    void SetAnchorCamera(ToolkitCamera* camera) { camera_ = camera; }
    ToolkitAnchorPoint anchorPoint() const { return point_; }
    void SetAnchorPoint(ToolkitAnchorPoint point) { point_ = point; }
    // Design pixels, x right, y up.
    Vector2 anchorOffsetPixels() const { return offset_; }
    void SetAnchorOffsetPixels(Vector2 offset) { offset_ = offset; }

    // Moves the object to its place now; nothing without a camera.
    void UpdateAnchor();

protected:
    void Start() override { UpdateAnchor(); }
    void LateUpdate() override { UpdateAnchor(); }

private:
    Ref<ToolkitCamera> camera_;
    ToolkitAnchorPoint point_ = ToolkitAnchorPoint::MiddleCenter;
    Vector2 offset_;
};

} // namespace engine
