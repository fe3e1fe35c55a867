#pragma once
// Where the saved-records JSON texts live: separate texts by file name (the targets of file links) and the record
// texts by holder key.
#include <optional>
#include <string>

class IJsonFileSystem {
public:
    virtual ~IJsonFileSystem() = default;
    // The whole text of a linked file; nullopt when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
    virtual void Write(const std::string& path, const std::string& content) = 0;
    // The record text under key; empty when none is stored.
    virtual std::string LoadContext(const std::string& key) = 0;
    virtual void SaveContext(const std::string& key, const std::string& content) = 0;
};
