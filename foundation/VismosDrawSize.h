#pragma once
// A scene marker for editor drawing of an object's size; it has no fields and does nothing at run time.
#include "engine/core/Behaviour.h"

class VismosDrawSize : public engine::Behaviour {
public:
    VismosDrawSize() = default;
    VismosDrawSize(const VismosDrawSize&) = default;
};
