#pragma once
// A scene marker for editor drawing of a line; it has no fields and does nothing at run time.
#include "engine/core/Behaviour.h"

class VismosDrawLine : public engine::Behaviour {
public:
    VismosDrawLine() = default;
    VismosDrawLine(const VismosDrawLine&) = default;
};
