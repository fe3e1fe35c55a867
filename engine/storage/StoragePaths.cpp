/*
 * Holds the two root overrides in one process-wide state and derives the data folder from the
 * environment when it has no override. DataRoot works this out on each call and caches nothing.
 * EnsureDataRoot then creates the folder that DataRoot names.
 */
#include "engine/storage/StoragePaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

StoragePaths::State& StoragePaths::GetState() {
    static State state;
    return state;
}

std::string StoragePaths::DefaultDataRoot(const char* xdgDataHome, const char* home) {
    // A relative or empty value is passed over and HOME is tried instead.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/" + kAppFolder;
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/" + kAppFolder;
    return {};
}

std::string StoragePaths::DataRoot() {
    const State& state = GetState();
    if (!state.dataRoot.empty())
        return state.dataRoot;
    return DefaultDataRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void StoragePaths::SetDataRoot(std::string path) {
    GetState().dataRoot = std::move(path);
}

bool StoragePaths::EnsureDataRoot() {
    const std::string root = DataRoot();
    if (root.empty()) {
        Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
        return false;
    }
    std::error_code ec;
    // The return value is false for a folder that already exists, so ec and the is_directory check
    // decide.
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root, ec)) {
        Log::Error("Cannot create the data folder " + root + ": " + ec.message());
        return false;
    }
    return true;
}

std::string StoragePaths::AssetsRoot() {
    return GetState().assetsRoot;
}

void StoragePaths::SetAssetsRoot(std::string path) {
    GetState().assetsRoot = std::move(path);
}

void StoragePaths::Reset() {
    GetState() = State{};
}

} // namespace engine
