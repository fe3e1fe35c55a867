#pragma once
// Puts a stand-in's frame step into the input phase of the present engine world unless it runs there already. The
// step is found again by its type, so a fresh world after Engine::Reset gets a fresh one. Main thread only.
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

template <class Hook> void EnsureInputHook() {
    for (const auto& hook : World::Get().hooks) {
        if (!hook.removed && hook.phase == FramePhase::Input && hook.hook.template target<Hook>() != nullptr)
            return;
    }
    Engine::AddHook(FramePhase::Input, Hook{});
}

} // namespace engine
