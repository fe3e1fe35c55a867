/*
 * Plays a short rescue effect and then gives its own object back to the pool. Init places it by
 * face, and Play runs a coroutine that fires the burst, shows the bird and finally calls back.
 * OnEnable puts a reused object back to its hidden, silent start.
 */
#include "board_view/VoBabyBirdEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/VoKWPool.h"

VoBabyBirdEffect::Placement VoBabyBirdEffect::PlacementOf(int imgIndex) {
    switch (imgIndex) {
    case 95:
        return {3.0f, {1.2f, 2.35f, kLocalZ}};
    case 96:
        return {2.5f, {1.0f, 1.75f, kLocalZ}};
    case 97:
        return {2.0f, {0.7f, 1.05f, kLocalZ}};
    default:
        return {};
    }
}

void VoBabyBirdEffect::OnEnable() {
    if (engine::Animator* animator = bbAnimator.Get()) {
        animator->gameObject()->SetActive(false);
    }
    if (engine::ParticleSystem* burst = particle.Get()) {
        burst->Stop();
    }
}

void VoBabyBirdEffect::Init(int imgIndex) {
    const Placement placement = PlacementOf(imgIndex);
    transform()->SetLocalScale({placement.scale, placement.scale, 1.0f});
    transform()->SetLocalPosition(placement.localPosition);
}

void VoBabyBirdEffect::Play(std::function<void()> callback) {
    StartCoroutine(PlayRoutine(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it across both waits. It runs before
// the object returns to the pool, 0.1 + 0.9 = 1 second after Play.
engine::Routine VoBabyBirdEffect::PlayRoutine(std::function<void()> callback) {
    if (engine::ParticleSystem* burst = particle.Get()) {
        burst->Play();
    }
    co_await engine::WaitForSeconds(kBirdDelay);
    if (engine::Animator* animator = bbAnimator.Get()) {
        // Shown afresh, the animator starts its default state (the flight) from the beginning.
        animator->gameObject()->SetActive(true);
    }
    co_await engine::WaitForSeconds(kBirdShowTime);
    if (callback) {
        callback();
    }
    VoKWPool::Abandon(gameObject());
}
