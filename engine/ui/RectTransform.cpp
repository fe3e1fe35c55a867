#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

} // namespace

bool RectTransform::CoversScreen() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas();
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform()->parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::ParentSpace(Rect* parentRect, Placement* parentPlacement) const {
    if (const RectTransform* parent = parentRectTransform()) {
        parent->RectAndPlacement(parentRect, parentPlacement);
        return;
    }
    *parentRect = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    *parentPlacement = Placement{};
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRectTransform()) {
        return parent->rect();
    }
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 at{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                     anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parentRect.x + parentRect.width * at.x, parentRect.y + parentRect.height * at.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local = transform()->localPosition();
    return anchoredPosition_ + (local - writtenLocal_);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    Rect parentRect;
    Placement parentPlacement;
    ParentSpace(&parentRect, &parentPlacement);
    // The transform keeps the pivot's place in the parent's units, so code that reads it sees a sensible value.
    const Vector2 local = AnchorReference(parentRect) + position;
    const float z = transform()->localPosition().z;
    transform()->SetLocalPosition({local.x, local.y, z});
    writtenLocal_ = local;
}

Rect RectTransform::rect() const {
    const bool coversScreen = CoversScreen();
    return RectIn(coversScreen, coversScreen ? Rect() : ParentRect());
}

Rect RectTransform::RectIn(bool coversScreen, const Rect& parentRect) const {
    Vector2 size;
    if (coversScreen) {
        const float s = GetComponent<Canvas>()->scaleFactor();
        size = {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    } else {
        size = {(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

RectTransform::Placement RectTransform::placement() const {
    Rect r;
    Placement p;
    RectAndPlacement(&r, &p);
    return p;
}

void RectTransform::RectAndPlacement(Rect* rect, Placement* placement) const {
    if (CoversScreen()) {
        *rect = RectIn(true, Rect());
        const float s = GetComponent<Canvas>()->scaleFactor();
        *placement = {{pivot_.x * static_cast<float>(Screen::width()), pivot_.y * static_cast<float>(Screen::height())},
                      {s, s}};
        return;
    }
    Rect parentRect;
    Placement parent;
    ParentSpace(&parentRect, &parent);
    *rect = RectIn(false, parentRect);
    const Vector2 at = AnchorReference(parentRect) + anchoredPosition();
    const Vector3 scale = transform()->localScale();
    *placement = {parent.origin + Vector2::Scale(parent.scale, at), Vector2::Scale(parent.scale, {scale.x, scale.y})};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    const Placement p = placement();
    return p.origin + Vector2::Scale(p.scale, local);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Placement p = placement();
    const Vector2 d = screen - p.origin;
    return {p.scale.x != 0.0f ? d.x / p.scale.x : 0.0f, p.scale.y != 0.0f ? d.y / p.scale.y : 0.0f};
}

Rect RectTransform::screenRect() const {
    const Rect r = rect();
    const Vector2 a = LocalToScreen(r.min());
    const Vector2 b = LocalToScreen(r.max());
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    Set(anchorMin_, axis, anchor);
    Set(anchorMax_, axis, anchor);
    Set(sizeDelta_, axis, size);
    Vector2 position = anchoredPosition();
    const float p = Get(pivot_, axis);
    Set(position, axis, far ? -inset - size * (1.0f - p) : inset + size * p);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    Rect parentRect;
    Placement parentPlacement;
    ParentSpace(&parentRect, &parentPlacement);
    const float parentSize = a == 0 ? parentRect.width : parentRect.height;
    Set(sizeDelta_, a, size - parentSize * (Get(anchorMax_, a) - Get(anchorMin_, a)));
}

} // namespace engine
