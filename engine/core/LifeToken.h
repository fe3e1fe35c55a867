#pragma once
// Gives a plain (non-scene) object the liveness that scene objects have: delegates bound with its token are
// dropped once the token is destroyed (with its owner).
#include "engine/core/Object.h"

#include <memory>

namespace engine {

class LifeToken {
public:
    LifeToken() : slot_(std::make_shared<ObjectSlot>()) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    ~LifeToken() { slot_->alive = false; }
    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

private:
    std::shared_ptr<ObjectSlot> slot_;
};

} // namespace engine
