#include "engine/anim/AnimationSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {

struct Entry {
    Behaviour* owner = nullptr;
    IAnimated* target = nullptr;
};

struct State {
    // Entries that leave during a step are nulled and swept afterwards, so the step never touches a freed one.
    std::vector<Entry> entries;
    int stepping = 0;
};

// Never destroyed: components freed while the program exits (after static destruction began) still leave it.
State& GetState() {
    static State* state = new State;
    return *state;
}

// The engine's animation step; found again by its type, so a fresh engine gets a fresh hook.
struct AnimationStep {
    void operator()() const { AnimationSystem::Update(Time::deltaTime()); }
};

void InstallHook() {
    for (const auto& hook : World::Get().hooks) {
        if (!hook.removed && hook.phase == FramePhase::Animation && hook.hook.target<AnimationStep>() != nullptr) {
            return;
        }
    }
    Engine::AddHook(FramePhase::Animation, AnimationStep{});
}

void Sweep(State& s) {
    s.entries.erase(
        std::remove_if(s.entries.begin(), s.entries.end(), [](const Entry& e) { return e.target == nullptr; }),
        s.entries.end());
}

} // namespace

void AnimationSystem::Update(float deltaTime) {
    State& s = GetState();
    ++s.stepping;
    // Components made during the step wait for the next one.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = s.entries[i];
        if (e.target != nullptr && e.owner->IsAlive() && e.owner->isActiveAndEnabled()) {
            e.target->StepAnimation(deltaTime);
        }
    }
    if (--s.stepping == 0) {
        Sweep(s);
    }
}

int AnimationSystem::registeredCount() {
    const auto& entries = GetState().entries;
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.target != nullptr; }));
}

void AnimationSystem::Reset() {
    State& s = GetState();
    s.entries.clear();
    s.stepping = 0;
}

void AnimationSystem::Register(Behaviour* owner, IAnimated* target) {
    GetState().entries.push_back({owner, target});
    InstallHook();
}

void AnimationSystem::Unregister(IAnimated* target) {
    State& s = GetState();
    for (Entry& e : s.entries) {
        if (e.target == target) {
            e.target = nullptr;
        }
    }
    if (s.stepping == 0) {
        Sweep(s);
    }
}

} // namespace engine
