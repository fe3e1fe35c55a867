/*
 * Formats numbers by standard and custom patterns and fills composite templates such as
 * "{0,-8:N2}". Each finite number first becomes a Digits value, a decimal digit string with a
 * point position, so rounding and layout work on characters rather than on binary floating point.
 * FormatDigits then picks a writer: Fixed, General, Scientific, Custom, or the D and X code of its
 * own. FormatArgs parses a template and asks each FormatArg for its text, which leads back to
 * Number for numeric values. A bad format or item is logged and still produces output.
 */
#include "engine/text/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/text/Culture.h"

namespace engine {

namespace {

// A number as decimal digits: value = 0.d[0]d[1]... * 10^point, digits without leading or trailing zeros
// (zero is the empty digit string).
struct Digits {
    // Kept apart from the digits, so it can stay true for a value that is or rounds to zero; Sign
    // decides whether it shows.
    bool negative = false;
    bool integer = true; // the value came from an integer type
    std::string d;
    // 1234.5 is d "12345" with point 4; 0.05 is d "5" with point -1.
    int point = 0;

    bool IsZero() const { return d.empty(); }

    void Trim() {
        std::size_t lead = 0;
        while (lead < d.size() && d[lead] == '0')
            ++lead;
        d.erase(0, lead);
        // Each leading zero removed moves the first digit one place to the right of the point:
        // "0012" with point 4 becomes "12" with point 2, the same value.
        point -= static_cast<int>(lead);
        while (!d.empty() && d.back() == '0')
            d.pop_back();
        if (d.empty())
            point = 0;
    }

    // Keeps `decimals` digits after the point, rounding half away from zero.
    void Round(int decimals) {
        // Index of the first digit to drop. 1234.5 to 0 decimals gives 4 + 0 = 4, and the '5'
        // there rounds 1234 up to 1235.
        const long keep = static_cast<long>(point) + decimals;
        if (keep >= static_cast<long>(d.size()))
            return;
        // The first digit lies more than one place beyond the last kept decimal, so the value
        // rounds to zero: 0.004 to one decimal gives -2 + 1 = -1.
        if (keep < 0) {
            d.clear();
            point = 0;
            return;
        }
        const bool up = d[static_cast<std::size_t>(keep)] >= '5';
        d.resize(static_cast<std::size_t>(keep));
        if (up) {
            long i = keep - 1;
            while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') {
                d[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            // The carry ran off the front, or no digit was kept. 9.99 to one decimal turns "99"
            // into "00" and then "100" with point 2, which is 10; 0.05 to one decimal becomes "1"
            // with point 0, which is 0.1.
            if (i < 0) {
                d.insert(d.begin(), '1');
                ++point;
            } else {
                ++d[static_cast<std::size_t>(i)];
            }
        }
        // Restores the rule that d ends in a nonzero digit, which a carry or the cut may have
        // broken.
        Trim();
    }

    // Digits before the point ("" when the value is below 1).
    std::string IntegerPart() const {
        if (point <= 0)
            return {};
        std::string s;
        // Trimmed zeros come back here: "12" with point 4 reads "1200".
        for (int i = 0; i < point; ++i)
            s.push_back(i < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(i)] : '0');
        return s;
    }

