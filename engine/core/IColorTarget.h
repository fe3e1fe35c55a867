#pragma once
// Anything with one colour that tweens and effects can read and set: sprites, text meshes, images, materials.
#include "engine/core/Color.h"

namespace engine {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

} // namespace engine
