#pragma once
// Plays one clip at a time. Its state and time are kept in game time, so they read the same with any back end:
// a non-looping source stops by itself once its clip's length has passed (scaled by the pitch).
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed; also how fast the time moves. Not below 0.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // From the start; without a clip, nothing plays.
    void Play();
    void Stop();
    // Keeps the time; Play afterwards resumes from there.
    void Pause();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // The volume sent to the back end: the source's, muted or not, times the listener's.
    float EffectiveVolume() const;

protected:
    void OnDestroy() override;

private:
    friend class Audio;
    void Advance(float deltaTime);

    int id_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

} // namespace engine
