/*
 * Forwards reads and writes of texts and contexts to one process-wide store held in a shared
 * pointer. SetFileSystem has to run before the other calls can reach a store; until then they log
 * the operation with its path or key and return an empty result instead of throwing.
 */
#include "data/JsonFileSystem.h"

#include <utility>

#include "engine/log/Log.h"

namespace {

void NotInstalled(const char* operation, const std::string& name) {
    engine::Log::Error(std::string("JsonFileSystem.") + operation + " without an installed file system: " + name);
}

} // namespace

// A function-local static is built on first use, so a store can be installed even from another
// file's static initializer. The reference returned lets SetFileSystem replace the pointer in
// place.
std::shared_ptr<IJsonFileSystem>& JsonFileSystem::fsInterface() {
    static std::shared_ptr<IJsonFileSystem> installed;
    return installed;
}

bool JsonFileSystem::HasVaileFileSystem() {
    return fsInterface() != nullptr;
}

void JsonFileSystem::SetFileSystem(std::shared_ptr<IJsonFileSystem> newFS) {
    fsInterface() = std::move(newFS);
}

std::optional<std::string> JsonFileSystem::Read(const std::string& path) {
    if (!fsInterface()) {
        NotInstalled("Read", path);
        // JsonReader turns this nullopt into its "cannot be read" exception, the same as for a
        // store that finds no text.
        return std::nullopt;
    }
    return fsInterface()->Read(path);
}

void JsonFileSystem::Write(const std::string& path, const std::string& content) {
    if (!fsInterface())
        return NotInstalled("Write", path);
    fsInterface()->Write(path, content);
}

std::string JsonFileSystem::LoadContext(const std::string& key) {
    if (!fsInterface()) {
        NotInstalled("LoadContext", key);
        // The return type has no "none", so a missing store looks like an empty context to the
        // caller.
        return {};
    }
    return fsInterface()->LoadContext(key);
}

void JsonFileSystem::SaveContext(const std::string& key, const std::string& content) {
    if (!fsInterface())
        return NotInstalled("SaveContext", key);
    fsInterface()->SaveContext(key, content);
}
