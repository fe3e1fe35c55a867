/*
 * Decodes and encodes UTF-8 one code point at a time. IsValid, Sanitize and Length all step
 * through the text with Next, so they agree on where an ill-formed sequence ends. Their loops
 * finish because Next moves pos forward by at least one byte on each call.
 */
#include "engine/storage/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the first continuation byte
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes; these reach
    // the last branch, as do F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        // Below 90 the value would be under U+10000, which fits in three bytes.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        ++pos;
        return kReplacement;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size()) {
            pos = i;
            return kReplacement;
        }
        const unsigned char c = byte(i);
        // The narrowed range binds the first continuation byte alone. ED A0 80 stops at A0, so ED,
        // A0 and 80 read as one U+FFFD each.
        const unsigned char lo = k == 0 ? low : 0x80;
        const unsigned char hi = k == 0 ? high : 0xBF;
        if (c < lo || c > hi) {
            pos = i; // the offending byte starts the next sequence
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    pos = i;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (Next(text, pos) == kReplacement) {
            // A literal U+FFFD (EF BF BD) is valid; anything else that decodes to it is not.
            if (pos - start != 3 || text.substr(start, 3) != "\xEF\xBF\xBD")
                return false;
        }
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text))
        return std::string(text);
    std::string out;
    // U+FFFD takes three bytes, so replacing a lone bad byte adds two; the spare 8 cover four of
    // these before the string must grow.
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();)
        Append(out, Next(text, pos));
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n)
        Next(text, pos);
    return n;
}

} // namespace engine
