#pragma once
// The installed record store of the saved-records JSON text (the game installs ResourceFileSystem when it first
// loads its data). Calls before one is installed are logged as errors and answer nothing.
#include <memory>
#include <optional>
#include <string>

#include "data/IJsonFileSystem.h"

class JsonFileSystem {
public:
    static bool HasVaileFileSystem();
    // Installs a store; nullptr uninstalls it (tests).
    static void SetFileSystem(std::shared_ptr<IJsonFileSystem> newFS);

    static std::optional<std::string> Read(const std::string& path);
    static void Write(const std::string& path, const std::string& content);
    static std::string LoadContext(const std::string& key);
    static void SaveContext(const std::string& key, const std::string& content);

private:
    static std::shared_ptr<IJsonFileSystem>& fsInterface();
};
