/*
 * Turns WAV bytes or float samples into clips of one form: a 44-byte header followed by
 * little-endian 16-bit PCM. Load passes an asset's bytes to FromWav, which walks the file's
 * chunks, while Create converts floats. Both end in FromPcm16, which divides by the channel count
 * and relies on its callers having checked that it is positive. The header is written anew there,
 * so other chunks of a source file are not carried over.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Builds the value byte by byte, so the host's byte order does not matter. The caller makes sure
// that four bytes exist at `at`.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    const auto bytes = Resources::LoadBytes(std::string(name) + kExtension);
    if (!bytes) {
        Log::Error("Audio clip not found: " + std::string(name));
        return nullptr;
    }
    return FromWav(std::string(name), *bytes);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<std::uint8_t>& bytes) {
    const auto fail = [&name]() -> std::shared_ptr<AudioClip> {
        Log::Error("Audio clip " + name + " is not a PCM WAV file");
        return nullptr;
    };
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        return fail();
    }
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Subtracting keeps a huge size from wrapping the sum; the loop condition guarantees that
        // body is not past the end.
        if (size > bytes.size() - body) {
            return fail();
        }
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            // Format tag 1 is plain PCM; any other encoding is refused.
            if (ReadU16(bytes, body) != 1) {
                return fail();
            }
            channels = ReadU16(bytes, body + 2);
            frequency = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            // Allowing only 8 or 16 bits makes the sample width below 1 or 2, never a zero
            // divisor.
            haveFormat = channels > 0 && frequency > 0 && (bits == 8 || bits == 16);
        } else if (TagAt(bytes, at, "data")) {
            // The samples can't be read without their width, so the format chunk has to come
            // first.
            if (!haveFormat) {
                return fail();
            }
            // Kept as 16-bit samples, one format for every clip.
            std::vector<std::int16_t> samples;
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            samples.reserve(size / width);
            // An incomplete last sample is left out: 5 bytes of 16-bit data give 2 samples.
            for (std::size_t i = 0; i + width <= size; i += width) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512.
                samples.push_back(bits == 8 ? static_cast<std::int16_t>((bytes[body + i] - 128) * 256)
                                            : static_cast<std::int16_t>(ReadU16(bytes, body + i)));
            }
            return FromPcm16(std::move(name), samples, channels, frequency);
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body at 20 puts
        // the next chunk at 26.
        at = body + size + (size & 1u);
    }
    return fail();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency) {
    if (channels < 1 || frequency < 1) {
        Log::Error("Audio clip " + name + " needs at least one channel and a frequency");
        return nullptr;
    }
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const float sample : samples) {
        // Scaling by 32767 keeps 1.0 within 16 bits, where 32768 would overflow; -1.0 gives
        // -32767.
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return FromPcm16(std::move(name), pcm, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Whole frames only: 7 stereo samples make 3 frames, and the seventh is not written.
    clip->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    const auto dataSize = static_cast<std::uint32_t>(clip->frames_ * channels * 2);
    auto& w = clip->wav_;
    w.reserve(44 + dataSize);
    PutTag(w, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 8 less than the 44-byte header
    // plus data.
    PutU32(w, 36 + dataSize);
    PutTag(w, "WAVE");
    PutTag(w, "fmt ");
    PutU32(w, 16);
    PutU16(w, 1);
    PutU16(w, static_cast<std::uint16_t>(channels));
    PutU32(w, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(w, static_cast<std::uint32_t>(frequency * channels * 2));
    PutU16(w, static_cast<std::uint16_t>(channels * 2));
    PutU16(w, 16);
    PutTag(w, "data");
    PutU32(w, dataSize);
    for (std::size_t i = 0; i < static_cast<std::size_t>(clip->frames_ * channels); ++i) {
        PutU16(w, static_cast<std::uint16_t>(samples[i]));
    }
    return clip;
}

} // namespace engine
