/*
 * Keeps each source's playing, paused and time state and sends matching commands to the current
 * back end under the source's own id. Construction registers the source with Audio, whose Update
 * drives Advance until the destructor unregisters it. The clock kept here decides when a clip has
 * ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int NextId() {
    static int next = 0;
    return ++next;
}

} // namespace

AudioSource::AudioSource() : id_(NextId()) {
    Audio::Register(this);
}

// A copy takes the settings, not the playback.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), id_(NextId()), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_),
      pitch_(other.pitch_), mute_(other.mute_) {
    Audio::Register(this);
}

AudioSource::~AudioSource() {
    // After OnDestroy this is already false, so the back end is not told twice.
    if (playing_) {
        Audio::Backend().Stop(id_);
    }
    Audio::Unregister(this);
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves its playback running.
    if (clip != clip_) {
        Stop();
        clip_ = std::move(clip);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) {
        Audio::Backend().SetVolume(id_, EffectiveVolume());
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (playing_) {
        Audio::Backend().SetVolume(id_, EffectiveVolume());
    }
}

float AudioSource::EffectiveVolume() const {
    return mute_ ? 0.0f : volume_ * Audio::listenerVolume();
}

void AudioSource::Play() {
    if (clip_ == nullptr) {
        Stop();
        return;
    }
    // Only a paused source resumes; one already playing falls through and restarts from 0.
    if (playing_ && paused_) {
        paused_ = false;
        Audio::Backend().Resume(id_);
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    Audio::Backend().Start(id_, clip_, loop_, EffectiveVolume(), pitch_);
}

void AudioSource::Stop() {
    if (playing_) {
        Audio::Backend().Stop(id_);
    }
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        Audio::Backend().Pause(id_);
    }
}

void AudioSource::Advance(float deltaTime) {
    if (!isPlaying()) {
        return;
    }
    // clip_ is set here: Play refuses a null clip, and SetClip stops playback before changing it.
    const float length = clip_->length();
    time_ += deltaTime * pitch_;
    if (time_ < length) {
        return;
    }
    // fmod keeps the overshoot, so 2.3 seconds into a 2-second clip goes on at 0.3. A zero length
    // would give NaN, so an empty clip stops even when looping.
    if (loop_ && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

} // namespace engine
