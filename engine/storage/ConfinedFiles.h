#pragma once
// File access confined to one root folder (the data folder or the assets folder). Paths are relative to the root
// ("a/b.txt"); an absolute path is accepted only when it lies inside the root. A path is refused (logged, answered
// false or nullopt) when it is empty, climbs out of the root with "..", or passes through a symbolic link anywhere
// below the root: no operation ever follows a link, so nothing outside the root is read, written or deleted.
// Text is UTF-8: reads drop a leading byte-order mark and turn ill-formed sequences into U+FFFD; writes add no mark.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ConfinedFiles {
public:
    explicit ConfinedFiles(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The full path for a relative one, or nullopt when it is refused (see above). Exposed for callers that hand
    // a path to a library (SQLite).
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view path) const; // a file or a folder
    bool IsFile(std::string_view path) const;
    std::optional<std::string> ReadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
    // The file's bytes handed to `take` in pieces as they are read, for a reader that need not hold it whole;
    // false when it is refused, missing or cannot be read to its end.
    bool ReadInPieces(std::string_view path, const std::function<void(std::span<const std::uint8_t>)>& take) const;
    // Replaces the file's content (written to a temporary file beside it, then renamed over it). The folder must
    // exist.
    bool WriteText(std::string_view path, std::string_view text) const;
    bool WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) const;
    bool AppendText(std::string_view path, std::string_view text) const;
    // Deletes one file; false when it is missing or is a folder.
    bool Delete(std::string_view path) const;
    // Creates the folder and any missing parents below the root.
    bool CreateFolder(std::string_view path) const;
    // Deletes a folder and everything in it; links inside it are removed as links, never followed. The root
    // itself cannot be deleted. True when the folder is gone afterwards (also when it was missing).
    bool DeleteTree(std::string_view path) const;

private:
    bool WriteAll(std::string_view path, const char* data, std::size_t size) const;

    std::filesystem::path root_;
};

} // namespace engine
