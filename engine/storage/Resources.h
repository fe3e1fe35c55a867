#pragma once
// Resources by name from the built assets folder (StoragePaths::AssetsRoot()). A name is a path relative to that
// folder with "/" between folders ("thumb/MASTER/lv_thumb_1_2"); it is confined to the folder like every file
// access. Raw bytes and text are read from the file of exactly that name ("Data.Root.MASTER.bin"); settings assets
// from "<name>.json" and meshes from "<name>.mesh" (format in Mesh.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/Mesh.h"

namespace engine {

class Resources {
public:
    static constexpr const char* kSettingsExtension = ".json";
    static constexpr const char* kMeshExtension = ".mesh";

    // nullopt when the resource is missing.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    // nullopt when missing or malformed (malformed is logged as an error).
    static std::optional<Mesh> LoadMesh(std::string_view name);

    // A settings asset read with the JSON utility. A missing asset answers a record with its defaults (logged as
    // a warning); a malformed one too (logged as an error).
    template <JsonRecord T> static T LoadSettings(std::string_view name) {
        const auto text = LoadText(std::string(name) + kSettingsExtension);
        if (!text) {
            Log::Warning("Settings asset not found: " + std::string(name) + "; using defaults");
            return T{};
        }
        auto record = JsonUtility::FromJson<T>(*text);
        if (!record) {
            Log::Error("Settings asset " + std::string(name) + " is malformed: " + record.Error().Describe() +
                       "; using defaults");
            return T{};
        }
        return std::move(*record);
    }
};

} // namespace engine
