#pragma once
// A screen-space canvas: the root of a tree of rect transforms whose graphics are drawn over every camera, in
// hierarchy order (later siblings on top), and which takes the pointers that land on its graphics before the
// scene does. Root canvases draw by ascending sort order (equal orders in scene order). A canvas below another
// one is part of its root canvas's tree.
//
// The page framework's three layers (normal, fixed, popup) are three stretched sibling rectangles under one
// root canvas, created in that order, so each later layer draws over and takes taps before the earlier ones.
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Behaviour {
public:
    using RequiredComponents = Requires<RectTransform>;

    Canvas() = default;
    Canvas(const Canvas&) = default;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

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
};

} // namespace engine