    // `count` digits after the point.
    std::string Fraction(int count) const {
        std::string s;
        for (int k = 0; k < count; ++k) {
            // A negative index stands for a zero between the point and the first digit: 0.05 has
            // point -1, so two places give "05". Places past the end are zeros too.
            const long idx = static_cast<long>(point) + k;
            s.push_back(idx >= 0 && idx < static_cast<long>(d.size()) ? d[static_cast<std::size_t>(idx)] : '0');
        }
        return s;
    }
};

Digits FromUnsigned(std::uint64_t v, bool negative) {
    Digits out;
    out.negative = negative;
    out.d = std::to_string(v);
    out.point = static_cast<int>(out.d.size());
    out.Trim();
    return out;
}

Digits FromSigned(std::int64_t v) {
    const bool negative = v < 0;
    // Negates in unsigned arithmetic, because the smallest int64 has no positive counterpart and
    // negating it as signed would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return FromUnsigned(magnitude, negative);
}

// Without a precision, to_chars writes the shortest digits that read back as the same F. That is
// why float has its own instantiation: widened to double, 0.1f would show extra digits. The value
// must be finite, as the parsing below expects an exponent.
template <typename F> Digits FromFloating(F v) {
    Digits out;
    out.integer = false;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    if (!s.empty() && s[0] == '-') {
        out.negative = true;
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    const std::string_view mantissa = s.substr(0, e);
    for (const char c : mantissa) {
        if (c != '.')
            out.d.push_back(c);
    }
    // Scientific form has one digit before the point, hence the + 1: 1234.5 is written 1.2345e+03
    // and gets point 4.
    out.point = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
    out.Trim();
    return out;
}

std::string Group(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(integerDigits[i]);
        // Digits still to come. A separator follows when that is a positive multiple of three, so
        // "1234567" becomes "1,234,567".
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += Culture::kGroupSeparator;
    }
    return out;
}

// Zero gets no sign. Callers round before asking, so -0.004 in two decimals is "0.00" and not
// "-0.00".
std::string Sign(const Digits& v) {
    return v.negative && !v.IsZero() ? std::string(Culture::kNegativeSign) : "";
}

// Takes v by value because rounding changes it. Rounding comes first, since a carry can lengthen
// the integer part: 999.999 in two decimals, grouped, is "1,000.00".
std::string Fixed(Digits v, int decimals, bool grouped) {
    v.Round(decimals);
    std::string integerPart = v.IntegerPart();
    if (integerPart.empty())
        integerPart.push_back('0');
    std::string out = Sign(v);
    out += grouped ? Group(integerPart) : integerPart;
    if (decimals > 0) {
        out += Culture::kDecimalSeparator;
        out += v.Fraction(decimals);
    }
    return out;
}

// Writes the digits of v as they are: mantissaDecimals pads with zeros but does not cut, so the
// caller rounds beforehand. The exponent is point - 1 because one digit stands before the decimal
// point.
std::string Scientific(const Digits& v, int mantissaDecimals, bool trimZeros, char letter, int exponentDigits) {
    const int exponent = v.IsZero() ? 0 : v.point - 1;
    std::string mantissa = v.d.empty() ? "0" : v.d;
    std::string out = Sign(v);
    out.push_back(mantissa[0]);
    std::string rest = mantissa.substr(1);
    if (!trimZeros && static_cast<int>(rest.size()) < mantissaDecimals)
        rest.append(static_cast<std::size_t>(mantissaDecimals) - rest.size(), '0');
    if (!rest.empty()) {
        out += Culture::kDecimalSeparator;
        out += rest;
    }
    out.push_back(letter);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < exponentDigits)
        e.insert(0, static_cast<std::size_t>(exponentDigits) - e.size(), '0');
    return out + e;
}

// "G": shortest (precision 0) or `precision` significant digits; scientific for large and small exponents.
std::string General(Digits v, int precision, bool upper) {
    // Subtracting the point turns decimals into significant digits, since Round adds it back.
    // 1234.5 with precision 3 keeps "123"; its exponent 3 then reaches the limit 3, giving
    // "1.23E+03".
    if (precision > 0)
        v.Round(precision - v.point);
    const int exponent = v.IsZero() ? 0 : v.point - 1;
    const int limit = precision > 0 ? precision : 15;
    // Integers without a precision are written in full whatever their size. For a floating value
    // without one, 0.00001 (exponent -5) stays plain, while 0.000001 becomes "1E-06".
    if (!v.IsZero() && (exponent >= limit || exponent < -5) && !(v.integer && precision == 0))
        return Scientific(v, 0, true, upper ? 'E' : 'e', 2);
    std::string integerPart = v.IntegerPart();
    if (integerPart.empty())
        integerPart.push_back('0');
    // Counts the places the remaining digits need: 0.05 has one digit and point -1, so two.
    const int fractionDigits = std::max(0, static_cast<int>(v.d.size()) - v.point);
    std::string out = Sign(v);
    out += integerPart;
    if (fractionDigits > 0) {
        out += Culture::kDecimalSeparator;
        out += v.Fraction(fractionDigits);
    }
    return out;
}

// One letter and at most two digits, such as "N" or "F2"; everything else goes to Custom. The
// letter need not be a known one: FormatDigits reports those it cannot use.
bool IsStandardFormat(std::string_view f) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z')))
        return false;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9')
            return false;
    }
    return f.size() <= 3;
}

