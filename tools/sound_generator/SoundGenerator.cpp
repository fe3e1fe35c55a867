/*
 * Turns sound recipes into samples and WAV files. Run takes the whole path: it collects the recipe
 * files by name, checks the required names, then parses each recipe and hands it to Wav, which has
 * Synthesize make the samples and AudioClip encode them. Synthesize adds the voices into one
 * buffer of doubles and limits the sum only at the end. The two list readers append to the
 * caller's vector, so names from several sources can be gathered before Run.
 */
#include "tools/sound_generator/SoundGenerator.h"

#include "engine/audio/AudioClip.h"
#include "engine/storage/JsonParser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Returns false in every case, so a caller can set the message and leave in one statement; a null
// error drops the message.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// One cycle of the waveform at phase 0..1.
double Wave(Waveform wave, double phase) {
    // Sine and triangle peak at 1, square at 0.6 and saw at 0.7. The triangle starts its cycle at
    // -1, the sine at 0.
    switch (wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Square:
        return phase < 0.5 ? 0.6 : -0.6;
    case Waveform::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Waveform::Saw:
        return 0.7 * (2.0 * phase - 1.0);
    }
    return 0.0;
}

// A pitched note from `start` for `length` seconds, sweeping exponentially from `from` to `to` Hz.
void AddNote(std::vector<double>& mix, int rate, Waveform wave, double start, double length, double from, double to,
             double gain, const Envelope& envelope) {
    // Times are rounded to whole samples: 0.5 s at rate 44100 is sample 22050. The loop also stops
    // at the end of the buffer, so a note that outlasts the recipe is cut there.
    const std::size_t first = static_cast<std::size_t>(std::llround(start * rate));
    const std::size_t count = static_cast<std::size_t>(std::llround(length * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Equal times give equal pitch ratios: halfway from 440 to 880 Hz this is about 622 Hz,
        // not 660. Both ends must be above 0; equal ends give a steady pitch.
        const double f = from * std::pow(to / from, t / length);
        mix[first + i] += gain * envelope.LevelAt(t, length) * Wave(wave, phase);
        // The phase is summed step by step because f changes during a sweep; working it out from t
        // and the current f would give the wrong pitch. Dropping the whole cycles keeps it in the
        // range Wave expects.
        phase += f / rate;
        phase -= std::floor(phase);
    }
}

void AddNoise(std::vector<double>& mix, int rate, const Voice& v) {
    const std::size_t first = static_cast<std::size_t>(std::llround(v.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::llround(v.length * rate));
    // Must not be 0, since xorshift would then stay at 0 for good; the recipe parser accepts seeds
    // from 1 up.
    std::uint32_t state = v.seed;
    double smoothed = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        // xorshift32: the same noise on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1: the largest value, 4294967295, gives 2 - 1 = 1.
        const double white = static_cast<double>(state) / 2147483647.5 - 1.0;
        // A simple low-pass filter: each sample moves part of the way to the new value. With
        // smoothing 1 the noise passes unchanged; smaller values make it duller and quieter.
        smoothed += v.smoothing * (white - smoothed);
        const double t = static_cast<double>(i) / rate;
        mix[first + i] += v.gain * v.envelope.LevelAt(t, v.length) * smoothed;
    }
}

} // namespace

std::vector<float> SoundGenerator::Synthesize(const SoundRecipe& recipe) {
    const int rate = recipe.rate;
    // The recipe's length alone sets the size, so voices neither extend nor shorten the clip: 2 s
    // at rate 44100 is 88200 samples.
    std::vector<double> mix(static_cast<std::size_t>(std::llround(recipe.length * rate)), 0.0);
    for (const Voice& v : recipe.voices) {
        switch (v.type) {
        case Voice::Type::Tone:
            AddNote(mix, rate, v.wave, v.start, v.length, v.frequency, v.sweepTo, v.gain, v.envelope);
            break;
        case Voice::Type::Chord:
            for (double f : v.chord) {
                // The gain is shared out, so three notes at gain 0.6 get 0.2 each and together
                // stay within the voice's gain.
                AddNote(mix, rate, v.wave, v.start, v.length, f, f, v.gain / static_cast<double>(v.chord.size()),
                        v.envelope);
            }
            break;
        case Voice::Type::Sequence:
            for (std::size_t n = 0; n < v.notes.size(); ++n) {
                // A rest is stored as 0 and only lets its step pass; AddNote would divide by it.
                // With step 0.25 and hold 0.8 the third note starts 0.5 s into the voice and
                // sounds for 0.2 s.
                if (v.notes[n] > 0.0) {
                    AddNote(mix, rate, v.wave, v.start + v.step * static_cast<double>(n), v.step * v.hold, v.notes[n],
                            v.notes[n], v.gain, v.envelope);
                }
            }
            break;
        case Voice::Type::Noise:
            AddNoise(mix, rate, v);
            break;
        }
    }
    std::vector<float> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Voices that overlap can add up to more than 1, so peaks are cut off here.
        samples[i] = static_cast<float>(std::clamp(mix[i] * recipe.gain, -1.0, 1.0));
    }
    return samples;
}

