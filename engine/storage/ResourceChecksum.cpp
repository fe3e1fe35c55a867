#include "engine/storage/ResourceChecksum.h"

#include <array>
#include <openssl/evp.h>
#include <vector>

#include "engine/storage/Resources.h"

namespace engine {

namespace {

constexpr std::size_t kHexDigits = 64;

bool IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

std::string ResourceChecksum::Sha256Hex(std::span<const std::uint8_t> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length * 2 != kHexDigits)
        return {}; // matches no checksum line, so the file is refused rather than passed
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(kHexDigits);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0f]);
    }
    return hex;
}

std::string ResourceChecksum::FileText(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Sha256Hex(bytes) + "  " + std::string(name) + "\n";
}

std::string ResourceChecksum::Problem(std::string_view name, std::span<const std::uint8_t> bytes,
                                      const std::optional<std::string>& checksumText) {
    const std::string checksumFile = std::string(name) + kExtension;
    if (!checksumText)
        return "its checksum file " + checksumFile + " is missing";
    std::string_view line = *checksumText;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    const bool wellFormed = line.size() > kHexDigits + 2 && IsLowerHex(line.substr(0, kHexDigits)) &&
                            line.substr(kHexDigits, 2) == "  " && line.find('\n') == std::string_view::npos;
    if (!wellFormed)
        return "its checksum file " + checksumFile + " is not one line of a SHA-256 and the file's name";
    const std::string_view named = line.substr(kHexDigits + 2);
    if (named != name)
        return "its checksum file " + checksumFile + " is for " + std::string(named);
    const std::string_view expected = line.substr(0, kHexDigits);
    const std::string actual = Sha256Hex(bytes);
    if (actual != expected)
        return "its SHA-256 " + actual + " is not the " + std::string(expected) + " of " + checksumFile +
               ": the file was changed or cut short after it was built";
    return {};
}

std::string ResourceChecksum::ResourceProblem(std::string_view name) {
    const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes)
        return "it is missing";
    return Problem(name, *bytes, Resources::LoadText(std::string(name) + kExtension));
}

} // namespace engine
