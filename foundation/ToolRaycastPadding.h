#pragma once
// A marker for canvas objects whose pointer area is an image: placing it brings the image and the rect transform
// it needs. It has no fields and no run-time behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ToolRaycastPadding : public engine::Behaviour {
public:
    using RequiredComponents = engine::Requires<engine::RectTransform, engine::Image>;

    ToolRaycastPadding() = default;
    ToolRaycastPadding(const ToolRaycastPadding&) = default;
};
