/*
 * Checks audio clips built from float samples, parsed from WAV bytes and loaded by name from the
 * assets folder. The clip's own WAV bytes are the common measure: tests read them back, compare
 * them, or damage single bytes to make bad input. Error lines are collected through a log
 * subscription, so a test can check both the null result and its message.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetEchoToStderr(false);
        // Subscribed after the reset, which would otherwise clear the log's state under it. Only
        // errors are kept.
        Log::Subscribe([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        Log::Reset();
        // The assets root is static, and one test points it at a temporary folder that is gone
        // afterwards.
        StoragePaths::Reset();
    }
    std::vector<std::string> errors;
};

TEST_F(AudioClipTest, LengthFollowsFramesChannelsAndFrequency) {
    struct Case {
        std::size_t sampleCount;
        int channels;
        int frequency;
        int frames;
        float length;
    };
    const Case cases[] = {
        {22050, 1, 22050, 22050, 1.0f},
        {22050, 2, 22050, 11025, 0.5f},
        {4410, 1, 44100, 4410, 0.1f},
        {0, 1, 44100, 0, 0.0f},
        {5, 2, 10, 2, 0.2f}, // a trailing partial frame is dropped
    };
    for (const Case& c : cases) {
        const auto clip = AudioClip::Create("c", std::vector<float>(c.sampleCount, 0.5f), c.channels, c.frequency);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), c.frames) << c.sampleCount << " " << c.channels;
        EXPECT_FLOAT_EQ(clip->length(), c.length) << c.sampleCount << " " << c.channels;
        // A 44-byte header, then two bytes per sample. The last case keeps 2 whole frames of its 5
        // samples: 44 + 2 * 2 * 2 = 52 bytes, lasting 2 / 10 = 0.2 s.
        EXPECT_EQ(clip->wavBytes().size(), 44u + static_cast<std::size_t>(c.frames * c.channels * 2));
    }
}

TEST_F(AudioClipTest, SamplesSurviveTheWavRoundTripClamped) {
    const auto made = AudioClip::Create("tone", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f}, 2, 8000);
    const auto back = AudioClip::FromWav("tone", made->wavBytes());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 8000);
    EXPECT_EQ(back->samples(), 3);
    EXPECT_EQ(back->wavBytes(), made->wavBytes());
    // 3.0 was clamped to full scale, the same as 1.0.
    const auto& w = made->wavBytes();
    // Samples take two bytes each, so 1.0, at index 3, starts at 44 + 6 and 3.0, at index 5, at 44
    // + 10.
    EXPECT_EQ(w[44 + 10], w[44 + 6]);
    EXPECT_EQ(w[44 + 11], w[44 + 7]);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipTest, EightBitWavIsWidenedToSixteen) {
    // The 16-bit clip's header with 8-bit fields: byte rate, block align, bits, data size, then three samples.
    std::vector<std::uint8_t> wav = AudioClip::Create("b", {0.0f, 0.5f, -0.5f}, 1, 100)->wavBytes();
    const auto expected = wav;
    wav.resize(44);
    // The header numbers are little-endian and small enough here that changing the low byte is
    // enough.
    wav[28] = 100;
    wav[32] = 1;
    wav[34] = 8;
    wav[40] = 3;
    // Eight-bit WAV is unsigned with silence at 0x80 = 128, so 0xC0 is (192 - 128) / 128 = 0.5 and
    // 0x40 is -0.5, the samples of the 16-bit clip.
    wav.insert(wav.end(), {0x80, 0xC0, 0x40});
    const auto clip = AudioClip::FromWav("b", wav);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wavBytes(), expected);
}

TEST_F(AudioClipTest, LoadsNamedAssetAndLogsMissingOne) {
    TempDir dir;
    StoragePaths::SetAssetsRoot(dir.Str());
    const auto made = AudioClip::Create("popup_in", std::vector<float>(800, 0.25f), 1, 8000);
    {
        // The inner block closes the file, so its bytes are written out before Load reads them.
        std::ofstream out(dir / "popup_in.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(made->wavBytes().data()),
                  static_cast<std::streamsize>(made->wavBytes().size()));
    }
    const auto loaded = AudioClip::Load("popup_in");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "popup_in");
    EXPECT_FLOAT_EQ(loaded->length(), 0.1f);
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(AudioClip::Load("popup_out"), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"Audio clip not found: popup_out"});
}

TEST_F(AudioClipTest, BadInputGivesNullAndAnError) {
    std::vector<std::uint8_t> good = AudioClip::Create("x", {0.1f, 0.2f}, 1, 100)->wavBytes();
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> floatFormat = good;
    // Byte 20 holds the format tag, where 1 is PCM and 3 is floating point.
    floatFormat[20] = 3;
    // One byte short of the data size that the header states.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    // Ends after the format chunk, before the data chunk begins.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    const std::vector<std::uint8_t> inputs[] = {{}, notRiff, floatFormat, truncated, noData};
    for (const auto& bytes : inputs) {
        errors.clear();
        EXPECT_EQ(AudioClip::FromWav("x", bytes), nullptr) << bytes.size();
        EXPECT_EQ(errors, std::vector<std::string>{"Audio clip x is not a PCM WAV file"});
    }
    errors.clear();
    // Zero channels or a zero frequency would leave the length without a meaning; each gives null
    // and one error.
    EXPECT_EQ(AudioClip::Create("y", {0.0f}, 0, 100), nullptr);
    EXPECT_EQ(AudioClip::Create("y", {0.0f}, 1, 0), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
