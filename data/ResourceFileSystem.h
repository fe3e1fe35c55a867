#pragma once
// The record store the game installs: each record text is one string entry of the preference store, named by the
// holder's key exactly; linked texts are read from the data folder's "Data/text/" folder.
#include <optional>
#include <string>
#include <string_view>

#include "data/IJsonFileSystem.h"

class ResourceFileSystem : public IJsonFileSystem {
public:
    // The folder below "Data/text/" that linked texts are read from; nothing chooses another, so it is empty.
    static constexpr std::string_view subPath = "";

    // "Data/text/" + subPath + "/" + path + ".txt" under the data folder. Only a plain file name (see
    // JsonFileLinkAttribute::IsSafeLinkName) is read; any other path is refused with an error in the log.
    std::optional<std::string> Read(const std::string& path) override;
    // The data tree is never written as text: this logs an error and writes nothing.
    void Write(const std::string& path, const std::string& content) override;
    // The preference string under key; empty when there is none.
    std::string LoadContext(const std::string& key) override;
    // Sets the preference string; it reaches the disk with the store's next save.
    void SaveContext(const std::string& key, const std::string& content) override;
};
