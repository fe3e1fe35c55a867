#pragma once
// The data compiler: reads the content sources, checks them, and writes the game data file
// "Data.Root.<set>.bin" with its checksum file "Data.Root.<set>.bin.sha256" (engine::ResourceChecksum) and one
// thumbnail mesh per pack level "thumb/<set>/lv_thumb_<pack>_<level>.mesh" into the assets folder of a build tree.
// Nothing is written when the content has a problem.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Mesh.h"
#include "tools/data_compiler/ContentChecks.h"
#include "tools/data_compiler/ContentModel.h"
#include "tools/data_compiler/Problems.h"

namespace content {

struct Compiled {
    std::string data; // the Root message
    std::vector<std::pair<std::string, engine::Mesh>> thumbnails;
};

class DataCompiler {
public:
    // Empty result data when the problems are not empty afterwards.
    static Compiled Compile(const ContentSource& source, const ContentRules& rules, Problems& problems);

    // Replaces the set's data file, its checksum file and thumbnails in the assets folder; false with *error on a
    // file failure.
    static bool WriteOutputs(const Compiled& compiled, const std::filesystem::path& assets, const std::string& set,
                             std::string* error);

    // The command line: data_compiler --sources <assets/levels> --out <build assets folder> [--set MASTER].
    static int Main(int argc, char** argv);
};

} // namespace content
