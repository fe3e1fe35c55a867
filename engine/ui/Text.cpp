/*
 * Lays out a string with a font and emits one textured quad for each laid-out character. The font
 * is opened and the layout built on first use, inside const methods that fill mutable fields; the
 * setters for string, font and size only drop what is kept. Layout coordinates are relative to the
 * alignment's point, so CaretRect and PopulateMesh add AlignmentPoint to reach local units. When
 * the font does not open, the results are empty, zero or null.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        // fontFailed_ stays as it is, so a font setting that failed is not tried again for each
        // new string.
        font_.reset(); // the new string may need the other font
        layoutKept_ = false;
    }
}

void Text::SetFont(std::string path) {
    if (path != fontPath_) {
        fontPath_ = std::move(path);
        font_.reset();
        // A new path may open where the old one did not, so GetFont is allowed another try.
        fontFailed_ = false;
        layoutKept_ = false;
    }
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is 1 changes nothing.
    size = std::max(1, size);
    if (size != fontSize_) {
        fontSize_ = size;
        font_.reset();
        fontFailed_ = false;
        layoutKept_ = false;
    }
}

Font* Text::GetFont() const {
    if (font_ == nullptr && !fontFailed_) {
        font_ = Font::GetForText(fontPath_, fontSize_, text_);
        // Remembers the failure, otherwise every call would try to open the font again.
        fontFailed_ = font_ == nullptr;
    }
    return font_.get();
}

TextLayout Text::Layout() const {
    return KeptLayout();
}

// The reference points at layout_, which the next rebuild overwrites; Layout() hands out a copy
// instead.
const TextLayout& Text::KeptLayout() const {
    static const TextLayout none;
    Font* font = GetFont();
    if (font == nullptr) {
        return none;
    }
    TextLayoutSettings settings;
    settings.anchor = alignment_;
    if (overflow_ == HorizontalOverflow::Wrap) {
        // A rectangle without width wraps nothing rather than breaking every character.
        const float width = rectTransform()->rect().width;
        settings.maxWidth = width > 0.0f ? width : 0.0f;
    }
    const LayoutKey& k = layoutKey_;
    // The alignment, the overflow and the rectangle can change without clearing layoutKept_, so
    // the key is compared on each call. The flag is needed as well: a new font may get the address
    // of a freed one, and the pointer alone would then match.
    if (layoutKept_ && k.font == font && k.text == text_ && k.settings.anchor == settings.anchor &&
        k.settings.maxWidth == settings.maxWidth && k.settings.characterSpacing == settings.characterSpacing &&
        k.settings.lineSpacing == settings.lineSpacing) {
        return layout_;
    }
    layout_ = TextLayout::Build(*font, text_, settings);
    layoutKey_ = {font, text_, settings};
    layoutKept_ = true;
    return layout_;
}

float Text::preferredWidth() const {
    const Font* font = GetFont();
    // A width limit of 0 means no wrapping, so the rectangle plays no part here.
    return font != nullptr ? TextLayout::PreferredWidth(*font, text_, 0.0f) : 0.0f;
}

float Text::preferredHeight() const {
    // With wrapping on, this depends on the rectangle's current width.
    return KeptLayout().height();
}

std::shared_ptr<const Texture> Text::mainTexture() const {
    Font* font = GetFont();
    return font != nullptr ? font->texture() : nullptr;
}

// y grows upwards, so the top is yMax: a rectangle from (-50, -20) to (50, 20) gives (-50, 20) for
// upper left.
Vector2 Text::AlignmentPoint() const {
    const Rect r = rectTransform()->rect();
    Vector2 at;
    switch (HorizontalOf(alignment_)) {
    case TextHorizontal::Left:
        at.x = r.xMin();
        break;
    case TextHorizontal::Center:
        at.x = r.center().x;
        break;
    case TextHorizontal::Right:
        at.x = r.xMax();
        break;
    }
    switch (VerticalOf(alignment_)) {
    case TextVertical::Top:
        at.y = r.yMax();
        break;
    case TextVertical::Middle:
        at.y = r.center().y;
        break;
    case TextVertical::Bottom:
        at.y = r.yMin();
        break;
    }
    return at;
}

Rect Text::CaretRect(int index) const {
    Font* font = GetFont();
    if (font == nullptr) {
        return {};
    }
    const TextLayout& laid = KeptLayout();
    const Vector2 at = AlignmentPoint();
    const auto& chars = laid.characters();
    if (chars.empty()) {
        // With no character to measure, the font's height is used. For h = 20 and at.y = 0 the box
        // spans 0 to -20 at the top, 10 to -10 in the middle and 20 to 0 at the bottom.
        const auto h = static_cast<float>(font->height());
        const float top = VerticalOf(alignment_) == TextVertical::Top      ? at.y
                          : VerticalOf(alignment_) == TextVertical::Middle ? at.y + h / 2
                                                                           : at.y + h;
        return {at.x, top - h, 0.0f, h};
    }
    const int count = static_cast<int>(chars.size());
    // Past the start, the caret stands at the right edge of the character before it; at 0, at the
    // left edge of the first. With 3 characters, 9 counts as 3 and uses chars[2], while -1 counts
    // as 0.
    const int i = std::clamp(index, 0, count);
    const Rect& c = chars[static_cast<std::size_t>(i > 0 ? i - 1 : 0)].rect;
    return {at.x + (i > 0 ? c.xMax() : c.xMin()), at.y + c.yMin(), 0.0f, c.height};
}

void Text::PopulateMesh(VertexStream& out) const {
    Font* font = GetFont();
    if (font == nullptr) {
        return;
    }
    const TextLayout& laid = KeptLayout();
    const Vector2 at = AlignmentPoint();
    const Color32 colour(color());
    for (const TextLayoutCharacter& c : laid.characters()) {
        // Glyphs first: rasterising one may replace the atlas, whose size the coordinates depend on.
        font->GetGlyph(c.codePoint);
    }
    // Fetched only after the loop above, so that its size matches the glyph positions read below.
    const Texture* atlas = font->texture().get();
    if (atlas == nullptr) {
        return;
    }
    const float texW = static_cast<float>(atlas->width());
    const float texH = static_cast<float>(atlas->height());
    for (const TextLayoutCharacter& c : laid.characters()) {
        const Font::Glyph g = font->GetGlyph(c.codePoint);
        const float u0 = static_cast<float>(g.x) / texW;
        const float u1 = static_cast<float>(g.x + g.width) / texW;
        // Glyph rows count from the top of the atlas but v runs from the bottom. At height 256, a
        // glyph at y 64 and 32 high gets vTop 0.75 and vBottom 0.625.
        const float vTop = 1.0f - static_cast<float>(g.y) / texH;
        const float vBottom = 1.0f - static_cast<float>(g.y + g.height) / texH;
        auto corner = [&](float x, float y, float u, float v) {
            UIVertex vertex;
            vertex.position = Vector3(at.x + x, at.y + y, 0.0f);
            vertex.uv0 = {u, v};
            vertex.color = colour;
            return vertex;
        };
        const Rect& q = c.rect;
        out.AddQuad(corner(q.xMin(), q.yMax(), u0, vTop), corner(q.xMax(), q.yMax(), u1, vTop),
                    corner(q.xMax(), q.yMin(), u1, vBottom), corner(q.xMin(), q.yMin(), u0, vBottom));
    }
}

} // namespace engine
