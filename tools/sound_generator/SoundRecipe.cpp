/*
 * Reads a JSON sound recipe into values checked against fixed ranges, and holds the envelope and
 * pitch arithmetic. Parse reads the recipe's own numbers, then gives each voice to ReadVoice,
 * which takes the shared members first and then those its type needs. Reading stops at the first
 * fault, with a message that says where it is. Optional members that are absent keep the defaults
 * of their structures. NoteFrequency serves the parsing, while Envelope::LevelAt is called for
 * each sample during synthesis.
 */
#include "tools/sound_generator/SoundRecipe.h"

#include "engine/storage/JsonParser.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// In seconds; it bounds the recipe's length as well as the starts, steps, lengths and envelope
// times of its voices.
constexpr double kMaxLength = 60.0;

bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// A number member within [low, high]; absent members keep `out`.
bool ReadNumber(const JsonValue& object, const char* key, double low, double high, double& out, bool required,
                const std::string& where, std::string* error) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        // An absent optional member counts as success; Fail runs only for a required one.
        return !required || Fail(error, where + " needs \"" + key + "\"");
    }
    const JsonNumber* n = value->AsNumber();
    // NaN compares false with both bounds and would slip through the range test, hence the check
    // for a finite value.
    if (n == nullptr || !std::isfinite(n->value) || n->value < low || n->value > high) {
        return Fail(error, where + ": \"" + key + "\" must be a number from " + JsonNumber::FromDouble(low).text +
                               " to " + JsonNumber::FromDouble(high).text);
    }
    out = n->value;
    return true;
}

// A frequency: Hz or a note name.
bool ReadPitch(const JsonValue* value, double& out) {
    if (value == nullptr) {
        return false;
    }
    if (const JsonNumber* n = value->AsNumber()) {
        // Written before the check, so the caller may use out only when the result is true. The
        // pitch must be above 0 because a sweep divides by it.
        out = n->value;
        return std::isfinite(out) && out > 0.0 && out < 20000.0;
    }
    if (const std::string* s = value->AsString()) {
        auto f = NoteFrequency(*s);
        out = f.value_or(0.0);
        return f.has_value();
    }
    return false;
}

bool ReadVoice(const JsonValue& v, std::size_t index, Voice& voice, std::string* error) {
    const std::string where = "voice " + std::to_string(index);
    if (!v.IsObject()) {
        return Fail(error, where + " is not an object");
    }
    const JsonValue* type = v.Find("type");
    // A missing type, or one that is not a string, becomes empty text and ends in the error below.
    const std::string kind = type != nullptr && type->AsString() != nullptr ? *type->AsString() : "";
    if (kind == "tone") {
        voice.type = Voice::Type::Tone;
    } else if (kind == "chord") {
        voice.type = Voice::Type::Chord;
    } else if (kind == "sequence") {
        voice.type = Voice::Type::Sequence;
    } else if (kind == "noise") {
        voice.type = Voice::Type::Noise;
    } else {
        return Fail(error, where + " needs a \"type\": tone, chord, sequence or noise");
    }
    // Checked for every type of voice, though noise makes no use of it.
    if (const JsonValue* wave = v.Find("wave")) {
        const std::string w = wave->AsString() != nullptr ? *wave->AsString() : "";
        if (w == "sine") {
            voice.wave = Waveform::Sine;
        } else if (w == "square") {
            voice.wave = Waveform::Square;
        } else if (w == "triangle") {
            voice.wave = Waveform::Triangle;
        } else if (w == "saw") {
            voice.wave = Waveform::Saw;
        } else {
            return Fail(error, where + ": \"wave\" must be sine, square, triangle or saw");
        }
    }
    Envelope& e = voice.envelope;
    if (!ReadNumber(v, "start", 0.0, kMaxLength, voice.start, false, where, error) ||
        !ReadNumber(v, "gain", 0.0, 4.0, voice.gain, false, where, error) ||
        !ReadNumber(v, "attack", 0.0, kMaxLength, e.attack, false, where, error) ||
        !ReadNumber(v, "decay", 0.0, kMaxLength, e.decay, false, where, error) ||
        !ReadNumber(v, "sustain", 0.0, 1.0, e.sustain, false, where, error) ||
        !ReadNumber(v, "release", 0.0, kMaxLength, e.release, false, where, error)) {
        return false;
    }
    switch (voice.type) {
    case Voice::Type::Tone:
        if (!ReadPitch(v.Find("freq"), voice.frequency)) {
            return Fail(error, where + " needs a \"freq\": Hz or a note name like \"A4\"");
        }
        // Without "to" both ends are the same and the pitch holds steady. The member is looked up
        // before ReadPitch because that returns false for an absent value.
        voice.sweepTo = voice.frequency;
        if (v.Find("to") != nullptr && !ReadPitch(v.Find("to"), voice.sweepTo)) {
            return Fail(error, where + ": \"to\" must be Hz or a note name");
        }
        break;
    case Voice::Type::Chord: {
        const JsonValue* notes = v.Find("notes");
        if (notes == nullptr || notes->AsArray() == nullptr || notes->AsArray()->empty()) {
            return Fail(error, where + " needs \"notes\": a list of notes");
        }
        for (const JsonValue& note : *notes->AsArray()) {
            double f = 0.0;
            if (!ReadPitch(&note, f)) {
                return Fail(error, where + " has a note that is neither Hz nor a note name");
            }
            voice.chord.push_back(f);
        }
        break;
    }
    case Voice::Type::Sequence: {
        if (!ReadNumber(v, "step", 0.01, kMaxLength, voice.step, true, where, error) ||
            !ReadNumber(v, "hold", 0.05, 1.0, voice.hold, false, where, error)) {
            return false;
        }
        const JsonValue* notes = v.Find("notes");
        if (notes == nullptr || notes->AsArray() == nullptr || notes->AsArray()->empty()) {
            return Fail(error, where + " needs \"notes\": notes and \"-\" for rests");
        }
        for (const JsonValue& note : *notes->AsArray()) {
            double f = 0.0;
            // Tested first, since ReadPitch would reject "-". No valid pitch is 0, so a stored 0
            // can only mean a rest.
            if (note.AsString() != nullptr && *note.AsString() == "-") {
                voice.notes.push_back(0.0);
            } else if (ReadPitch(&note, f)) {
                voice.notes.push_back(f);
            } else {
                return Fail(error, where + " has a step that is neither a note nor \"-\"");
            }
        }
        // Follows from the steps: 8 steps of 0.25 s last 2 s. A "length" member in a sequence is
        // not read.
        voice.length = voice.step * static_cast<double>(voice.notes.size());
        break;
    }
    case Voice::Type::Noise: {
        double seed = 1.0;
        // The range leaves out 0, which the noise generator cannot start from, and ends at the
        // largest 32-bit value, so the cast below fits. A fraction is dropped: 1.9 becomes 1.
        if (!ReadNumber(v, "seed", 1.0, 4294967295.0, seed, false, where, error) ||
            !ReadNumber(v, "smoothing", 0.001, 1.0, voice.smoothing, false, where, error)) {
            return false;
        }
        voice.seed = static_cast<std::uint32_t>(seed);
        break;
    }
    }
    // The other types must state their length; a sequence has just worked out its own.
    if (voice.type != Voice::Type::Sequence &&
        !ReadNumber(v, "length", 0.001, kMaxLength, voice.length, true, where, error)) {
        return false;
    }
    return true;
}

} // namespace

