/*
 * Turns a box in an object's own space into a pixel rectangle for one camera, and climbs the
 * parents of a transform to find the box that applies to it.
 */
#include "engine/render/ClipBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

Rect ClipBox::ScreenRect(const Camera& camera) const {
    const Vector2 half = size_ * 0.5f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool first = true;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            // All four corners are projected, since under rotation or perspective any may be
            // outermost. Size (4, 2) about center (1, 0) gives x of -1 and 3, y of -1 and 1.
            const Vector3 local{center_.x + sx * half.x, center_.y + sy * half.y, 0.0f};
            const Vector3 p = camera.WorldToScreenPoint(transform()->TransformPoint(local));
            x0 = first ? p.x : std::min(x0, p.x);
            y0 = first ? p.y : std::min(y0, p.y);
            x1 = first ? p.x : std::max(x1, p.x);
            y1 = first ? p.y : std::max(y1, p.y);
            // The first corner seeds the bounds; starting from 0 would stretch them to the
            // screen's origin.
            first = false;
        }
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

const ClipBox* ClipBox::Above(const Transform* t) {
    for (; t != nullptr; t = t->parent()) {
        if (const ClipBox* box = t->gameObject()->GetComponent<ClipBox>(); box != nullptr && box->enabled()) {
            return box;
        }
    }
    return nullptr;
}

} // namespace engine
