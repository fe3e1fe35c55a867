/*
 * Reads resources through a ConfinedFiles built afresh on the current assets root, so a later
 * SetAssetsRoot applies from the next call. While that root is empty, the byte, text and piecewise
 * loaders log an error and answer nullopt or false without touching any file. LoadMesh gets its
 * bytes from LoadBytes and so inherits that check.
 */
#include "engine/storage/Resources.h"

#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/StoragePaths.h"

namespace engine {

namespace {

ConfinedFiles Assets() {
    return ConfinedFiles(StoragePaths::AssetsRoot());
}

} // namespace

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
    if (StoragePaths::AssetsRoot().empty()) {
        Log::Error("Resource " + std::string(name) + " asked for before the assets folder was set");
        return std::nullopt;
    }
    return Assets().ReadBytes(name);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (StoragePaths::AssetsRoot().empty()) {
        Log::Error("Resource " + std::string(name) + " asked for before the assets folder was set");
        return std::nullopt;
    }
    return Assets().ReadText(name);
}

bool Resources::LoadInPieces(std::string_view name, const std::function<void(std::span<const std::uint8_t>)>& take) {
    if (StoragePaths::AssetsRoot().empty()) {
        Log::Error("Resource " + std::string(name) + " asked for before the assets folder was set");
        return false;
    }
    return Assets().ReadInPieces(name, take);
}

std::optional<Mesh> Resources::LoadMesh(std::string_view name) {
    // The extension is added here, so callers pass "props/crate" and the file read is
    // "props/crate.mesh".
    const auto bytes = LoadBytes(std::string(name) + kMeshExtension);
    if (!bytes)
        return std::nullopt;
    std::string error;
    auto mesh = Mesh::FromBytes(*bytes, &error);
    if (!mesh)
        Log::Error("Mesh " + std::string(name) + " is malformed: " + error);
    return mesh;
}

} // namespace engine
