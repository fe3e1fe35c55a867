#pragma once
// What plays the sound of audio sources. The sources keep their own state and time in game time; a back end only
// follows their commands, so state is the same with or without a sound device.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Starts `clip` for the source `id` from its beginning, replacing what that source played. `volume` is the
    // effective one (source, mute and listener).
    virtual void Start(int id, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float pitch) = 0;
    virtual void Stop(int id) = 0;
    virtual void Pause(int id) = 0;
    virtual void Resume(int id) = 0;
    virtual void SetVolume(int id, float volume) = 0;
};

// No sound: tests, headless runs and machines without a sound device.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    void Start(int, const std::shared_ptr<const AudioClip>&, bool, float, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
};

} // namespace engine
