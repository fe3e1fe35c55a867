#pragma once
// A pooled particle burst ("BlockMatch", and "GoldMatch" for a gold pair) that hands itself back to the pool in
// the first frame after its particles have died out. Without a particle system it never returns by itself.
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"

namespace engine {
class ParticleSystem;
}

class BlockMatch : public KWRecycler {
public:
    static constexpr const char* kPoolItem = "BlockMatch";
    static constexpr const char* kGoldPoolItem = "GoldMatch";

    BlockMatch() = default;
    BlockMatch(const BlockMatch&) = default;

    engine::Ref<engine::ParticleSystem> particle;

protected:
    void Update() override;
};
