#include "engine/ui/ScrollRect.h"

#include "engine/core/Mathf.h"

namespace engine {

namespace {

float Lo(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Hi(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}

// How far the content must move on one axis to keep to the viewport's edges.
float ClampOffset(float contentLo, float contentHi, float viewLo, float viewHi) {
    if (contentHi - contentLo >= viewHi - viewLo) {
        if (contentLo > viewLo) {
            return viewLo - contentLo;
        }
        if (contentHi < viewHi) {
            return viewHi - contentHi;
        }
        return 0.0f;
    }
    if (contentLo < viewLo) {
        return viewLo - contentLo;
    }
    if (contentHi > viewHi) {
        return viewHi - contentHi;
    }
    return 0.0f;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = viewport_.Get();
    return v != nullptr ? v : GetComponent<RectTransform>();
}

float ScrollRect::Normalized(int axis) const {
    const RectTransform* c = content_.Get();
    if (c == nullptr) {
        return 0.0f;
    }
    const Rect content = c->screenRect();
    const Rect view = viewport()->screenRect();
    const float hidden = (Hi(content, axis) - Lo(content, axis)) - (Hi(view, axis) - Lo(view, axis));
    if (hidden <= 0.0f) {
        return Lo(view, axis) > Lo(content, axis) ? 1.0f : 0.0f;
    }
    return Mathf::Clamp01((Lo(view, axis) - Lo(content, axis)) / hidden);
}

void ScrollRect::SetNormalized(int axis, float value) {
    const RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Rect content = c->screenRect();
    const Rect view = viewport()->screenRect();
    const float hidden = (Hi(content, axis) - Lo(content, axis)) - (Hi(view, axis) - Lo(view, axis));
    if (hidden <= 0.0f) {
        return;
    }
    const float target = Lo(view, axis) - Mathf::Clamp01(value) * hidden;
    const float d = target - Lo(content, axis);
    MoveContent(axis == 0 ? Vector2(d, 0.0f) : Vector2(0.0f, d));
}

void ScrollRect::MoveContent(Vector2 pixels) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Vector2 before = c->anchoredPosition();
    const RectTransform* parent = c->parentRectTransform();
    const Vector2 scale = parent != nullptr ? parent->placement().scale : Vector2(1.0f, 1.0f);
    auto toUnits = [&scale](Vector2 px) {
        return Vector2(scale.x != 0.0f ? px.x / scale.x : 0.0f, scale.y != 0.0f ? px.y / scale.y : 0.0f);
    };
    if (!horizontal_) {
        pixels.x = 0.0f;
    }
    if (!vertical_) {
        pixels.y = 0.0f;
    }
    c->SetAnchoredPosition(c->anchoredPosition() + toUnits(pixels));
    const Rect content = c->screenRect();
    const Rect view = viewport()->screenRect();
    Vector2 fix{horizontal_ ? ClampOffset(content.xMin(), content.xMax(), view.xMin(), view.xMax()) : 0.0f,
                vertical_ ? ClampOffset(content.yMin(), content.yMax(), view.yMin(), view.yMax()) : 0.0f};
    if (fix.x != 0.0f || fix.y != 0.0f) {
        c->SetAnchoredPosition(c->anchoredPosition() + toUnits(fix));
    }
    if (c->anchoredPosition() != before) {
        onValueChanged.Raise(normalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (data.button == 0) {
        dragging_ = true;
    }
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (dragging_ && isActiveAndEnabled()) {
        MoveContent(data.delta);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (data.button == 0) {
        dragging_ = false;
    }
}

} // namespace engine
