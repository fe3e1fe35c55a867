/*
 * Drives a ParticleSystem through simulated runs and checks the particle counts, state flags,
 * motion and draw items that come out. MakeSystem hands each test a silent system with long-lived
 * particles; the test overrides what it cares about, calls Play and lets engine time move on. A
 * burst at time 0 turns into particles at the first step after Play, so ages count from that step
 * and not from Play. The flight test draws on the engine's shared random state and seeds it first,
 * while the drawing test finds its items in the last draw list by the object's name.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "tests/engine/anim/AnimTestFixture.h"
#include "tests/engine/render/SpriteTestSupport.h"

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class ParticleSystemTest : public animtest::AnimFixture {
protected:
    // The emission rate of 0 means that only what a test configures is emitted, and a lifetime of
    // 10 s outlasts the runs of tests that keep it, so particleCount() equals the number emitted.
    // A test about dying particles must set a shorter lifetime itself. The name becomes the
    // object's name, which the drawing test uses for its lookup.
    ParticleSystem* MakeSystem(const char* name = "BlockMatch") {
        GameObject* o = GameObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetEmissionRate(0.0f);
        ps->SetStartLifetime(10.0f);
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeAndTheSystemEndsWithItsLastParticle) {
    ParticleSystem* ps = MakeSystem();
    ps->SetDuration(1.0f);
    ps->AddBurst(0.0f, 5);
    ps->SetStartLifetime(1.5f);
    // A configured burst does not make the effect alive; that takes Play.
    EXPECT_FALSE(ps->IsEffectAlive());

    struct Sample {
        float runFor;
        int count;
        bool playing, emitting, alive;
    };
    // The rows below add up to 0, 0.25, 1.0, 1.5 and 1.75 s after Play. The burst is born in the
    // step ending at 0.25 s, so with 1.5 s of life the particles are 1.25 s old at 1.5 s and reach
    // their end at 1.75 s.
    ps->Play();
    const Sample samples[] = {
        {0.0f, 0, true, true, true},   // played, nothing emitted yet: already alive
        {0.25f, 5, true, true, true},  // the burst at 0
        {0.75f, 5, true, false, true}, // duration over, particles live on
        {0.5f, 5, true, false, true},  // 1.5 s of life reached only at the next step
        {0.25f, 0, false, false, false},
    };
    float at = 0.0f;
    for (const Sample& s : samples) {
        // The first row skips Run altogether, so it sees the state straight after Play.
        if (s.runFor > 0.0f) {
            Run(s.runFor);
        }
        at += s.runFor;
        SCOPED_TRACE(at);
        EXPECT_EQ(ps->particleCount(), s.count);
        EXPECT_EQ(ps->isPlaying(), s.playing);
        EXPECT_EQ(ps->isEmitting(), s.emitting);
        EXPECT_EQ(ps->IsEffectAlive(), s.alive);
    }
}

TEST_F(ParticleSystemTest, RateAndLoopingBurstsEmitPerCycle) {
    struct Case {
        const char* what;
        float duration;
        bool loop;
        float rate;
        int burst;
        float runFor;
        int count;
    };
    // Cycles start at 0, 0.5 and 1.0 s in the looping burst case, so 1.25 s gives 3 bursts of 3,
    // which is 9. In the last case the rate gives 4 x 1.0 s = 4 and the bursts at 0 and 0.5 s give
    // 2; the cycle that begins at 1.0 s has not fired when the run ends there.
    const Case cases[] = {
        {"rate only", 2.0f, false, 10.0f, 0, 1.0f, 10},
        {"rate stops with the duration", 0.5f, false, 10.0f, 0, 1.0f, 5},
        {"a looping burst fires every cycle", 0.5f, true, 0.0f, 3, 1.25f, 9},
        {"rate and burst in loops", 0.5f, true, 4.0f, 1, 1.0f, 4 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = MakeSystem();
        ps->SetDuration(c.duration);
        ps->SetLoop(c.loop);
        ps->SetEmissionRate(c.rate);
        if (c.burst > 0) {
            ps->AddBurst(0.0f, c.burst);
        }
        ps->Play();
        Run(c.runFor);
        EXPECT_EQ(ps->particleCount(), c.count);
        // This holds even where the duration has ended, as in the 0.5 s case run for 1 s, because
        // its 5 particles are still living.
        EXPECT_EQ(ps->IsEffectAlive(), true);
        // Each case builds its own system, so the old one goes before the next case starts.
        engine::Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, StopClearRestartAndTurningOff) {
    ParticleSystem* ps = MakeSystem();
    ps->SetLoop(true);
    ps->SetStartLifetime(0.5f);
    ps->AddBurst(0.0f, 4);
    ps->Play();
    Run(0.25f);
    ASSERT_EQ(ps->particleCount(), 4);

    // Stop: no more emission, the live particles die out.
    ps->Stop();
    // Stop ends playing at once, but the effect stays alive through its particles. They are 0.25 s
    // old after the next run and reach their 0.5 s of life in the one after that.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsEffectAlive());
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 4);
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsEffectAlive());

    // Play while playing changes nothing; Restart clears and starts over.
    ps->Play();
    Run(0.25f);
    // The burst has already fired in this cycle. A second Play that began a new cycle on top of
    // the living particles would fire it again and give 8 instead of 4.
    ps->Play();
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 4);
    // Restart empties the system immediately, before any step, and sets the clock back: one run of
    // 0.25 s later time() is 0.25 and the burst has fired afresh.
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.25f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FLOAT_EQ(ps->time(), 0.25f);

    // Clear removes the particles but keeps playing.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());

    Run(0.25f);
    // The system loops and is still playing here, so it is the deactivation that ends the effect,
    // without waiting for a duration or a lifetime to pass.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsEffectAlive());
}

TEST_F(ParticleSystemTest, FixedSeedGivesTheSameFlightAndGravityPulls) {
    auto run = [this](float gravity) {
        // Seeding comes before the system is made, so each call starts from the same random
        // sequence. Particle i then has the same starting velocity in all three results, and they
        // can be compared index by index.
        engine::Random::InitState(7);
        ParticleSystem* ps = MakeSystem();
        ps->SetStartSpeed(1.0f, 3.0f);
        ps->SetGravityModifier(gravity);
        ps->AddBurst(0.0f, 3);
        ps->Play();
        Run(0.25f); // born at the origin
        Run(0.5f);
        // The particles are copied into a vector of the test's own, since the system that holds
        // them is destroyed on the next line.
        std::vector<ParticleSystem::Particle> out = ps->particles();
        engine::Destroy(ps->gameObject());
        return out;
    };
    const auto first = run(0.0f);
    const auto again = run(0.0f);
    const auto falling = run(1.0f);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_EQ(falling.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact equality is meant: the same seed, settings and steps must give the same numbers,
        // with no tolerance for rounding.
        EXPECT_EQ(first[i].position.x, again[i].position.x);
        EXPECT_EQ(first[i].position.y, again[i].position.y);
        // With gravity 0 the velocity does not change in flight, so the speed read at the end is
        // still the starting speed and must lie in the range of 1 to 3 given to SetStartSpeed.
        const float speed = std::hypot(first[i].velocity.x, first[i].velocity.y);
        EXPECT_GE(speed, 1.0f);
        EXPECT_LE(speed, 3.0f);
        // 0.5 s of flight: without gravity the particle moves speed x 0.5 s in a straight line.
        EXPECT_NEAR(std::hypot(first[i].position.x, first[i].position.y), speed * 0.5f, 1e-4f);
        EXPECT_NEAR(falling[i].velocity.y, first[i].velocity.y - ParticleSystem::kGravity * 0.5f, 1e-4f);
        EXPECT_LT(falling[i].position.y, first[i].position.y);
    }
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsQuadsOfTheirFrameOrOfWhite) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>();
    ParticleSystem* ps = MakeSystem("sparks");
    ps->gameObject()->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    // At speed 0 both particles stay on the object and cover each other, so the item's screen
    // rectangle is the size of a single particle.
    ps->SetStartSpeed(0.0f);
    ps->SetStartSize(0.5f);
    ps->SetStartColor({1.0f, 0.8f, 0.0f, 1.0f});
    ps->AddBurst(0.0f, 2);
    ps->Play();
    engine::Engine::Step();
    auto items = engine::Graphics::lastDrawList().Find("sparks");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->vertices.size(), 12u); // two quads
    EXPECT_EQ(items[0]->texture, engine::Texture::White());
    // Without a sprite the white texture is tinted by the start colour; 0.8 x 255 = 204 is the
    // green channel.
    EXPECT_EQ(items[0]->vertices[0].color, engine::Color32(255, 204, 0, 255));
    // 0.5 units at 100 pixels per unit around the object: a 50-pixel square.
    const engine::Rect r = items[0]->ScreenRect();
    EXPECT_NEAR(r.width, 50.0f, 0.5f);
    EXPECT_NEAR(r.height, 50.0f, 0.5f);

    auto collection = std::make_shared<engine::SpriteCollection>("test", std::vector{spritetest::MakeAtlas()});
    // The frame is set while the particles are alive, and the next step already draws them with
    // its texture, so no new Play is needed.
    ASSERT_TRUE(ps->SetSprite(collection, "tile"));
    engine::Engine::Step();
    items = engine::Graphics::lastDrawList().Find("sparks");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->texture, collection->Find("tile")->texture);

    ps->Clear();
    engine::Engine::Step();
    // With no particles left there is no draw item at all, rather than one with zero vertices.
    EXPECT_TRUE(engine::Graphics::lastDrawList().Find("sparks").empty());
    EXPECT_FALSE(ps->SetSprite(collection, "nothing"));
    // Comparing the whole text also checks that nothing else was reported earlier in this test.
    // The failed lookup returns false and names both the object and the frame.
    EXPECT_EQ(problems, "ParticleSystem \"sparks\": no sprite frame \"nothing\"\n");
}

} // namespace
