#pragma once
// A text drawn on its object: a font file at a pixel size, a colour (or a top-to-bottom gradient of two colours),
// the layout settings of TextLayout, and one quad per character on the font's glyph atlas. The mesh is in local
// units of 100 pixels each (the design resolution's), so a 40-pixel font is 0.4 units high on a camera of
// orthographic size 6.4. Mesh modifiers on the object (IMeshModifier) see the vertex stream before it is drawn.
#include "engine/core/IColorTarget.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/VertexStream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class TextMesh : public Renderer, public IColorTarget {
public:
    static constexpr int kDefaultFontSize = 32;

    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // The font file (Font.h for how paths resolve) and its size in pixels.
    const std::string& font() const { return fontPath_; }
    void SetFont(std::string path);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int pixels);

    // The colour; with the gradient on, the colour of the characters' tops, and `color2` of their bottoms.
    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override;
    Color color2() const { return color2_; }
    void SetColor2(const Color& color);
    bool useGradient() const { return useGradient_; }
    void SetUseGradient(bool gradient);

    TextAnchor anchor() const { return settings_.anchor; }
    void SetAnchor(TextAnchor anchor);
    // In pixels, as TextLayoutSettings.
    float characterSpacing() const { return settings_.characterSpacing; }
    void SetCharacterSpacing(float pixels);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float pixels);
    // The wrap width in pixels; 0: no wrapping.
    float maxWidth() const { return settings_.maxWidth; }
    void SetMaxWidth(float pixels);

    // In local units: the width the text asks for without wrapping, and the height of the text as laid out.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout in pixels (empty when the font does not open).
    const TextLayout& layout() const;
    // Characters with a quad (line breaks have none).
    int characterCount() const { return static_cast<int>(layout().characters().size()); }
    // The mesh in local units after the object's active mesh modifiers.
    VertexStream GetVertexStream() const;

    void BuildGeometry(RenderGeometry& out) const override;
    // Keyed by the stream's rebuilds; a text with mesh modifiers has no key (they may change it any time).
    bool GeometryKeyOf(GeometryKey& key) const override;

private:
    // Null (logged once per font setting) when the font does not open.
    Font* GetFont() const;
    void MarkLayoutDirty() { layoutDirty_ = true; }
    // The stream before modifiers, rebuilt when the layout, colours or glyph atlas changed.
    const VertexStream& BaseStream() const;

    std::string text_;
    std::string fontPath_ = Font::kDefaultFont;
    int fontSize_ = kDefaultFontSize;
    Color color_ = Color::white();
    Color color2_ = Color::white();
    bool useGradient_ = false;
    TextLayoutSettings settings_;

    mutable std::shared_ptr<Font> font_;
    mutable bool fontFailed_ = false;
    mutable bool layoutDirty_ = true;
    mutable bool streamDirty_ = true;
    mutable TextLayout layout_;
    mutable VertexStream stream_;
    mutable const Texture* streamAtlas_ = nullptr;
    // Counts the rebuilds of stream_.
    mutable std::uint64_t streamBuilds_ = 0;
};

} // namespace engine
