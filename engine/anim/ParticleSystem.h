#pragma once
// A simple particle effect: particles leave the object's origin in random directions of its plane, fly at their
// start speed, fall with gravity and die at the end of their lifetime. It emits for `duration` seconds (again and
// again when looping) at a steady rate and in bursts at given times, and draws each live particle as a square (or
// frame-shaped) quad of a sprite frame, or of plain white without one, tinted by the start colour. Particles move
// in the object's local space, so moving the object moves them all. Randomness comes from engine::Random, so a
// fixed seed gives the same particles every run.
//
// States: stopped -> Play -> playing and emitting -> (duration over, not looping) playing while particles live ->
// stopped once the last one dies. Stop ends the emission at once and leaves the live particles to die out; Clear
// removes the particles; Restart clears and plays from the start. Turning the object off stops and clears it.
#include "engine/anim/IAnimated.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ParticleSystem : public Renderer, public IAnimated {
public:
    struct Burst {
        // Seconds into each cycle of the duration, from 0 up to (not including) the duration.
        float time = 0.0f;
        int count = 0;
    };
    struct Particle {
        Vector3 position; // local
        Vector3 velocity; // local units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color = Color::white();
    };
    // Gravity at a modifier of 1, in units per second squared, downwards.
    static constexpr float kGravity = 9.81f;
    static constexpr float kMinDuration = 0.05f;

    ParticleSystem();
    // A copy takes the settings, not the particles; it is stopped.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Settings. Durations below kMinDuration are made kMinDuration; negative lifetimes, speeds, sizes, rates and
    // counts are made 0; a range may be given in either order.
    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startLifetimeMin() const { return lifetime_[0]; }
    float startLifetimeMax() const { return lifetime_[1]; }
    void SetStartLifetime(float seconds) { SetStartLifetime(seconds, seconds); }
    void SetStartLifetime(float min, float max);
    float startSpeedMin() const { return speed_[0]; }
    float startSpeedMax() const { return speed_[1]; }
    void SetStartSpeed(float speed) { SetStartSpeed(speed, speed); }
    void SetStartSpeed(float min, float max);
    float startSizeMin() const { return size_[0]; }
    float startSizeMax() const { return size_[1]; }
    void SetStartSize(float size) { SetStartSize(size, size); }
    void SetStartSize(float min, float max);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    // Particles per second while emitting.
    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    const std::vector<Burst>& bursts() const { return bursts_; }
    void AddBurst(float time, int count);
    void ClearBursts() { bursts_.clear(); }
    // No more live particles than this; emission beyond it is dropped.
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);

    // The frame drawn for each particle; false (logged, nothing changes) when the collection has no such frame.
    bool SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName);
    // Back to plain white quads.
    void ClearSprite();
    const SpriteDefinition* sprite() const { return definition_; }

    // Control.
    // Starts from time 0 unless it is already playing (then nothing changes). Live particles stay.
    void Play();
    void Stop();
    void Clear() { particles_.clear(); }
    void Restart();

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still live: the effect has not died out. (IsAlive() is the object's own: whether the
    // component still exists.)
    bool IsEffectAlive() const { return emitting_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void StepAnimation(float deltaTime) override;
    void BuildGeometry(RenderGeometry& out) const override;

protected:
    void OnDisable() override;

private:
    void Emit(int count);
    // Emits what falls in [from, to) of the current cycle: the rate's share and the bursts timed there.
    void EmitOver(float from, float to);

    float duration_ = 1.0f;
    bool loop_ = false;
    float lifetime_[2] = {1.0f, 1.0f};
    float speed_[2] = {1.0f, 1.0f};
    float size_[2] = {0.2f, 0.2f};
    Color startColor_ = Color::white();
    float gravityModifier_ = 0.0f;
    float emissionRate_ = 10.0f;
    std::vector<Burst> bursts_;
    int maxParticles_ = 1000;
    std::shared_ptr<const SpriteCollection> collection_;
    const SpriteDefinition* definition_ = nullptr;

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::vector<Particle> particles_;
};

} // namespace engine
