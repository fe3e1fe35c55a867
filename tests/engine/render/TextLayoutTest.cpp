/*
 * Compares the engine's text layout with SDL2_ttf measuring the same font file at the same size,
 * so no pixel widths are written down here. Layouts are in pixels with y pointing up: under the
 * default settings a block starts at the origin and hangs below it. The fixture opens the font
 * both ways, Lay builds a layout from the engine's font, and SdlWidth gives the width to expect.
 * The tests cover single lines, line breaks, spacing, wrapping and anchors in turn.
 */
#include "engine/render/TextLayout.h"

#include "engine/storage/StoragePaths.h"
#include "engine/storage/Utf8.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutSettings;

// The shipped font through the engine, and the same file opened straight through SDL2_ttf as the reference.
class TextLayoutTest : public ::testing::Test {
protected:
    // The assets root is set before the font is asked for, since the shipped font lies under it.
    // Both fonts must have size 40, or the measurements would not be comparable.
    void SetUp() override {
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        font = Font::Get(Font::kDefaultFont, 40);
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        reference = TTF_OpenFont(BT_ASSETS_DIR "/fonts/NotoSans-Regular.ttf", 40);
        ASSERT_NE(reference, nullptr);
    }
    // The reference font is closed before TTF_Quit, as SDL2_ttf requires. SDL2_ttf counts its
    // TTF_Init calls, so this TTF_Quit only undoes the one in SetUp.
    void TearDown() override {
        TTF_CloseFont(reference);
        TTF_Quit();
        font.reset();
        Font::Reset();
        engine::StoragePaths::Reset();
    }
    // Measures the string as a whole, so kerning between neighbouring characters is part of the
    // width; adding up single characters could give another number.
    int SdlWidth(const std::string& text) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(reference, text.c_str(), &w, &h);
        return w;
    }
    TextLayout Lay(const std::string& text, TextLayoutSettings settings = {}) const {
        return TextLayout::Build(*font, text, settings);
    }
    // Copies the strings, so the result stays valid when the layout passed in is a temporary.
    static std::vector<std::string> LineTexts(const TextLayout& layout) {
        std::vector<std::string> out;
        for (const auto& line : layout.lines()) {
            out.push_back(line.text);
        }
        return out;
    }

    std::shared_ptr<Font> font;
    TTF_Font* reference = nullptr;
};

TEST_F(TextLayoutTest, OneLineIsAsLargeAsSdlTtfMeasuresIt) {
    // "AVAV To" has pairs that kerning usually draws together, and the last sample has characters
    // of several bytes, so counting bytes instead of characters would give too many boxes.
    for (const std::string text : {"Hello, world", "AVAV To", "12,345", "jiffy", "\xC3\x84pfel \xE2\x82\xAC 5"}) {
        SCOPED_TRACE(text);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(reference, text.c_str(), &w, &h), 0);
        const TextLayout layout = Lay(text);
        EXPECT_EQ(layout.width(), static_cast<float>(w));
        EXPECT_EQ(layout.height(), static_cast<float>(h));
        // The characters run from the origin to the measured end, one box per character.
        ASSERT_EQ(layout.characters().size(), engine::Utf8::Length(text));
        EXPECT_EQ(layout.characters().front().rect.xMin(), 0.0f);
        EXPECT_EQ(layout.characters().back().rect.xMax(), static_cast<float>(w));
        for (const auto& c : layout.characters()) {
            EXPECT_EQ(c.rect.yMax(), 0.0f);
            EXPECT_EQ(c.rect.height, static_cast<float>(TTF_FontHeight(reference)));
        }
    }
    EXPECT_EQ(font->MeasureLine("AVAV To"), (Font::Size{SdlWidth("AVAV To"), TTF_FontHeight(reference)}));
}

TEST_F(TextLayoutTest, LinesBreakAtNewLinesAndStackByTheLineSkipPlusSpacing) {
    TextLayoutSettings settings;
    settings.lineSpacing = 5;
    // "\r\n" counts as one break, and the final "\n" opens an empty third line. That line counts
    // towards the height: two advances plus one font height. Breaks get no character boxes, so
    // index 2 is the "c".
    const TextLayout layout = Lay("ab\r\ncd\n", settings);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"ab", "cd", ""}));
    const float advance = static_cast<float>(TTF_FontLineSkip(reference)) + 5;
    EXPECT_EQ(layout.lines()[1].top, -advance);
    EXPECT_EQ(layout.height(), 2 * advance + static_cast<float>(TTF_FontHeight(reference)));
    ASSERT_EQ(layout.characters().size(), 4u);
    EXPECT_EQ(layout.characters()[2].line, 1);
    EXPECT_EQ(layout.characters()[2].rect.xMin(), 0.0f);
    EXPECT_EQ(layout.width(), static_cast<float>(std::max(SdlWidth("ab"), SdlWidth("cd"))));

    // Empty text has no lines at all, unlike the empty line after a final break.
    const TextLayout empty = Lay("");
    EXPECT_TRUE(empty.lines().empty());
    EXPECT_EQ(empty.height(), 0.0f);
}

