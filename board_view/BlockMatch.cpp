/*
 * Polls the particle effect every frame and recycles its object once it ends.
 */
#include "board_view/BlockMatch.h"

#include "engine/anim/ParticleSystem.h"
#include "foundation/VoKWPool.h"

void BlockMatch::Update() {
    engine::ParticleSystem* burst = particle.Get();
    if (burst != nullptr && !burst->IsEffectAlive()) {
        VoKWPool::Abandon(gameObject());
    }
}
