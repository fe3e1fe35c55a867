#pragma once
// A sound clip: 16-bit PCM samples kept as the bytes of a WAV file, so the mixer back end loads every clip the
// same way whether it came from the assets or was made in code.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr const char* kExtension = ".wav";

    // The asset "<name>.wav" (PCM, 8 or 16 bits). Null when missing or not such a file (logged as an error).
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Decodes WAV bytes; null when they are not a PCM WAV file (logged as an error).
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<std::uint8_t>& bytes);
    // A clip made in code from interleaved samples in -1..1 (clamped). Null for no channels or no frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // The clip as a 16-bit PCM WAV file.
    const std::vector<std::uint8_t>& wavBytes() const { return wav_; }

private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 1;
    int frames_ = 0;
    std::vector<std::uint8_t> wav_;
};

} // namespace engine
