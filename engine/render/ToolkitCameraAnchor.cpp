/*
 * Places an object from its toolkit camera's world rectangle: the anchor point gives a position on
 * that rectangle, and the offset is added in world units.
 */
#include "engine/render/ToolkitCameraAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ToolkitCamera* ToolkitCameraAnchor::anchorCamera() const {
    if (ToolkitCamera* set = camera_.Get()) {
        return set;
    }
    return GetComponentInParent<ToolkitCamera>();
}

void ToolkitCameraAnchor::UpdateAnchor() {
    const ToolkitCamera* camera = anchorCamera();
    if (camera == nullptr) {
        return;
    }
    const Rect e = camera->screenExtents();
    // The enum's order is a 3 x 3 grid read from the upper left, so its values must not be
    // rearranged. MiddleRight (5) gives column 2 and row 1: the right edge at half height.
    const int index = static_cast<int>(point_);
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    const float x = e.x + e.width * 0.5f * static_cast<float>(column);
    // World y grows upwards while rows count downwards, so row 0 takes the full height.
    const float y = e.y + e.height * (1.0f - 0.5f * static_cast<float>(row));
    const float unitsPerPixel = 1.0f / camera->pixelsPerUnit();
    Vector3 p = transform()->position();
    p.x = x + offset_.x * unitsPerPixel;
    p.y = y + offset_.y * unitsPerPixel;
    transform()->SetPosition(p);
}

} // namespace engine
