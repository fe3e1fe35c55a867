#pragma once
// An empty behaviour put on a page object that has none, so the page has a host for its routines.
#include "engine/core/Behaviour.h"

class TTUIVex : public engine::Behaviour {
public:
    TTUIVex() = default;
    TTUIVex(const TTUIVex&) = default;
};
