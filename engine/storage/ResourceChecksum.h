#pragma once
// The checksum of a built resource file, kept beside it as "<name>.sha256": one line as sha256sum writes and checks
// it, "<SHA-256 in 64 lower-case hex digits>  <name>\n" (so `sha256sum -c` in the assets folder checks it too). A
// resource read through it is refused when any byte of it was changed, when it was cut short or grown, and when its
// checksum file is missing or is not such a line for it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
};

} // namespace engine