std::vector<std::uint8_t> SoundGenerator::Wav(const std::string& name, const SoundRecipe& recipe) {
    auto clip = AudioClip::Create(name, Synthesize(recipe), 1, recipe.rate);
    // One channel. If no clip can be made the result is empty, which Run reports as a failed
    // write.
    return clip != nullptr ? clip->wavBytes() : std::vector<std::uint8_t>{};
}

bool SoundGenerator::ReadNameList(const std::string& path, std::vector<std::string>& names) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Dropping '\r' as well lets lists with Windows line ends work; a '#' after leading blanks
        // still marks a comment.
        const auto begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos || line[begin] == '#') {
            continue;
        }
        const auto end = line.find_last_not_of(" \t\r");
        names.push_back(line.substr(begin, end - begin + 1));
    }
    return true;
}

bool SoundGenerator::ReadSettingsClipList(const std::string& path, std::vector<std::string>& names,
                                          std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(error, "cannot read the settings asset " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto parsed = JsonParser::Parse(text.str());
    if (!parsed || !parsed->IsObject()) {
        return Fail(error, "the settings asset " + path + " is not a JSON object");
    }
    const JsonValue* list = parsed->Find("audioClips");
    const JsonValue::Array* clips = list != nullptr ? list->AsArray() : nullptr;
    if (clips == nullptr) {
        return Fail(error, "the settings asset " + path + " has no \"audioClips\" list");
    }
    for (const JsonValue& clip : *clips) {
        const std::string* name = clip.AsString();
        if (name == nullptr || name->empty()) {
            return Fail(error, "the settings asset " + path + " lists a clip that is not a name");
        }
        // Names are added as they are read, so after a failure the vector may already hold some of
        // them.
        names.push_back(*name);
    }
    return true;
}

bool SoundGenerator::Run(const std::string& recipeDir, const std::vector<std::string>& required,
                         const std::string& outDir, std::string* error) {
    // The map sorts by clip name, so the order of work does not depend on how the folder is
    // listed.
    std::map<std::string, std::filesystem::path> recipes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(recipeDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            recipes[entry.path().stem().string()] = entry.path();
        }
    }
    // A folder that cannot be opened gives a loop with no passes, so the error shows only here.
    if (ec) {
        return Fail(error, "cannot read the recipe folder " + recipeDir + ": " + ec.message());
    }
    for (const std::string& name : required) {
        if (!recipes.contains(name)) {
            return Fail(error, "no recipe for clip \"" + name + "\" (" + recipeDir + "/" + name + ".json)");
        }
    }
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        return Fail(error, "cannot make " + outDir + ": " + ec.message());
    }
    for (const auto& [name, path] : recipes) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        auto recipe = SoundRecipe::Parse(text.str(), &why);
        if (!in || !recipe) {
            // The run ends at the first faulty recipe; WAV files written before it stay in place.
            return Fail(error, path.string() + ": " + (recipe ? "cannot be read" : why));
        }
        const auto bytes = Wav(name, *recipe);
        const std::string file = (std::filesystem::path(outDir) / (name + AudioClip::kExtension)).string();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out what is still buffered, so a late failure, such as a full disk, shows
        // in the test below.
        out.close();
        if (bytes.empty() || !out) {
            return Fail(error, file + ": cannot be written");
        }
    }
    return true;
}

} // namespace engine
