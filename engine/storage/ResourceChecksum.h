#pragma once
// The checksum of a built resource file, kept beside it as "<name>.sha256": one line as sha256sum writes and checks
// it, "<SHA-256 in 64 lower-case hex digits>  <name>\n" (so `sha256sum -c` in the assets folder checks it too). A
// resource read through it is refused when any byte of it was changed, when it was cut short or grown, and when its
// checksum file is missing or is not such a line for it.
//
// A checksum list holds such lines for several resources in one file, one line each, the names relative to the
// assets folder ("<SHA-256>  atlases/tiles.png\n"), so `sha256sum -c LIST` in the assets folder checks it too.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceChecksum {
public:
    static constexpr const char* kExtension = ".sha256";

    // The SHA-256 of the bytes in 64 lower-case hex digits.
    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);
    // The text of the checksum file of the file `name` holding `bytes`.
    static std::string FileText(std::string_view name, std::span<const std::uint8_t> bytes);
    // Why `bytes` are not the file `name` that `checksumText` (nullopt: no checksum file) vouches for, as a clause
    // that can follow the file's name ("its checksum file ... is missing"); empty when they are.
    static std::string Problem(std::string_view name, std::span<const std::uint8_t> bytes,
                               const std::optional<std::string>& checksumText);
    // Problem for the resource `name` and its checksum file, both read from the assets folder; "it is missing"
    // when the resource itself is.
    static std::string ResourceProblem(std::string_view name);

    // A resource named in a checksum list that is not as the list vouches for it.
    struct ListedProblem {
        std::string name;    // as it may be printed: control characters escaped, a long name cut ("atlases/a\r.png")
        std::string problem; // a clause that can follow its name: "it is missing", "its SHA-256 ..."
    };
    struct ListCheck {
        // Why the list itself cannot be used, as a clause that can follow its name; empty when it can.
        std::string listProblem;
        // Each listed resource that is missing or changed, in the list's order; none when the list is unusable.
        std::vector<ListedProblem> files;
    };
    // Reads the checksum list `listName` from the assets folder, then each resource it names whole. The list is
    // unusable when it is missing, names no file, has a line that is not a SHA-256 and a name, or is not the list
    // whose own SHA-256 is `listSha256` (the one the build wrote: not a line removed, nor cut short at a line's end).
    static ListCheck CheckList(std::string_view listName, std::string_view listSha256);
};

} // namespace engine
