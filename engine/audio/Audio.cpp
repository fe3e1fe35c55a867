#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    float listenerVolume = 1.0f;
    std::vector<AudioSource*> sources;
};

State& GetState() {
    static State state;
    return state;
}

// The engine's animation step; found again by its type, so a fresh engine gets a fresh hook. Sources follow the time
// scale but not a hold of scene time: the mixer plays on under an advertisement's card, and so do their clocks.
struct AnimationStep {
    void operator()() const { Audio::Update(Time::unscaledDeltaTime() * Time::timeScale()); }
};

void InstallHook() {
    for (const auto& hook : World::Get().hooks) {
        if (!hook.removed && hook.phase == FramePhase::Animation && hook.hook.target<AnimationStep>() != nullptr) {
            return;
        }
    }
    Engine::AddHook(FramePhase::Animation, AnimationStep{});
}

} // namespace

void Audio::Open(bool headless) {
    if (headless) {
        SetBackend(std::make_unique<NullAudioBackend>());
        return;
    }
    auto mixer = MixerAudioBackend::Open();
    if (mixer == nullptr) {
        SetBackend(std::make_unique<NullAudioBackend>());
        return;
    }
    SetBackend(std::move(mixer));
}

void Audio::Reset() {
    State& s = GetState();
    for (AudioSource* source : s.sources) {
        source->Stop();
    }
    s.backend = std::make_unique<NullAudioBackend>();
    s.listenerVolume = 1.0f;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = GetState();
    // What played on the old back end goes silent there; the sources' state is not changed.
    for (AudioSource* source : s.sources) {
        s.backend->Stop(source->id_);
    }
    s.backend = backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>();
    for (AudioSource* source : s.sources) {
        if (source->isPlaying()) {
            s.backend->Start(source->id_, source->clip_, source->loop_, source->EffectiveVolume(), source->pitch_);
        }
    }
}

AudioBackend& Audio::Backend() {
    return *GetState().backend;
}

float Audio::listenerVolume() {
    return GetState().listenerVolume;
}

void Audio::SetListenerVolume(float volume) {
    State& s = GetState();
    s.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* source : s.sources) {
        if (source->playing_) {
            s.backend->SetVolume(source->id_, source->EffectiveVolume());
        }
    }
}

void Audio::Update(float deltaTime) {
    // A copy: a source may be destroyed by what stopping it sets off.
    const std::vector<AudioSource*> sources = GetState().sources;
    for (AudioSource* source : sources) {
        const auto& live = GetState().sources;
        if (std::find(live.begin(), live.end(), source) != live.end()) {
            source->Advance(deltaTime);
        }
    }
}

void Audio::Register(AudioSource* source) {
    GetState().sources.push_back(source);
    InstallHook();
}

void Audio::Unregister(AudioSource* source) {
    auto& sources = GetState().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

} // namespace engine
