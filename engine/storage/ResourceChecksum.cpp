#include "engine/storage/ResourceChecksum.h"

#include <array>
#include <memory>
#include <openssl/evp.h>
#include <vector>

#include "engine/storage/Resources.h"
#include "engine/storage/Utf8.h"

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

// A SHA-256 digest in lower-case hex; empty for any other length, which matches no checksum line, so that a
// file whose digest could not be made is refused rather than passed.
std::string Hex(const unsigned char* digest, unsigned int length) {
    if (length * 2 != kHexDigits)
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(kHexDigits);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0f]);
    }
    return hex;
}

// The SHA-256 of a resource read in pieces, never held whole (fonts run to megabytes); nullopt when it is missing.
std::optional<std::string> ResourceSha256Hex(std::string_view name) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool hashed = context != nullptr && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    const bool read = Resources::LoadInPieces(name, [&](std::span<const std::uint8_t> piece) {
        hashed = hashed && EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    });
    if (!read)
        return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!hashed || EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
        return std::string();
    return Hex(digest.data(), length);
}

// Splits one checksum line (without its newline) into its digest and the file's name; false when it is not one.
bool SplitLine(std::string_view line, std::string_view* hex, std::string_view* name) {
    if (line.size() <= kHexDigits + 2 || !IsLowerHex(line.substr(0, kHexDigits)) ||
        line.substr(kHexDigits, 2) != "  " || line.find('\n') != std::string_view::npos)
        return false;
    *hex = line.substr(0, kHexDigits);
    *name = line.substr(kHexDigits + 2);
    return true;
}

// A name from a checksum list as it may be printed to a terminal and the log: a list that was edited or damaged
// may name anything, so each control character, and each byte that is not of well-formed UTF-8, is written as an
// escape (\r, \n and \t by name, the rest as \xNN), and a long name is cut after kPrintedNameBytes, marked "...".
constexpr std::size_t kPrintedNameBytes = 200;

std::string HexEscapes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        escaped += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0f]};
    }
    return escaped;
}

std::string PrintableName(std::string_view name) {
    std::string printable;
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t start = pos;
        const char32_t cp = Utf8::Next(name, pos);
        const std::string_view bytes = name.substr(start, pos - start);
        const bool illFormed = cp == Utf8::kReplacement && bytes != "\xEF\xBF\xBD";
        std::string piece(bytes);
        if (cp == '\r')
            piece = "\\r";
        else if (cp == '\n')
            piece = "\\n";
        else if (cp == '\t')
            piece = "\\t";
        else if (illFormed || cp < 0x20 || (cp >= 0x7f && cp <= 0x9f))
            piece = HexEscapes(bytes);
        if (printable.size() + piece.size() > kPrintedNameBytes) {
            printable += "...";
            break;
        }
        printable += piece;
    }
    return printable;
}

std::string Mismatch(std::string_view actual, std::string_view expected, std::string_view checksumFile) {
    return "its SHA-256 " + std::string(actual) + " is not the " + std::string(expected) + " of " +
           std::string(checksumFile) + ": the file was changed or cut short after it was built";
}

} // namespace

std::string ResourceChecksum::Sha256Hex(std::span<const std::uint8_t> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        return {};
    return Hex(digest.data(), length);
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
    std::string_view expected;
    std::string_view named;
    if (!SplitLine(line, &expected, &named))
        return "its checksum file " + checksumFile + " is not one line of a SHA-256 and the file's name";
    if (named != name)
        return "its checksum file " + checksumFile + " is for " + std::string(named);
    const std::string actual = Sha256Hex(bytes);
    if (actual != expected)
        return Mismatch(actual, expected, checksumFile);
    return {};
}

std::string ResourceChecksum::ResourceProblem(std::string_view name) {
    const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes)
        return "it is missing";
    return Problem(name, *bytes, Resources::LoadText(std::string(name) + kExtension));
}

ResourceChecksum::ListCheck ResourceChecksum::CheckList(std::string_view listName, std::string_view listSha256) {
    ListCheck check;
    // Its bytes as they are, since its own digest is of those.
    const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(listName);
    if (!bytes) {
        check.listProblem = "it is missing";
        return check;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    struct Entry {
        std::string_view hex;
        std::string_view name;
    };
    std::vector<Entry> entries;
    std::string_view rest = text;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        Entry entry;
        if (!SplitLine(line, &entry.hex, &entry.name)) {
            check.listProblem = "its line " + std::to_string(number) + " is not a SHA-256 and a file's name";
            return check;
        }
        entries.push_back(entry);
    }
    if (entries.empty()) {
        check.listProblem = "it names no file";
        return check;
    }
    if (const std::string actual = Sha256Hex(*bytes); actual != listSha256) {
        check.listProblem = "its SHA-256 " + actual + " is not the " + std::string(listSha256) +
                            " that the game was built with: the list was changed or cut short after it was built";
        return check;
    }
    for (const Entry& entry : entries) {
        const std::optional<std::string> actual = ResourceSha256Hex(entry.name);
        if (!actual)
            check.files.push_back({PrintableName(entry.name), "it is missing"});
        else if (*actual != entry.hex)
            check.files.push_back({PrintableName(entry.name), Mismatch(*actual, entry.hex, listName)});
    }
    return check;
}

} // namespace engine
