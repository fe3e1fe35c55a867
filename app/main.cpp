// BRAMBLE TIDE: entry point. Until the window and the screens exist, the binary checks the game data it ships with
// and reports what it has.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "data/schema/DataCheck.h"
#include "data/schema/DataContainer.h"
#include "engine/storage/StoragePaths.h"

namespace {

// The build writes the game's resources into assets/ beside the binary.
std::string AssetsFolderBesideBinary(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") != 0) {
            std::fprintf(stderr, "bramble-tide: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    std::printf("BRAMBLE TIDE %s\n", BT_VERSION);

    engine::StoragePaths::SetAssetsRoot(AssetsFolderBesideBinary(argv[0]));
    DataContainer::SetPostfix("MASTER");
    std::string message;
    if (!DataCheck::VerifyAtStartup(&message)) {
        std::fprintf(stderr, "bramble-tide: %s\n", message.c_str());
        return 1;
    }
    const Data::Root& root = *DataContainer::Data();
    std::size_t levels = 0;
    for (const auto& pack : Data::Items(root.packages))
        levels += Data::Items(pack->levels).size();
    std::printf("Game data: %zu packs with %zu levels, %zu daily packs, %zu outfit items.\n",
                Data::Items(root.packages).size(), levels, Data::Items(root.dailyPacks).size(),
                Data::Items(root.characterItems).size());
    std::printf("This build has the board rules and the game data with its saved records; the window and the\n"
                "screens are not built yet.\n");
    return 0;
}
