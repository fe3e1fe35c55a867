#pragma once
// Synthesises clips from their recipes into 16-bit PCM mono WAV files: the build runs it over assets/sounds to
// make <build>/assets/sounds/<clip>.wav. The same recipe always gives the same bytes.
#include "tools/sound_generator/SoundRecipe.h"

#include <string>
#include <vector>

namespace engine {

class SoundGenerator {
public:
    // The clip's samples in -1..1 at the recipe's rate: every voice mixed over the recipe's length.
    static std::vector<float> Synthesize(const SoundRecipe& recipe);
    // The clip as WAV bytes.
    static std::vector<std::uint8_t> Wav(const std::string& name, const SoundRecipe& recipe);

    // Every recipe "<clip>.json" of `recipeDir` to "<outDir>/<clip>.wav". False (and *error) when a required clip
    // has no recipe (named in the error, before anything is written), a recipe is faulty, or a file cannot be
    // written.
    static bool Run(const std::string& recipeDir, const std::vector<std::string>& required, const std::string& outDir,
                    std::string* error);
    // Clip names one a line; blank lines and lines starting with '#' are skipped. False when the file is unreadable.
    static bool ReadNameList(const std::string& path, std::vector<std::string>& names);
    // The clip names of a sound settings asset (its "audioClips" list). False (and *error) when the file is
    // unreadable, not a JSON object, or its list is missing or holds something other than names.
    static bool ReadSettingsClipList(const std::string& path, std::vector<std::string>& names, std::string* error);
};

} // namespace engine
