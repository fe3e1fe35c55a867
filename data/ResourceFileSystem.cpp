/*
 * Serves record texts from two places: linked texts come from files under the data folder, and
 * contexts are strings in the preference store. The two never mix, and Read reports its failures
 * in the log as well as by nullopt.
 */
#include "data/ResourceFileSystem.h"

#include "data/JsonFileLinkAttribute.h"
#include "engine/log/Log.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"

std::optional<std::string> ResourceFileSystem::Read(const std::string& path) {
    // The name is checked before it becomes part of a path. With subPath empty, "items" leads to
    // "Data/text/items.txt".
    if (!JsonFileLinkAttribute::IsSafeLinkName(path)) {
        engine::Log::Error("ResourceFileSystem.Read refused the path " + path + ": only a plain file name is read");
        return std::nullopt;
    }
    std::string relative = "Data/text/";
    // Skipping an empty subPath avoids a doubled slash.
    if (!subPath.empty())
        relative += std::string(subPath) + "/";
    relative += path + ".txt";
    const engine::ConfinedFiles files(engine::StoragePaths::DataRoot());
    auto text = files.ReadText(relative);
    if (!text)
        engine::Log::Error("ResourceFileSystem.Read cannot read " + relative);
    return text;
}

void ResourceFileSystem::Write(const std::string& path, const std::string& /*content*/) {
    engine::Log::Error("ResourceFileSystem.Write is not implemented while writing " + path);
}

std::string ResourceFileSystem::LoadContext(const std::string& key) {
    return engine::PreferenceStore::Instance().GetString(key);
}

void ResourceFileSystem::SaveContext(const std::string& key, const std::string& content) {
    engine::PreferenceStore::Instance().SetString(key, content);
}
