#pragma once
// Clips what the renderers below this object draw to its box (a scroll list's window): the box is a rectangle in
// the object's own space, seen through each camera that draws them, and what lies outside it is cut off. The
// nearest enabled box above a renderer is the one that clips it. Taps are not affected; what keeps them off what
// is cut away is the list's own business.
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Transform;

class ClipBox : public Behaviour {
public:
    ClipBox() = default;
    ClipBox(const ClipBox&) = default;

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 center() const { return center_; }
    void SetCenter(Vector2 center) { center_ = center; }

    // The box's corners on the camera's screen, in pixels: the smallest rectangle around them.
    Rect ScreenRect(const Camera& camera) const;
    // The nearest enabled box on `t` or above it; null when none.
    static const ClipBox* Above(const Transform* t);

private:
    Vector2 size_;
    Vector2 center_;
};

} // namespace engine
