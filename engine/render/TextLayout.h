#pragma once
// Lays out text in a font: explicit line breaks ("\n"; "\r" is dropped), word wrap at a maximum width, extra
// spacing between characters and between lines, and a nine-way anchor that places the block around the origin.
// Every size comes from SDL2_ttf: a line is as wide as SDL2_ttf measures it (plus the character spacing), and each
// character's box ends where SDL2_ttf's measure of the line up to and including it ends, so kerning and shaping
// show in the quads too. All values are pixels, y up.
//
// Every character of a line (spaces too) gets a box as wide as SDL2_ttf measures that character alone and as
// high as the font; line breaks get none. Lines are `lineSkip + lineSpacing` apart; the block is
// (lines - 1) * that + the font's height high (0 for an empty text).
#include "engine/core/Rect.h"
#include "engine/render/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class TextHorizontal { Left = 0, Center = 1, Right = 2 };
enum class TextVertical { Top = 0, Middle = 1, Bottom = 2 };
inline TextHorizontal HorizontalOf(TextAnchor anchor) {
    return static_cast<TextHorizontal>(static_cast<int>(anchor) % 3);
}
inline TextVertical VerticalOf(TextAnchor anchor) {
    return static_cast<TextVertical>(static_cast<int>(anchor) / 3);
}

struct TextLayoutSettings {
    // Left, centre or right: each line starts, is centred or ends at x = 0. Top, middle or bottom: the block's
    // top, middle or bottom is at y = 0.
    TextAnchor anchor = TextAnchor::UpperLeft;
    // Added between neighbouring characters of a line.
    float characterSpacing = 0.0f;
    // Added between lines.
    float lineSpacing = 0.0f;
    // Lines break between words to stay within this width (a word wider than it breaks between characters);
    // 0 or less: no wrapping.
    float maxWidth = 0.0f;
};

struct TextLayoutCharacter {
    char32_t codePoint = 0;
    int line = 0;
    Rect rect; // the character's box
};

struct TextLayoutLine {
    std::string text; // UTF-8, without the break
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0.0f;
    float top = 0.0f; // y of the line's top edge
};

class TextLayout {
public:
    static TextLayout Build(Font& font, std::string_view text, const TextLayoutSettings& settings);
    // The width of the widest explicit line without wrapping: what the text asks for.
    static float PreferredWidth(const Font& font, std::string_view text, float characterSpacing);
    // SDL2_ttf's width of one line with the spacing added between its characters.
    static float LineWidth(const Font& font, std::string_view line, float characterSpacing);

    const std::vector<TextLayoutCharacter>& characters() const { return characters_; }
    const std::vector<TextLayoutLine>& lines() const { return lines_; }
    // The widest line and the block's height.
    float width() const { return width_; }
    float height() const { return height_; }
    // The block around the origin as the anchor places it.
    Rect rect() const { return rect_; }

private:
    std::vector<TextLayoutCharacter> characters_;
    std::vector<TextLayoutLine> lines_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    Rect rect_;
};

} // namespace engine
