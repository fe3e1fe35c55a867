#pragma once
// Clips what the canvas draws below this object to its rectangle (a scroll view's viewport): graphics outside it
// are cut off, and pointers outside it do not reach them. Masks nest by intersecting. Works while enabled.
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    using RequiredComponents = Requires<RectTransform>;

    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

} // namespace engine
