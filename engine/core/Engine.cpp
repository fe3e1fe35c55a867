/*
 * Runs frames, swaps the clock and registers phase hooks on whatever World::Get returns at that
 * moment. Reset replaces that world, so a World reference must not be kept across it. Shutdown
 * unloads the scenes, then destroys the persistent roots, then ends in the same reset.
 */
#include "engine/core/Engine.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr std::uint32_t kDefaultSeed = 0x5eed;
}

void Engine::Reset() {
    World::Replace();
    MainThreadQueue::Clear();
    Random::InitState(kDefaultSeed);
    SystemRandom::SetSeeder(nullptr);
}

void Engine::Shutdown() {
    World& world = World::Get();
    std::vector<Scene*> scenes;
    // Pointers are copied out so that the loop below does not iterate world.scenes while scenes
    // are unloaded.
    for (auto& s : world.scenes) {
        scenes.push_back(s.get());
    }
    for (Scene* s : scenes) {
        world.UnloadNow(*s);
    }
    if (world.persistent) {
        for (GameObject* root : world.persistent->GetRootGameObjects()) {
            world.DestroyObject(*root);
        }
    }
    Reset();
}

void Engine::Frame() {
    World::Get().Frame();
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        World& world = World::Get();
        world.headlessClock.Advance(1.0 / world.targetFrameRate);
        world.Frame();
    }
}

void Engine::Advance(double seconds) {
    World& world = World::Get();
    world.headlessClock.Advance(seconds);
    world.Frame();
}

void Engine::SetClock(Clock* clock) {
    World& world = World::Get();
    // Elapsed times carry over to the new clock: with now 10 and startReal 4, a new clock reading
    // 100 gets startReal 94, so 6 seconds still count.
    double real = world.clock->Now() - world.startReal;
    double sinceLast = world.clock->Now() - world.lastReal;
    world.clock = clock != nullptr ? clock : &world.headlessClock;
    world.startReal = world.clock->Now() - real;
    world.lastReal = world.clock->Now() - sinceLast;
}

ManualClock& Engine::HeadlessClock() {
    return World::Get().headlessClock;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    World& world = World::Get();
    int token = world.nextHookToken++;
    world.hooks.push_back({token, phase, std::move(hook), false});
    return token;
}

void Engine::RemoveHook(int token) {
    for (auto& h : World::Get().hooks) {
        if (h.token == token) {
            // Only marked, so removing a hook here never shifts the list.
            h.removed = true;
        }
    }
}

} // namespace engine
