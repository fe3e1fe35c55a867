#pragma once
// A screen-space canvas: the root of a tree of rect transforms whose graphics are drawn in hierarchy order (later
// siblings on top) and take the pointers that land on them.
//
// Each root canvas has one place in the stack that drawing and tap routing share (CanvasSystem.h): its stack
// depth puts it among the cameras, over every camera of a lower depth and under every camera of that depth or
// more; by default it lies over every camera. Canvases of one place draw by ascending sort order (equal orders in
// scene order). A canvas below another one is part of its root canvas's tree and laid out in it; one that
// overrides sorting takes a place of its own in the stack, with its own stack depth and sort order, and its tree
// is left out of the canvas above it.
//
// The page framework's three layers (normal, fixed, popup) are three stretched sibling rectangles under one
// root canvas, created in that order, so each later layer draws over and takes taps before the earlier ones.
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace engine {

class Canvas : public Behaviour {
public:
    using RequiredComponents = Requires<RectTransform>;

    Canvas() = default;
    Canvas(const Canvas&) = default;

    // The stack depth of a canvas over every camera (the default).
    static constexpr float kOverEveryCamera = std::numeric_limits<float>::infinity();

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float stackDepth() const { return stackDepth_; }
    void SetStackDepth(float depth) { stackDepth_ = depth; }
    // A nested canvas that overrides sorting has a place of its own in the stack; a root canvas always has one.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Whether it has a place of its own in the stack: a root canvas, or a nested one that overrides sorting.
    bool isStacked() const { return overrideSorting_ || isRootCanvas(); }

    // Screen pixels per canvas unit: the canvas scaler's on this object when there is one, else 1.
    float scaleFactor() const;
    // No canvas above it.
    bool isRootCanvas() const;
    // The outermost canvas above it, or itself.
    Canvas* rootCanvas() const;

protected:
    void OnEnable() override;

private:
    int sortingOrder_ = 0;
    float stackDepth_ = kOverEveryCamera;
    bool overrideSorting_ = false;
};

} // namespace engine