TEST_F(TextLayoutTest, CharacterSpacingWidensLinesBetweenCharacters) {
    TextLayoutSettings settings;
    settings.characterSpacing = 3;
    const TextLayout layout = Lay("abcd", settings);
    // Spacing goes between characters and not after the last: four characters have three gaps, 3 *
    // 3 = 9 pixels. The third character ends after two gaps, hence the 6 below.
    EXPECT_EQ(layout.width(), static_cast<float>(SdlWidth("abcd") + 9));
    EXPECT_EQ(layout.characters()[2].rect.xMax(), static_cast<float>(SdlWidth("abc") + 6));
    EXPECT_EQ(TextLayout::PreferredWidth(*font, "ab\nabcd", 3), static_cast<float>(SdlWidth("abcd") + 9));
}

TEST_F(TextLayoutTest, WrapKeepsLinesWithinTheWidthAndBreaksOnlyWhereItMust) {
    struct Case {
        std::string text;
        float maxWidth;
    };
    const Case cases[] = {
        {"the quick brown fox jumps over the lazy dog", 260},
        {"the quick brown fox jumps over the lazy dog", 120},
        {"unbreakablewordwithoutspaces and more", 150},
        {"a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.maxWidth));
        TextLayoutSettings settings;
        settings.maxWidth = c.maxWidth;
        const std::vector<std::string> lines = LineTexts(Lay(c.text, settings));
        ASSERT_FALSE(lines.empty());
        // The position in the source text advances over each line and the one space it broke at,
        // so a lost, repeated or reordered character shows up as a mismatch or a wrong final
        // position.
        std::size_t pos = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The lines are the text in order, less the spaces they broke at.
            EXPECT_EQ(c.text.compare(pos, lines[i].size(), lines[i]), 0) << lines[i];
            pos += lines[i].size();
            const bool atSpace = pos < c.text.size() && c.text[pos] == ' ';
            pos += atSpace ? 1 : 0;
            // A line over the width is a single character.
            EXPECT_TRUE(SdlWidth(lines[i]) <= c.maxWidth || engine::Utf8::Length(lines[i]) == 1) << lines[i];
            if (i + 1 < lines.size()) {
                // The next line's first word (or character, inside a long word) would not have fitted.
                const std::string& next = lines[i + 1];
                // A break at a space is tested with the whole next word, a break inside a word
                // with one more character. Taking one byte as a character works because these
                // texts are ASCII.
                const std::string taken =
                    atSpace ? lines[i] + " " + next.substr(0, next.find(' ')) : lines[i] + next.substr(0, 1);
                EXPECT_GT(SdlWidth(taken), c.maxWidth) << taken;
            }
        }
        EXPECT_EQ(pos, c.text.size());
    }
    // The limit is inclusive: one pixel less than the full width breaks the line, the exact width
    // does not.
    TextLayoutSettings settings;
    settings.maxWidth = static_cast<float>(SdlWidth("aaa bbb") - 1);
    EXPECT_EQ(LineTexts(Lay("aaa bbb", settings)), (std::vector<std::string>{"aaa", "bbb"}));
    settings.maxWidth += 1;
    EXPECT_EQ(LineTexts(Lay("aaa bbb", settings)), (std::vector<std::string>{"aaa bbb"}));
}

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAndAlignsEachLine) {
    const float wide = static_cast<float>(SdlWidth("wide line"));
    const float narrow = static_cast<float>(SdlWidth("x"));
    struct Case {
        TextAnchor anchor;
        float left;   // the block's left edge
        float bottom; // the block's bottom edge, in heights of the block
        float xLeft;  // the left edge of the narrow line, in widths: (x of line) = xLeft * (wide or narrow)
    };
    // The anchor names the point of the block that sits on the origin. For UpperRight the block
    // spans x from -wide to 0 and y from -height to 0.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, -1, 0},
        {TextAnchor::UpperCenter, -0.5f, -1, -0.5f},
        {TextAnchor::UpperRight, -1, -1, -1},
        {TextAnchor::MiddleLeft, 0, -0.5f, 0},
        {TextAnchor::MiddleCenter, -0.5f, -0.5f, -0.5f},
        {TextAnchor::MiddleRight, -1, -0.5f, -1},
        {TextAnchor::LowerLeft, 0, 0, 0},
        {TextAnchor::LowerCenter, -0.5f, 0, -0.5f},
        {TextAnchor::LowerRight, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLayoutSettings settings;
        settings.anchor = c.anchor;
        const TextLayout layout = Lay("wide line\nx", settings);
        EXPECT_EQ(layout.rect().x, c.left * wide);
        EXPECT_EQ(layout.rect().y, c.bottom * layout.height());
        EXPECT_EQ(layout.rect().width, wide);
        EXPECT_EQ(layout.characters().front().rect.xMin(), c.left * wide);
        // The last character is the "x" of the short line, which is aligned by its own width: with
        // a right anchor it starts at -narrow and so ends at 0, level with the wide line.
        EXPECT_EQ(layout.characters().back().rect.xMin(), c.xLeft * narrow);
        EXPECT_EQ(layout.lines().front().top, layout.rect().yMax());
    }
}

} // namespace
