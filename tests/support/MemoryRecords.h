#pragma once
// Saved records kept in memory instead of the preference store, so a test reads back what the game saved and
// starts with none; files are never found.
#include "data/IJsonFileSystem.h"

#include <map>
#include <optional>
#include <string>

namespace testsupport {

class MemoryRecords : public IJsonFileSystem {
public:
    std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
    void Write(const std::string&, const std::string&) override {}
    std::string LoadContext(const std::string& key) override {
        auto it = records.find(key);
        return it != records.end() ? it->second : std::string();
    }
    void SaveContext(const std::string& key, const std::string& content) override { records[key] = content; }

    std::map<std::string, std::string> records;
};

} // namespace testsupport
