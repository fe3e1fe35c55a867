#pragma once
// Reads the content sources (formats in assets/levels/README.md): the root file, the pack and daily-pack files,
// the outfit list and the layouts. Format problems (unknown words, bad numbers, fields given twice, missing
// fields) go to the problem list with their file and line; what could be read is returned all the same.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_compiler/ContentModel.h"
#include "tools/data_compiler/Problems.h"

namespace content {

class ContentReader {
public:
    // The root file "root.txt" of the folder, every file it names (paths relative to the folder) and every
    // layout "layouts/<name>.txt".
    static ContentSource ReadFolder(const std::filesystem::path& folder, Problems& problems);

    // One file's text; `file` is the name used in problems.
    static Layout ReadLayout(const std::string& name, const std::string& file, const std::string& text,
                             Problems& problems);
    static PackSource ReadPack(const std::string& file, const std::string& text, Problems& problems);
    static DailySource ReadDaily(const std::string& file, const std::string& text, Problems& problems);
    static std::vector<OutfitSource> ReadOutfits(const std::string& file, const std::string& text, Problems& problems);
};

} // namespace content
