#pragma once
// One corner of a drawn triangle: a position, a texture coordinate and a colour (tint and vertex colour together).
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct DrawVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

} // namespace engine
