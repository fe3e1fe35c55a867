/*
 * Breaks text into lines and gives every character a box in pixels. Build runs the stages in
 * order: Paragraphs cuts at line breaks, Wrap cuts paragraphs that are too wide, and a last loop
 * places lines and characters around the anchor. Wrapping and placing both measure through
 * LineWidth, so a line has the same width in both steps.
 */
#include "engine/render/TextLayout.h"

#include "engine/storage/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

// Code points of a UTF-8 text with the byte offset where each starts (and the text's length at the end).
struct CodePoints {
    std::vector<char32_t> points;
    std::vector<std::size_t> offsets;
};

// offsets gets one entry more than points, so offsets[i + 1] is the end of character i even for
// the last one. A one-byte character followed by a two-byte one gives offsets 0, 1, 3.
CodePoints Decode(std::string_view text) {
    CodePoints cp;
    std::size_t pos = 0;
    while (pos < text.size()) {
        cp.offsets.push_back(pos);
        cp.points.push_back(Utf8::Next(text, pos));
    }
    cp.offsets.push_back(text.size());
    return cp;
}

std::vector<std::string> Paragraphs(std::string_view text) {
    // Starting with one empty paragraph means the result is never empty; "a\n" gives "a" and an
    // empty line.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back().push_back(c);
        }
    }
    return out;
}

// Splits one paragraph into lines no wider than maxWidth where it can.
void Wrap(const Font& font, const std::string& paragraph, const TextLayoutSettings& s, std::vector<std::string>& out) {
    if (s.maxWidth <= 0.0f || TextLayout::LineWidth(font, paragraph, s.characterSpacing) <= s.maxWidth) {
        out.push_back(paragraph);
        return;
    }
    auto fits = [&](std::string_view line) {
        return TextLayout::LineWidth(font, line, s.characterSpacing) <= s.maxWidth;
    };
    // Emits an over-wide line in pieces broken between characters (at least one character each), keeping the rest.
    auto breakWord = [&](std::string& line) {
        while (!fits(line)) {
            const CodePoints cp = Decode(line);
            if (cp.points.size() <= 1) {
                break;
            }
            // Taking at least one character shrinks the line on each pass, and the bound below
            // leaves at least one for the caller. With 10-pixel characters and a maxWidth of 25,
            // "abcde" emits "ab" and "cd" and keeps "e".
            std::size_t keep = 1;
            while (keep + 1 < cp.points.size() && fits(std::string_view(line).substr(0, cp.offsets[keep + 1]))) {
                ++keep;
            }
            out.push_back(line.substr(0, cp.offsets[keep]));
            line.erase(0, cp.offsets[keep]);
        }
    };
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= paragraph.size(); ++i) {
        // The end of the paragraph closes the last word. Two spaces in a row yield an empty word,
        // which brings the second space back when words are joined again.
        if (i == paragraph.size() || paragraph[i] == ' ') {
            words.push_back(paragraph.substr(start, i - start));
            start = i + 1;
        }
    }
    std::string line = words.front();
    breakWord(line);
    for (std::size_t w = 1; w < words.size(); ++w) {
        std::string candidate = line + " " + words[w];
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        // The space at the break belongs to neither line.
        out.push_back(std::move(line));
        // If this word is itself too wide, breakWord leaves its tail in line, and following words
        // can still join that tail.
        line = words[w];
        breakWord(line);
    }
    out.push_back(std::move(line));
}

} // namespace

float TextLayout::LineWidth(const Font& font, std::string_view line, float characterSpacing) {
    if (line.empty()) {
        return 0.0f;
    }
    const float count = static_cast<float>(Utf8::Length(line));
    // n characters have n - 1 gaps: five characters at spacing 2 add 8 pixels.
    return static_cast<float>(font.MeasureLine(line).width) + characterSpacing * (count - 1.0f);
}

float TextLayout::PreferredWidth(const Font& font, std::string_view text, float characterSpacing) {
    float widest = 0.0f;
    for (const std::string& paragraph : Paragraphs(text)) {
        widest = std::max(widest, LineWidth(font, paragraph, characterSpacing));
    }
    return widest;
}

TextLayout TextLayout::Build(Font& font, std::string_view text, const TextLayoutSettings& settings) {
    TextLayout layout;
    // Without this, empty text would come out as one empty line as high as the font, since
    // Paragraphs and Wrap yield at least one line.
    if (text.empty()) {
        return layout;
    }
    std::vector<std::string> lineTexts;
    for (const std::string& paragraph : Paragraphs(text)) {
        Wrap(font, paragraph, settings, lineTexts);
    }
    const float fontHeight = static_cast<float>(font.height());
    const float advance = static_cast<float>(font.lineSkip()) + settings.lineSpacing;
    // With three lines, an advance of 32 and a font height of 28, the block is 2 * 32 + 28 = 92
    // high. Middle then puts the line tops at 46, 14 and -18, and the last line ends at -46.
    layout.height_ = static_cast<float>(lineTexts.size() - 1) * advance + fontHeight;
    float blockTop = 0.0f;
    switch (VerticalOf(settings.anchor)) {
    case TextVertical::Top:
        break;
    case TextVertical::Middle:
        blockTop = layout.height_ * 0.5f;
        break;
    case TextVertical::Bottom:
        blockTop = layout.height_;
        break;
    }
    const TextHorizontal horizontal = HorizontalOf(settings.anchor);
    float blockLeft = 0.0f;
    for (std::size_t l = 0; l < lineTexts.size(); ++l) {
        TextLayoutLine line;
        line.text = std::move(lineTexts[l]);
        line.firstCharacter = static_cast<int>(layout.characters_.size());
        line.top = blockTop - static_cast<float>(l) * advance;
        line.width = LineWidth(font, line.text, settings.characterSpacing);
        const float left = horizontal == TextHorizontal::Left     ? 0.0f
                           : horizontal == TextHorizontal::Center ? -line.width * 0.5f
                                                                  : -line.width;
        blockLeft = l == 0 ? left : std::min(blockLeft, left);
        const CodePoints cp = Decode(line.text);
        for (std::size_t i = 0; i < cp.points.size(); ++i) {
            const Font::Glyph glyph = font.GetGlyph(cp.points[i]);
            const std::string_view upTo = std::string_view(line.text).substr(0, cp.offsets[i + 1]);
            // i gaps lie before character i, so the last character ends at left + line.width. A
            // prefix of 50 pixels at i = 2 and spacing 3 ends at left + 56; an 18-pixel glyph then
            // starts at left + 38.
            const float right =
                static_cast<float>(font.MeasureLine(upTo).width) + settings.characterSpacing * static_cast<float>(i);
            TextLayoutCharacter c;
            c.codePoint = cp.points[i];
            c.line = static_cast<int>(l);
            c.rect = Rect(left + right - static_cast<float>(glyph.width), line.top - fontHeight,
                          static_cast<float>(glyph.width), fontHeight);
            layout.characters_.push_back(c);
        }
        line.characterCount = static_cast<int>(cp.points.size());
        layout.width_ = std::max(layout.width_, line.width);
        layout.lines_.push_back(std::move(line));
    }
    layout.rect_ = Rect(blockLeft, blockTop - layout.height_, layout.width_, layout.height_);
    return layout;
}

} // namespace engine
