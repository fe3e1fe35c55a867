#pragma once
// UTF-8 helpers shared by the JSON core, the confined files and the text formatter. Invalid input is never an
// error: each ill-formed sequence (a maximal subpart, as Unicode recommends) reads as one U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point at text[pos] and advances pos past it. Ill-formed input yields U+FFFD and advances
    // past the maximal subpart (at least one byte). pos must be below text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    // Appends the UTF-8 form of cp; surrogates and values above U+10FFFF are written as U+FFFD.
    static void Append(std::string& out, char32_t cp);
    // True when the whole text is well-formed UTF-8.
    static bool IsValid(std::string_view text);
    // The text with every ill-formed sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    // Number of code points (ill-formed subparts counting one each).
    static std::size_t Length(std::string_view text);
};

} // namespace engine