// A custom pattern ("00", "0,00", "#,##0.0#", "0%").
std::string Custom(Digits v, std::string_view f) {
    // Pass 1: the shape of the pattern.
    int integerPlaceholders = 0, minInteger = 0, minDecimals = 0, maxDecimals = 0, scale = 0, percent = 0;
    // Pass 1 counts placeholders and pass 2 places digits by those counts, so both must skip
    // quoted and escaped text in the same way. "#,##0.0#" yields four integer placeholders,
    // minInteger 1, grouping, minDecimals 1 and maxDecimals 2.
    bool grouping = false, seenPoint = false, seenZero = false;
    int pendingCommas = 0; // commas after the last integer placeholder
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = f.find(c, i + 1);
            // The loop's own increment then steps past the closing quote, or ends the pass if
            // there is none.
            i = close == std::string_view::npos ? f.size() : close;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '%')
            ++percent;
        if (!seenPoint) {
            if (c == '0' || c == '#') {
                // A comma between integer placeholders asks for grouping. One after the last of
                // them stays pending and becomes scaling.
                if (pendingCommas > 0 && integerPlaceholders > 0)
                    grouping = true;
                pendingCommas = 0;
                ++integerPlaceholders;
                if (c == '0')
                    seenZero = true;
                // After the first '0', a '#' also counts as a required digit, so zeros fill every
                // place from there to the point.
                if (seenZero)
                    ++minInteger;
            } else if (c == ',') {
                ++pendingCommas;
            } else if (c == '.') {
                seenPoint = true;
                scale += pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == '0' || c == '#') {
            ++maxDecimals;
            // The last '0' sets the minimum, so in "0.0#0" all three decimals are written.
            if (c == '0')
                minDecimals = maxDecimals;
        }
    }
    if (!seenPoint)
        scale += pendingCommas;

    // A percent sign multiplies by 100 and a scaling comma divides by 1000, both by moving the
    // point. This must precede rounding: 0.256 with "0%" becomes 25.6 and then "26%".
    v.point += 2 * percent - 3 * scale;
    v.Round(maxDecimals);
    std::string integerDigits = v.IntegerPart();
    if (static_cast<int>(integerDigits.size()) < minInteger)
        integerDigits.insert(0, static_cast<std::size_t>(minInteger) - integerDigits.size(), '0');
    std::string fraction = v.Fraction(maxDecimals);
    // Drops the zeros that only '#' places asked for: 2.5 with "0.0##" leaves "5".
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();

    // Pass 2: write.
    std::string out = Sign(v);
    const int n = static_cast<int>(integerDigits.size());
    // Digits beyond the number of placeholders, negative when there are fewer. Placeholder k gets
    // digit offset + k, which lines the digits up on the right.
    const int offset = n - integerPlaceholders;
    const auto emitDigit = [&](int j) {
        out.push_back(integerDigits[static_cast<std::size_t>(j)]);
        const int left = n - 1 - j;
        if (grouping && left > 0 && left % 3 == 0)
            out += Culture::kGroupSeparator;
    };
    int k = 0, m = 0;
    seenPoint = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = f.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? f.size() : close;
            out += f.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < f.size())
                out.push_back(f[++i]);
            continue;
        }
        if (!seenPoint && (c == '0' || c == '#')) {
            if (k == 0) {
                // The first placeholder also writes the surplus digits: 12345 with "0,000" has
                // offset 1, so it writes "12" and a separator, and the other three write "345".
                // With a negative offset nothing is written yet.
                for (int j = 0; j <= offset; ++j)
                    emitDigit(j);
            } else if (offset + k >= 0) {
                emitDigit(offset + k);
            }
            ++k;
        } else if (!seenPoint && c == '.') {
            seenPoint = true;
            // A pattern such as ".00" has no placeholder for the integer part, so all of it goes
            // out before the point: 12.5 gives "12.50".
            if (integerPlaceholders == 0) {
                for (int j = 0; j < n; ++j)
                    emitDigit(j);
            }
            // No decimals left means no point either: 3 with "0.##" is "3".
            if (!fraction.empty())
                out += Culture::kDecimalSeparator;
        } else if (seenPoint && (c == '0' || c == '#')) {
            if (m < static_cast<int>(fraction.size()))
                out.push_back(fraction[static_cast<std::size_t>(m)]);
            ++m;
        } else if (c == ',') {
            // grouping or scaling, never written
        } else {
            // Literals are written here, and so is '%', whose effect on the value was applied
            // after pass 1.
            out.push_back(c);
        }
    }
    return out;
}

