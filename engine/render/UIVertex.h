#pragma once
// One vertex of a text's (or UI graphic's) mesh as mesh modifiers see it: position in the object's local space,
// normal, tangent, an 8-bit colour and two sets of texture coordinates.
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
};

} // namespace engine
