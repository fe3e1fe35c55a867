#pragma once
// Sound through SDL2_mixer: one mixer channel per playing source, one chunk per clip (a long one only while it
// plays).
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the sound device; null (with the reason logged) when none opens.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL2_mixer"; }
    // The mixer has no pitch control: clips play at their own pitch.
    void Start(int id, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, float pitch) override;
    void Stop(int id) override;
    void Pause(int id) override;
    void Resume(int id) override;
    void SetVolume(int id, float volume) override;

private:
    MixerAudioBackend() = default;
    int ChannelOf(int id) const;

    // Converted sounds of at least this size are let go when stopped and nothing else plays them.
    static constexpr std::uint32_t kKeptChunkBytes = 256 * 1024;
    struct Loaded {
        std::weak_ptr<const AudioClip> clip; // a new clip at a freed clip's address is not taken for it
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Loaded> chunks_;
    std::map<int, int> channels_; // source id -> mixer channel
};

} // namespace engine
