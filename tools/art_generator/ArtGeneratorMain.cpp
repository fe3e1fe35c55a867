// Draws every atlas recipe of a folder into <out>/atlases/: the build runs it to make the game's sprite atlases.
//   art_generator --recipes DIR --fonts DIR --out DIR
#include "tools/art_generator/ArtGenerator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Exits with 2 on a bad command line, 1 at the first recipe that cannot be loaded, drawn or
// written, and 0 otherwise. Atlases written before a failure stay in the output folder.
int main(int argc, char** argv) {
    std::string recipes;
    std::string fonts;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments come in pairs and `++i` below steps over the value, so a flag in the last
        // place has no value and is refused. A flag given twice keeps its last value.
        if (i + 1 >= argc || (arg != "--recipes" && arg != "--fonts" && arg != "--out")) {
            std::fprintf(stderr, "usage: art_generator --recipes DIR --fonts DIR --out DIR\n");
            return 2;
        }
        (arg == "--recipes" ? recipes : arg == "--fonts" ? fonts : out) = argv[++i];
    }
    if (recipes.empty() || fonts.empty() || out.empty()) {
        std::fprintf(stderr, "usage: art_generator --recipes DIR --fonts DIR --out DIR\n");
        return 2;
    }
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception; the test below then reports it.
    for (const auto& entry : std::filesystem::directory_iterator(recipes, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "art_generator: no recipes (*.json) in %s\n", recipes.c_str());
        return 1;
    }
    // A directory lists its entries in no fixed order, so sorting keeps the order of the work and
    // its output the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        auto recipe = engine::ArtRecipe::Load(file.string(), &error);
        if (!recipe) {
            std::fprintf(stderr, "art_generator: %s\n", error.c_str());
            return 1;
        }
        if (recipe->atlas != file.stem().string()) {
            // The build knows an atlas's files by its recipe's file name.
            std::fprintf(stderr, "art_generator: %s: the atlas is named \"%s\", not after its file\n",
                         file.string().c_str(), recipe->atlas.c_str());
            return 1;
        }
        auto atlas = engine::ArtGenerator::Draw(*recipe, fonts, &error);
        if (!atlas || !engine::ArtGenerator::Write(*recipe, *atlas, out, &error)) {
            std::fprintf(stderr, "art_generator: %s: %s\n", file.string().c_str(), error.c_str());
            return 1;
        }
        std::printf("art_generator: atlases/%s with %zu frames\n", recipe->atlas.c_str(), atlas->frames.size());
    }
    return 0;
}
