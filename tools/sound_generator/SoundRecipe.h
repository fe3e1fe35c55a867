#pragma once
// A clip recipe: the JSON file assets/sounds/<clip>.json that says how the clip is synthesised (voices of tones,
// chords, note sequences and noise, each with its envelope; assets/sounds/README.md describes the format).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay to the sustain level, and a release at the end of the voice; seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;

    // The level at `t` seconds into a voice that sounds for `length` seconds.
    double LevelAt(double t, double length) const;
};

struct Voice {
    enum class Type { Tone, Chord, Sequence, Noise };
    Type type = Type::Tone;
    Waveform wave = Waveform::Sine;
    double start = 0.0;
    double length = 0.0; // tones, chords, noise; a sequence lasts step x its notes
    double gain = 0.5;
    Envelope envelope;
    // Tone: from `frequency` to `sweepTo` (the same when not sweeping), exponentially. Chord: all frequencies.
    double frequency = 0.0;
    double sweepTo = 0.0;
    std::vector<double> chord;
    // Sequence: one entry per step, 0 for a rest; each note sounds `hold` of its step.
    double step = 0.0;
    double hold = 0.9;
    std::vector<double> notes;
    // Noise: a fixed seed so every build gives the same clip, and a one-pole low-pass (1: none).
    std::uint32_t seed = 1;
    double smoothing = 1.0;
};

struct SoundRecipe {
    int rate = 22050;
    double length = 0.0;
    double gain = 1.0;
    std::vector<Voice> voices;

    static std::optional<SoundRecipe> Parse(std::string_view json, std::string* error);
};

// A note name ("A4", "C#5", "Bb3") to its frequency in Hz (A4 = 440); nullopt when it is none.
std::optional<double> NoteFrequency(std::string_view note);

} // namespace engine
