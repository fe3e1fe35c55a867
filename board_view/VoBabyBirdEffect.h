#pragma once
// The rescue animation of a freed baby-bird block: a burst of particles, then the bird flying off. Pooled as
// "BabyBirdEffect" and taken by the tile view under its own transform, scaled and placed over the block.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "foundation/KWRecycler.h"

#include <functional>

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

class VoBabyBirdEffect : public KWRecycler {
public:
    static constexpr const char* kPoolItem = "BabyBirdEffect";
    // The bird is drawn 30 units towards the camera, over every tile.
    static constexpr float kLocalZ = -30.0f;
    // From Play to the bird's appearance, and from there to the callback and the return to the pool.
    static constexpr float kBirdDelay = 0.1f;
    static constexpr float kBirdShowTime = 0.9f;

    struct Placement {
        float scale = 1.0f;
        engine::Vector3 localPosition{0.0f, 0.0f, kLocalZ};
    };
    // Scale and local position (in the tile view) by baby-bird face; faces other than 95 to 97 sit at the
    // view's origin at scale 1.
    static Placement PlacementOf(int imgIndex);

    VoBabyBirdEffect() = default;
    VoBabyBirdEffect(const VoBabyBirdEffect&) = default;

    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::Animator> bbAnimator;

    void Init(int imgIndex);
    // The burst plays; 0.1 s later the bird shows; 0.9 s after that the callback runs and the effect goes
    // back to the pool.
    void Play(std::function<void()> callback);

protected:
    // Each time the pool hands it out: the bird hidden, the burst stopped.
    void OnEnable() override;

private:
    engine::Routine PlayRoutine(std::function<void()> callback);
};
