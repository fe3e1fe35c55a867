/*
 * Simulates particles in local space and turns them into quads. Play only sets flags and resets
 * the clock; StepAnimation then moves the live particles, removes the dead and emits for the time
 * that passed, through EmitOver and Emit. When a non-looping effect reaches its end, playing_
 * outlasts emitting_ until the last particle dies. BuildGeometry reads the particles without
 * changing them.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Color32.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sorts the ends and raises negatives to 0, so Emit gets a low and a high end: (3, 1) becomes 1 to
// 3, (-2, 1) becomes 0 to 1.
void SetRange(float (&range)[2], float a, float b) {
    range[0] = std::max(std::min(a, b), 0.0f);
    range[1] = std::max(std::max(a, b), 0.0f);
}

} // namespace

ParticleSystem::ParticleSystem() {
    AnimationSystem::Register(this, this);
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), IAnimated(other), duration_(other.duration_),
      loop_(other.loop_), lifetime_{other.lifetime_[0], other.lifetime_[1]}, speed_{other.speed_[0], other.speed_[1]},
      size_{other.size_[0], other.size_[1]}, startColor_(other.startColor_), gravityModifier_(other.gravityModifier_),
      emissionRate_(other.emissionRate_), bursts_(other.bursts_), maxParticles_(other.maxParticles_),
      collection_(other.collection_), definition_(other.definition_) {
    AnimationSystem::Register(this, this);
}

ParticleSystem::~ParticleSystem() {
    AnimationSystem::Unregister(this);
}

void ParticleSystem::SetDuration(float seconds) {
    // StepAnimation takes one duration off the elapsed time per loop cycle; with a duration of 0
    // that would never end.
    duration_ = std::max(seconds, kMinDuration);
}

void ParticleSystem::SetStartLifetime(float min, float max) {
    SetRange(lifetime_, min, max);
}

void ParticleSystem::SetStartSpeed(float min, float max) {
    SetRange(speed_, min, max);
}

void ParticleSystem::SetStartSize(float min, float max) {
    SetRange(size_, min, max);
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    emissionRate_ = std::max(perSecond, 0.0f);
}

void ParticleSystem::AddBurst(float time, int count) {
    bursts_.push_back({std::max(time, 0.0f), std::max(count, 0)});
}

void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(count, 0);
}

bool ParticleSystem::SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName) {
    const SpriteDefinition* definition = collection != nullptr ? collection->Find(frameName) : nullptr;
    if (definition == nullptr) {
        Log::Error("ParticleSystem \"" + name() + "\": no sprite frame \"" + std::string(frameName) + "\"");
        return false;
    }
    // Both are replaced together, once the lookup has succeeded: holding the collection keeps the
    // frame that definition_ points to alive.
    collection_ = std::move(collection);
    definition_ = definition;
    return true;
}

void ParticleSystem::ClearSprite() {
    collection_.reset();
    definition_ = nullptr;
}

void ParticleSystem::Play() {
    // Also true while the last particles of an ended effect live on; Restart gets past this by
    // calling Stop first.
    if (playing_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    time_ = 0.0f;
}

void ParticleSystem::Restart() {
    Stop();
    Clear();
    Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Emit(int count) {
    // With 995 live particles and a limit of 1000, a count of 10 adds 5. The order of the Random
    // calls below decides what a fixed seed gives.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
        Particle p;
        p.lifetime = Random::Range(lifetime_[0], lifetime_[1]);
        const float speed = Random::Range(speed_[0], speed_[1]);
        p.size = Random::Range(size_[0], size_[1]);
        p.velocity = Vector3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
        p.color = startColor_;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitOver(float from, float to) {
    // The fraction is carried over: at 10 per second a step of 0.0625 adds 0.625 and emits none,
    // the next reaches 1.25 and emits one, keeping 0.25.
    rateCarry_ += emissionRate_ * (to - from);
    const int fromRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(fromRate);
    int count = fromRate;
    for (const Burst& b : bursts_) {
        // The half-open window fires a burst on a boundary once, not in both steps.
        if (b.time >= from && b.time < to) {
            count += b.count;
        }
    }
    Emit(count);
}

void ParticleSystem::StepAnimation(float deltaTime) {
    // The live particles move first, so the ones born this step start at the origin.
    const float fall = kGravity * gravityModifier_ * deltaTime;
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= fall;
        p.position += p.velocity * deltaTime;
    }
    // Done before the emission, so the freed places can be filled in this step.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    if (emitting_) {
        float from = time_;
        float to = time_ + deltaTime;
        // A step may cross the end of several cycles. With a duration of 1, time 0.9 and delta
        // 0.3, it emits for 0.9 to 1, wraps, then for 0 to 0.2 below.
        while (to >= duration_) {
            EmitOver(from, duration_);
            if (!loop_) {
                emitting_ = false;
                to = duration_;
                break;
            }
            from = 0.0f;
            to -= duration_;
        }
        if (emitting_) {
            EmitOver(from, to);
        }
        time_ = to;
    }
    // Checked after the emission, so particles born in the closing window keep the effect playing.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::BuildGeometry(RenderGeometry& out) const {
    if (particles_.empty()) {
        return;
    }
    const Transform* t = transform();
    const float scale = std::fabs(t->lossyScale().x);
    std::array<Vector2, 4> uvs = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    float aspect = 1.0f;
    if (definition_ != nullptr) {
        out.texture = definition_->texture;
        uvs = definition_->uvs;
        const Vector2 px = definition_->pixelSize();
        // The particle's size is its width; a 64 x 32 frame gives 0.5, so the quad is half as high
        // as wide.
        aspect = px.x > 0.0f ? px.y / px.x : 1.0f;
    } else {
        out.texture = Texture::White();
    }
    out.color = startColor_;
    using C = SpriteDefinition::Corner;
    for (const Particle& p : particles_) {
        // Only the centre is transformed; the corners are offset along the world axes, so quads do
        // not rotate with the object.
        const Vector3 c = t->TransformPoint(p.position);
        const float hx = p.size * scale * 0.5f;
        const float hy = hx * aspect;
        const Color32 tint(p.color);
        out.AddQuad({{c.x - hx, c.y - hy, c.z}, uvs[C::LowerLeft], tint},
                    {{c.x + hx, c.y - hy, c.z}, uvs[C::LowerRight], tint},
                    {{c.x + hx, c.y + hy, c.z}, uvs[C::UpperRight], tint},
                    {{c.x - hx, c.y + hy, c.z}, uvs[C::UpperLeft], tint});
    }
}

} // namespace engine