// The raw bits serve X alone, and hasRaw is false for floating values. A letter that does not suit
// the value breaks out of the switch to the log line and falls back to the general form.
std::string FormatDigits(const Digits& v, std::string_view format, std::uint64_t rawUnsigned, bool hasRaw) {
    if (format.empty())
        return General(v, 0, true);
    if (!IsStandardFormat(format))
        return Custom(v, format);
    const char letter = format[0];
    const bool hasPrecision = format.size() > 1;
    // 0 here may mean no precision or an explicit zero. F, N and E need hasPrecision to tell them
    // apart: "F" gives two decimals, "F0" none.
    const int precision = hasPrecision ? std::atoi(std::string(format.substr(1)).c_str()) : 0;
    switch (letter) {
    case 'D':
    case 'd': {
        if (!v.integer)
            break;
        std::string s = v.IntegerPart();
        if (s.empty())
            s.push_back('0');
        // The precision counts digits without the sign: -7 with "D3" is "-007".
        if (static_cast<int>(s.size()) < precision)
            s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
        std::string out = Sign(v);
        out += s;
        return out;
    }
    case 'F':
    case 'f':
        return Fixed(v, hasPrecision ? precision : Culture::kNumberDecimalDigits, false);
    case 'N':
    case 'n':
        return Fixed(v, hasPrecision ? precision : Culture::kNumberDecimalDigits, true);
    case 'G':
    case 'g':
        return General(v, precision, letter == 'G');
    case 'R':
    case 'r':
        return General(v, 0, true);
    case 'E':
    case 'e': {
        Digits r = v;
        const int decimals = hasPrecision ? precision : 6;
        // One digit before the point plus the decimals are kept, measured from the first
        // significant digit.
        r.Round(decimals + 1 - r.point);
        return Scientific(r, decimals, false, letter, 3);
    }
    case 'X':
    case 'x': {
        if (!v.integer || !hasRaw)
            break;
        static const char* const kUpper = "0123456789ABCDEF";
        static const char* const kLower = "0123456789abcdef";
        const char* digits = letter == 'X' ? kUpper : kLower;
        std::string s;
        std::uint64_t u = rawUnsigned;
        // Runs at least once, so zero gives "0". A negative integer shows its 64-bit two's
        // complement: -1 gives sixteen F digits.
        do {
            s.insert(s.begin(), digits[u & 0xF]);
            u >>= 4;
        } while (u != 0);
        if (static_cast<int>(s.size()) < precision)
            s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
        return s;
    }
    default:
        break;
    }
    Log::Error("Format \"" + std::string(format) + "\" does not apply to this number");
    return General(v, 0, true);
}

