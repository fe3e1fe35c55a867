#pragma once
// The canvas UI's placement of an object, beside its Transform: a rectangle laid out in its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle, min and max) mark a reference box in the parent; `sizeDelta` is
// how much larger than that box the rectangle is, and `anchoredPosition` is where the pivot (a fraction of the
// rectangle from its lower-left corner) sits relative to the anchors' reference point (the point between the
// anchors at the pivot's fractions). All values are canvas units: screen pixels divided by the canvas's scale
// factor. Equal anchors keep a fixed size; anchors at 0 and 1 stretch with the parent.
//
// The object of a root canvas covers the screen whatever its own values. An object without a parent rectangle
// is laid out in the screen's pixels. The transform's local scale (x, y) scales the rectangle and its children
// about the pivot; rotation is not used by the canvas. Moving the transform's local position (a tween) moves the
// anchored position by as much.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Where the rectangle is on the screen: the screen pixel of its pivot, and pixels per canvas unit on each axis.
    struct Placement {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
    };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    // The rectangle in its own canvas units, relative to its pivot (x = -pivot.x * width).
    Rect rect() const;
    // The parent's rectangle (or the screen's), in which this one is laid out.
    RectTransform* parentRectTransform() const;

    // Anchors both to one edge of the parent, at `inset` from it, `size` long along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Makes the rectangle `size` long on that axis with its present anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Placement placement() const;
    // A point of the rectangle's local space (canvas units from the pivot) in screen pixels, and back.
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    // The rectangle in screen pixels (origin bottom-left).
    Rect screenRect() const;

private:
    // The parent rectangle in its local units, and its placement; the screen when there is no parent rectangle.
    void ParentSpace(Rect* parentRect, Placement* parentPlacement) const;
    // The parent's rectangle alone (the screen's for none).
    Rect ParentRect() const;
    // Its rectangle within a parent's rectangle, or covering the screen.
    Rect RectIn(bool coversScreen, const Rect& parentRect) const;
    // Its rectangle and its placement together: each asks its parent once, so a deep tree costs its depth, not
    // twice the calls for every level.
    void RectAndPlacement(Rect* rect, Placement* placement) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    bool CoversScreen() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    // The transform's local position when the anchored position was last set: moves since then add to it.
    Vector2 writtenLocal_;
};

} // namespace engine
