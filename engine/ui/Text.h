#pragma once
// A canvas text: a font file at a size in canvas units, a colour and an alignment that places the laid-out block
// in the rectangle (upper left: at its top-left corner; middle centre: centred in it). Lines wrap at the
// rectangle's width unless the horizontal overflow lets them run on. One quad per character on the font's glyph
// atlas, six vertices each in the order mesh modifiers expect (VertexStream.h).
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    static constexpr int kDefaultFontSize = 32;

    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    // A text holding a character its font lacks is drawn with the CJK font (Font::GetForText).
    void SetText(std::string text);
    // The font file (Font.h for how paths resolve) and its size in canvas units (pixels at scale 1); sizes below 1
    // count as 1.
    const std::string& font() const { return fontPath_; }
    void SetFont(std::string path);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalOverflow horizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { overflow_ = overflow; }

    // What the text asks for: its widest line without wrapping, and its height as laid out in the rectangle (0
    // for an empty text or a font that does not open).
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout in canvas units around the alignment's point (origin at the rectangle's anchor point for the
    // alignment); empty when the font does not open.
    TextLayout Layout() const;
    // Where a text cursor before character `index` (0 .. the character count) stands: a line-high box of no width
    // in local units; at the alignment's point for an empty text. Empty when the font does not open.
    Rect CaretRect(int index) const;

    std::shared_ptr<const Texture> mainTexture() const override;

protected:
    void PopulateMesh(VertexStream& out) const override;

private:
    // The point of the rectangle that the alignment places the block at, local units.
    Vector2 AlignmentPoint() const;
    // Null (logged once per font setting) when the font does not open.
    Font* GetFont() const;
    // The layout as Layout() gives it, kept while the font, the string, the alignment and the wrap width stay:
    // shaping a string costs far more than drawing it, and most texts stay the same for many frames.
    const TextLayout& KeptLayout() const;

    std::string text_;
    std::string fontPath_ = Font::kDefaultFont;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow overflow_ = HorizontalOverflow::Wrap;
    mutable std::shared_ptr<Font> font_;
    mutable bool fontFailed_ = false;
    struct LayoutKey {
        const Font* font = nullptr;
        std::string text;
        TextLayoutSettings settings;
    };
    mutable LayoutKey layoutKey_;
    mutable TextLayout layout_;
    mutable bool layoutKept_ = false;
};

} // namespace engine