// Attack rises from 0 to 1, decay falls to sustain, and the level then holds. With attack 0.1,
// decay 0.2 and sustain 0.5, the level is 0.5 at t 0.05, 0.75 at t 0.2 and 0.5 from t 0.3 on. An
// attack or decay of 0 skips its branch, so there is no division by zero.
double Envelope::LevelAt(double t, double length) const {
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    double level = sustain;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0 + (sustain - 1.0) * (t - attack) / decay;
    }
    // Release is counted back from the end and scales whatever level has been reached, so a note
    // too short for its attack still fades out. With length 1 and release 0.2, the level at t 0.9
    // is halved.
    const double untilEnd = length - t;
    if (release > 0.0 && untilEnd < release) {
        level *= untilEnd / release;
    }
    return level;
}

std::optional<double> NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    // Octaves count from C, so A is 9 semitones up and B is 11, while C is 0.
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must remain. The length is compared first, so "A#" is rejected
    // before a character past its end is read; "A44" fails the same test.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        return std::nullopt;
    }
    const int octave = note[at] - '0';
    // Semitones from A4, which is 440 Hz: C4 gives 0 + 0 - 9 = -9, about 261.6 Hz, and Bb4 gives 0
    // + 10 - 9 = 1, about 466.2 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::optional<SoundRecipe> SoundRecipe::Parse(std::string_view json, std::string* error) {
    auto parsed = JsonParser::Parse(json);
    if (!parsed) {
        Fail(error, "not JSON: " + parsed.Error().Describe());
        return std::nullopt;
    }
    if (!parsed->IsObject()) {
        Fail(error, "the recipe is not a JSON object");
        return std::nullopt;
    }
    SoundRecipe recipe;
    // ReadNumber fills a double, so the default goes in here and the result is cut back to a whole
    // number below.
    double rate = recipe.rate;
    if (!ReadNumber(*parsed, "rate", 8000.0, 96000.0, rate, false, "the recipe", error) ||
        !ReadNumber(*parsed, "length", 0.001, kMaxLength, recipe.length, true, "the recipe", error) ||
        !ReadNumber(*parsed, "gain", 0.0, 4.0, recipe.gain, false, "the recipe", error)) {
        return std::nullopt;
    }
    recipe.rate = static_cast<int>(rate);
    const JsonValue* voices = parsed->Find("voices");
    if (voices == nullptr || voices->AsArray() == nullptr || voices->AsArray()->empty()) {
        Fail(error, "the recipe needs \"voices\"");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < voices->AsArray()->size(); ++i) {
        // A new voice for each pass, so nothing carries over from the one before. Messages count
        // from 0: the first voice is "voice 0".
        Voice voice;
        if (!ReadVoice((*voices->AsArray())[i], i, voice, error)) {
            return std::nullopt;
        }
        recipe.voices.push_back(std::move(voice));
    }
    return recipe;
}

} // namespace engine
