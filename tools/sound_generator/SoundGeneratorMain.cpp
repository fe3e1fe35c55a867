// Synthesises every clip recipe of a folder into WAV files: the build runs it to make the game's sounds.
//   sound_generator --recipes DIR --out DIR [--require CLIP]... [--require-list FILE] [--require-settings FILE]
// A required clip (named on the command line, one a line in the list file, or in the "audioClips" list of a sound
// settings asset) without a recipe fails the run.
#include "tools/sound_generator/SoundGenerator.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: sound_generator --recipes DIR --out DIR [--require CLIP]... [--require-list FILE]\n"
                         "       [--require-settings FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string recipes;
    std::string out;
    std::vector<std::string> required;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        const std::string value = argv[++i];
        if (arg == "--recipes") {
            recipes = value;
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--require") {
            required.push_back(value);
        } else if (arg == "--require-list") {
            if (!engine::SoundGenerator::ReadNameList(value, required)) {
                std::fprintf(stderr, "sound_generator: cannot read the clip list %s\n", value.c_str());
                return 1;
            }
        } else if (arg == "--require-settings") {
            std::string error;
            if (!engine::SoundGenerator::ReadSettingsClipList(value, required, &error)) {
                std::fprintf(stderr, "sound_generator: %s\n", error.c_str());
                return 1;
            }
        } else {
            return Usage();
        }
    }
    if (recipes.empty() || out.empty()) {
        return Usage();
    }
    std::string error;
    if (!engine::SoundGenerator::Run(recipes, required, out, &error)) {
        std::fprintf(stderr, "sound_generator: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
