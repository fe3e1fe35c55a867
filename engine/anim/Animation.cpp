/*
 * Plays one clip at a time, held as an index into a list of clip states. Play picks the index and
 * shows the first frame; after that AnimationSystem calls StepAnimation while the component is
 * enabled. Each step advances the time, samples the clip onto the object and, at the end of a clip
 * that does not loop, stops and runs the end callback. States are replaced but never removed, so
 * the stored indices stay valid.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

Animation::Animation() {
    AnimationSystem::Register(this, this);
}

// playing_, time_ and onEnd_ stay at their defaults. The copy registers itself because the system
// holds components by address.
Animation::Animation(const Animation& other)
    : Behaviour(other), IAnimated(other), states_(other.states_), defaultClip_(other.defaultClip_) {
    AnimationSystem::Register(this, this);
}

// Without this the system would step a freed component; during a step it nulls the entry and
// erases it afterwards.
Animation::~Animation() {
    AnimationSystem::Unregister(this);
}

int Animation::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        Log::Error("Animation \"" + this->name() + "\": AddClip: no clip");
        return;
    }
    if (name.empty()) {
        name = clip->name();
    }
    const int existing = IndexOf(name);
    if (existing >= 0) {
        // The clip under the playing index is about to change, so playing stops, without the end
        // callback. Replacing also puts the speed back to 1.
        if (playing_ == existing) {
            playing_ = -1;
        }
        states_[static_cast<std::size_t>(existing)] = {std::move(name), std::move(clip), 1.0f};
        return;
    }
    states_.push_back({std::move(name), std::move(clip), 1.0f});
    if (defaultClip_ < 0) {
        defaultClip_ = 0;
    }
}

bool Animation::SetDefaultClip(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Animation \"" + this->name() + "\": no clip \"" + std::string(name) + "\" to be the default");
        return false;
    }
    defaultClip_ = index;
    return true;
}

std::shared_ptr<const AnimationClip> Animation::clip() const {
    return defaultClip_ >= 0 ? states_[static_cast<std::size_t>(defaultClip_)].clip : nullptr;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? states_[static_cast<std::size_t>(index)].clip : nullptr;
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> names;
    for (const ClipState& s : states_) {
        names.push_back(s.name);
    }
    return names;
}

float Animation::ClipLength(std::string_view name) const {
    const auto c = GetClip(name);
    return c != nullptr ? c->length() : 0.0f;
}

void Animation::SetClipSpeed(std::string_view name, float speed) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Animation \"" + this->name() + "\": no clip \"" + std::string(name) + "\" to set the speed of");
        return;
    }
    states_[static_cast<std::size_t>(index)].speed = std::max(speed, 0.0f);
}

float Animation::ClipSpeed(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? states_[static_cast<std::size_t>(index)].speed : 0.0f;
}

void Animation::SetSpeed(float speed) {
    if (defaultClip_ < 0) {
        Log::Warning("Animation \"" + name() + "\": no default clip to set the speed of");
        return;
    }
    states_[static_cast<std::size_t>(defaultClip_)].speed = std::max(speed, 0.0f);
}

bool Animation::Play() {
    if (defaultClip_ < 0) {
        Log::Error("Animation \"" + name() + "\": Play: no default clip");
        return false;
    }
    return Play(states_[static_cast<std::size_t>(defaultClip_)].name);
}

bool Animation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Animation \"" + this->name() + "\": Play: no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing_ = index;
    time_ = 0.0f;
    Apply(index, 0.0f);
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
}

void Animation::Rewind() {
    // With nothing playing, this shows the first frame of the default clip but does not start it.
    const int index = playing_ >= 0 ? playing_ : defaultClip_;
    time_ = 0.0f;
    if (index >= 0) {
        Apply(index, 0.0f);
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && states_[static_cast<std::size_t>(playing_)].name == name;
}

std::string Animation::playingClipName() const {
    return playing_ >= 0 ? states_[static_cast<std::size_t>(playing_)].name : std::string();
}

void Animation::Apply(int index, float time) {
    if (gameObject() != nullptr) {
        states_[static_cast<std::size_t>(index)].clip->SampleAnimation(*gameObject(), time);
    }
}

// A disabled component forgets its playing clip, so enabling it again does not resume.
void Animation::OnDisable() {
    Stop();
}

void Animation::StepAnimation(float deltaTime) {
    if (playing_ < 0) {
        return;
    }
    const int index = playing_;
    const ClipState& state = states_[static_cast<std::size_t>(index)];
    // At speed 2, a step of 0.1 seconds moves the clip by 0.2. A looping clip's time keeps growing
    // here and is wrapped by the clip when sampled.
    time_ += deltaTime * state.speed;
    // Decided before Apply, so nothing the frame switches on the object can alter it. A clip of
    // length 0 that does not loop ends on its first step.
    const bool ended = !state.clip->isLooping() && time_ >= state.clip->length();
    Apply(index, time_);
    if (!ended) {
        return;
    }
    // Copied, because the callback may call AddClip, which can move or replace the states.
    const std::string clipName = state.name;
    // Cleared before the callback, so that a Play made inside it is not undone.
    playing_ = -1;
    // A copy: the callback may replace itself or play the next clip.
    if (EndCallback callback = onEnd_) {
        callback(clipName);
    }
}

} // namespace engine
