/*
 * Exercises the sound generator from recipe text to finished clip. Built clips are loaded through
 * AudioClip and held against the recipes they come from, while other recipes are synthesized in
 * memory so that their samples can be measured directly. The clip lists and the failure messages
 * are checked with small files written to a temporary folder. Log and StoragePaths are reached
 * through static calls and shared by the tests, so the fixture resets them around each one.
 */
#include "tools/sound_generator/SoundGenerator.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace engine;

const std::string kRecipes = BT_SOUNDS_DIR;

// A recipe that does not parse is recorded as a failure with its reason, and a default recipe
// comes back so that the caller can go on instead of reading an empty optional.
SoundRecipe Recipe(const std::string& json) {
    std::string error;
    auto recipe = SoundRecipe::Parse(json, &error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(SoundRecipe{});
}

class SoundGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetEchoToStderr(false);
    }
    // The storage paths are put back as well, because a test that points the assets root at the
    // built assets would otherwise change what the next test loads.
    void TearDown() override {
        Log::Reset();
        StoragePaths::Reset();
    }
};

// The clip comes from the assets folder and the expected length from the recipe folder, so a clip
// that was not rebuilt after its recipe changed length fails here.
TEST_F(SoundGeneratorTest, BuiltClipsLoadWithTheLengthOfTheirRecipes) {
    StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    for (const char* name : {"button", "select", "match", "bgm_main", "bgm_play"}) {
        std::ifstream in(kRecipes + "/" + name + ".json");
        std::ostringstream text;
        text << in.rdbuf();
        const SoundRecipe recipe = Recipe(text.str());
        auto clip = AudioClip::Load(std::string("sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        // The sample count must match exactly: length times rate, rounded to the nearest whole
        // sample. A 4 second clip at 22050 Hz has 88200 samples.
        EXPECT_EQ(clip->samples(), std::lround(recipe.length * 22050)) << name;
        // The rounding moves the length by at most half a sample, about 0.00002 s, which is well
        // inside this tolerance.
        EXPECT_NEAR(clip->length(), recipe.length, 1e-4) << name;
    }
    // A fixed number, because the loop compares a clip only with its own recipe and would still
    // pass if both changed together.
    EXPECT_NEAR(AudioClip::Load("sounds/bgm_main")->length(), 4.0f, 1e-4f);
}

// The music beds loop: they start and end near silence, so the seam does not click.
TEST_F(SoundGeneratorTest, MusicBedsMeetAtTheirLoopPoint) {
    for (const char* name : {"bgm_main", "bgm_play"}) {
        std::ifstream in(kRecipes + "/" + name + ".json");
        std::ostringstream text;
        text << in.rdbuf();
        const auto samples = SoundGenerator::Synthesize(Recipe(text.str()));
        // front() and back() need a sample to read, so an empty result ends the test here.
        ASSERT_GT(samples.size(), 2u);
        EXPECT_LT(std::abs(samples.front()), 0.02f) << name;
        EXPECT_LT(std::abs(samples.back()), 0.02f) << name;
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        // A silent bed would pass both seam checks above; the lower bound on the peak rules that
        // out.
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LT(peak, 1.0f) << name << " clips";
    }
}

TEST_F(SoundGeneratorTest, ARequiredClipWithoutRecipeFailsNamingIt) {
    TempDir out;
    std::string error;
    // The first name has a recipe and only the second lacks one, so the empty folder below shows
    // that the names are checked before the first clip is written.
    EXPECT_FALSE(SoundGenerator::Run(kRecipes, {"button", "coin_burst"}, out.Str(), &error));
    EXPECT_EQ(error, "no recipe for clip \"coin_burst\" (" + kRecipes + "/coin_burst.json)");
    EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << "nothing is written when a clip is missing";

    // match is not among the required names and still gets its file: the list says which clips
    // must have a recipe, not which ones are built.
    ASSERT_TRUE(SoundGenerator::Run(kRecipes, {"button", "bgm_main"}, out.Str(), &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(out / "match.wav"));

    // The list holds a comment line, an empty line, and a name with spaces and a carriage return
    // around it; just the two bare names may come back. The stream is a temporary, so the file is
    // closed before it is read.
    std::ofstream(out / "clips.txt") << "# the clips the sound settings name\nbutton\n\n  select \r\n";
    std::vector<std::string> names;
    ASSERT_TRUE(SoundGenerator::ReadNameList((out / "clips.txt").string(), names));
    EXPECT_EQ(names, (std::vector<std::string>{"button", "select"}));
    EXPECT_FALSE(SoundGenerator::ReadNameList((out / "none.txt").string(), names));
}

// The build requires a recipe for every clip of the sound settings asset, read from its clip list.
TEST_F(SoundGeneratorTest, TheSoundSettingsClipListIsRequired) {
    TempDir dir;
    std::string error;
    std::vector<std::string> names;
    std::ofstream(dir / "ok.json") << R"({"audioClips": ["button", "select"], "warnOnSkip": false})";
    ASSERT_TRUE(SoundGenerator::ReadSettingsClipList((dir / "ok.json").string(), names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"button", "select"}));

    // Each row gives a file, its text and a part of the expected message. A null text means that
    // the file is not written at all, which tests the unreadable case.
    const struct {
        const char* file;
        const char* text;
        const char* reason;
    } faulty[] = {
        {"none.json", nullptr, "cannot read the settings asset "},
        {"list.json", "[]", "is not a JSON object"},
        {"empty.json", R"({"warnOnSkip": true})", "has no \"audioClips\" list"},
        {"number.json", R"({"audioClips": ["button", 7]})", "lists a clip that is not a name"},
    };
    for (const auto& c : faulty) {
        if (c.text != nullptr) {
            std::ofstream(dir / c.file) << c.text;
        }
        std::vector<std::string> read;
        // The rows share one error string, so each failure has to set its own message; one left
        // over from the row before would not contain this row's reason.
        EXPECT_FALSE(SoundGenerator::ReadSettingsClipList((dir / c.file).string(), read, &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

// Every clip the game plays: heard (not silent), not clipped, and effects short.
TEST_F(SoundGeneratorTest, EveryClipOfTheShippedSettingsIsShortAndClean) {
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(SoundGenerator::ReadSettingsClipList(kRecipes + "/../settings/KWSoundSettings.json", names, &error))
        << error;
    // The count is pinned so that a list read only in part cannot pass by giving the loop less to
    // check. Adding or removing a clip in the settings means changing it.
    EXPECT_EQ(names.size(), 41u);
    for (const std::string& name : names) {
        std::ifstream in(kRecipes + "/" + name + ".json");
        std::ostringstream text;
        text << in.rdbuf();
        const SoundRecipe recipe = Recipe(text.str());
        const auto samples = SoundGenerator::Synthesize(recipe);
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LT(peak, 1.0f) << name << " clips";
        // rfind with position 0 is a prefix test: names that start with bgm_ are music and may be
        // longer than 1.5 s.
        if (name.rfind("bgm_", 0) != 0) {
            EXPECT_LE(recipe.length, 1.5) << name;
        }
    }
}

TEST_F(SoundGeneratorTest, VoicesSoundWhereAndHowTheRecipeSays) {
    // A 441 Hz sine at 44100 Hz: 100 samples a cycle, so its 0.1 s cross zero upwards 44 times after the start.
    const auto tone = SoundGenerator::Synthesize(Recipe(R"({"rate": 44100, "length": 0.2, "voices": [
        {"type": "tone", "freq": 441, "start": 0.05, "length": 0.1, "gain": 1, "attack": 0, "release": 0}]})"));
    // 0.2 s at 44100 Hz. The tone starts at 0.05 s, sample 2205, and ends at 0.15 s, sample 6615.
    ASSERT_EQ(tone.size(), 8820u);
    // 0.1 s holds 44.1 cycles. The start itself is not counted, because the sample before it is 0
    // and not negative; the crossings near 2305, 2405 and so on up to 6605 make 44.
    int rising = 0;
    for (std::size_t i = 1; i < tone.size(); ++i) {
        rising += tone[i - 1] < 0.0f && tone[i] >= 0.0f ? 1 : 0;
    }
    EXPECT_EQ(rising, 44);
    EXPECT_EQ(tone[2204], 0.0f) << "silent before its start";
    // A quarter of a 100-sample cycle is 25 samples, where the sine is at its top.
    EXPECT_NEAR(tone[2205 + 25], 1.0f, 1e-4) << "a quarter cycle in";
    EXPECT_EQ(tone[6616], 0.0f) << "silent after its end";

    // A sequence's rest is silent; its notes sound in their steps.
    const auto seq = SoundGenerator::Synthesize(Recipe(R"({"rate": 8000, "length": 0.3, "voices": [
        {"type": "sequence", "wave": "square", "step": 0.1, "hold": 1, "notes": ["A4", "-", 440], "release": 0}]})"));
    // Mean absolute level of the samples from `from` up to but not including `to`.
    auto loudness = [&](std::size_t from, std::size_t to) {
        float sum = 0.0f;
        for (std::size_t i = from; i < to; ++i) {
            sum += std::abs(seq[i]);
        }
        return sum / static_cast<float>(to - from);
    };
    // A step of 0.1 s at 8000 Hz is 800 samples. The notes are measured 100 samples inside their
    // steps, the rest over its whole step, where with no release nothing of the first note may run
    // on.
    EXPECT_GT(loudness(100, 700), 0.2f);
    EXPECT_EQ(loudness(800, 1600), 0.0f);
    EXPECT_GT(loudness(1700, 2300), 0.2f);

    // Noise is the same for the same seed and differs for another.
    const std::string noise = R"({"length": 0.05, "voices": [{"type": "noise", "length": 0.05, "seed": )";
    // The noise text stops right after the seed's colon, so each use adds a seed and the closing
    // brackets.
    EXPECT_EQ(SoundGenerator::Synthesize(Recipe(noise + "3}]}")), SoundGenerator::Synthesize(Recipe(noise + "3}]}")));
    EXPECT_NE(SoundGenerator::Synthesize(Recipe(noise + "3}]}")), SoundGenerator::Synthesize(Recipe(noise + "4}]}")));
}

TEST_F(SoundGeneratorTest, EnvelopeAndNotes) {
    // Over a length of 1 s this rises to 1 in 0.1 s, falls to 0.5 by 0.2 s, holds until 0.8 s and
    // reaches 0 at 1 s. Halfway through the last part, at 0.9 s, that leaves 0.25. Times before
    // the start give 0.
    const Envelope e{0.1, 0.1, 0.5, 0.2};
    struct Level {
        double t;
        double level;
    };
    for (const Level& c :
         std::vector<Level>{{0.05, 0.5}, {0.1, 1.0}, {0.15, 0.75}, {0.5, 0.5}, {0.9, 0.25}, {1.0, 0.0}, {-0.1, 0.0}}) {
        EXPECT_NEAR(e.LevelAt(c.t, 1.0), c.level, 1e-9) << c.t;
    }
    EXPECT_NEAR(*NoteFrequency("A4"), 440.0, 1e-9);
    // C4 lies nine semitones below A4: 440 times 2 to the power of -9/12 is 261.6256.
    EXPECT_NEAR(*NoteFrequency("C4"), 261.6256, 1e-4);
    EXPECT_NEAR(*NoteFrequency("A#4"), *NoteFrequency("Bb4"), 1e-9);
    EXPECT_NEAR(*NoteFrequency("A2"), 110.0, 1e-9);
    // In turn: a letter past G, no octave, an octave out of range, a small letter, a sharp without
    // an octave, and an octave of two digits.
    for (const char* bad : {"H4", "A", "A9", "a4", "C#", "Cb44"}) {
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
    }
}

TEST_F(SoundGeneratorTest, FaultyRecipesFailWithTheirReason) {
    struct Case {
        std::string json;
        std::string error;
    };
    // Each recipe has one fault, and the message is compared whole, so rewording an error means
    // changing it here too. Voices are counted from 0. In the first row the voice has a length but
    // the recipe itself has none.
    const std::vector<Case> cases = {
        {R"({"voices": [{"type": "tone", "freq": 440, "length": 1}]})", "the recipe needs \"length\""},
        {R"({"length": 1, "voices": []})", "the recipe needs \"voices\""},
        {R"({"length": 1, "voices": [{"type": "drum", "length": 1}]})",
         "voice 0 needs a \"type\": tone, chord, sequence or noise"},
        {R"({"length": 1, "voices": [{"type": "tone", "freq": "H4", "length": 1}]})",
         "voice 0 needs a \"freq\": Hz or a note name like \"A4\""},
        {R"({"length": 1, "voices": [{"type": "tone", "freq": 440}]})", "voice 0 needs \"length\""},
        {R"({"length": 1, "voices": [{"type": "sequence", "step": 0.1, "notes": ["C4", "x"]}]})",
         "voice 0 has a step that is neither a note nor \"-\""},
        {R"({"length": 1, "voices": [{"type": "chord", "notes": ["C4"], "length": 1, "sustain": 2}]})",
         "voice 0: \"sustain\" must be a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundRecipe::Parse(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

} // namespace