template <typename F> std::string FormatFloating(F value, std::string_view format) {
    // Handled before FromFloating, because the text of these values has no exponent to parse. The
    // format is ignored for them.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    return FormatDigits(FromFloating(value), format, 0, false);
}

} // namespace

std::string TextFormat::Number(std::int64_t value, std::string_view format) {
    return FormatDigits(FromSigned(value), format, static_cast<std::uint64_t>(value), true);
}

std::string TextFormat::Number(std::uint64_t value, std::string_view format) {
    return FormatDigits(FromUnsigned(value, false), format, value, true);
}

std::string TextFormat::Number(double value, std::string_view format) {
    return FormatFloating(value, format);
}

std::string TextFormat::Number(float value, std::string_view format) {
    return FormatFloating(value, format);
}

std::string FormatArg::ToString(std::string_view format) const {
    // Picks the text by the type held. Only dates and numbers use the format; for the other types
    // it is ignored without an error. A type that reaches the last branch must match one Number
    // overload unambiguously.
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, DateTime>)
                return v.ToString(format);
            else if constexpr (std::is_same_v<T, TimeSpan>)
                return v.ToString();
            else
                return TextFormat::Number(v, format);
        },
        value_);
}

std::string TextFormat::FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatArgs(format, args.begin(), args.size());
}

std::string TextFormat::FormatArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // "}}" gives one brace, and a lone '}' is also written as it stands.
        if (c == '}') {
            out.push_back('}');
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t close = format.find('}', i);
        const std::string_view item =
            close == std::string_view::npos ? format.substr(i) : format.substr(i, close - i + 1);
        std::size_t p = i + 1;
        std::size_t index = 0;
        // A digit must follow the brace directly: "{ 0}" is malformed. Once ok is false the later
        // parts are skipped and the item is written out unchanged.
        bool ok = p < format.size() && format[p] >= '0' && format[p] <= '9';
        while (p < format.size() && format[p] >= '0' && format[p] <= '9')
            index = index * 10 + static_cast<std::size_t>(format[p++] - '0');
        while (p < format.size() && format[p] == ' ')
            ++p;
        int alignment = 0;
        if (ok && p < format.size() && format[p] == ',') {
            ++p;
            while (p < format.size() && format[p] == ' ')
                ++p;
            const bool negative = p < format.size() && format[p] == '-';
            if (negative)
                ++p;
            ok = p < format.size() && format[p] >= '0' && format[p] <= '9';
            while (p < format.size() && format[p] >= '0' && format[p] <= '9')
                alignment = alignment * 10 + (format[p++] - '0');
            if (negative)
                alignment = -alignment;
            while (p < format.size() && format[p] == ' ')
                ++p;
        }
        std::string_view formatItem;
        if (ok && p < format.size() && format[p] == ':') {
            formatItem = format.substr(p + 1, close == std::string_view::npos ? 0 : close - p - 1);
            p = close;
        }
        // The parser must have stopped exactly at the closing brace, so stray characters as in
        // "{0x}" make the item malformed.
        ok = ok && close != std::string_view::npos && p == close;
        if (!ok || index >= count) {
            Log::Error(std::string(ok ? "Format argument missing for " : "Malformed format item ") + std::string(item) +
                       " in: " + std::string(format));
            out += item;
            // Skips the whole item and goes on with the rest. An unclosed item reaches to the end
            // of the text, so it also ends the loop.
            i += item.size();
            continue;
        }
        std::string text = args[index].ToString(formatItem);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // The width is a minimum counted in bytes, and longer text is not cut. With "ab", "{0,5}"
        // puts three spaces in front and "{0,-5}" three behind.
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

std::string TextFormat::ToUpper(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through
        // unaltered.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace engine
