/*
 * Turns a text and its settings into coloured quads, rebuilding what a change has made stale. Data
 * runs from the font to the layout in pixels, to a cached vertex stream in local units, to a copy
 * the modifiers may alter, to the drawn geometry. Setters that affect the layout mark it dirty,
 * and layout() passes that on to the stream; colour setters mark the stream alone. The caches are
 * mutable and filled on demand by const getters.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/TransformChain.h"

#include <algorithm>

namespace engine {

// fontFailed_ stays as it is: a font that did not open is tried again only after SetFont or
// SetFontSize changes the setting.
void TextMesh::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        font_.reset(); // the new string may need the other font
        MarkLayoutDirty();
    }
}

void TextMesh::SetFont(std::string path) {
    if (path != fontPath_) {
        fontPath_ = std::move(path);
        font_.reset();
        fontFailed_ = false;
        MarkLayoutDirty();
    }
}

void TextMesh::SetFontSize(int pixels) {
    if (pixels != fontSize_) {
        fontSize_ = pixels;
        font_.reset();
        fontFailed_ = false;
        MarkLayoutDirty();
    }
}

void TextMesh::SetColor(const Color& color) {
    color_ = color;
    streamDirty_ = true;
}

void TextMesh::SetColor2(const Color& color) {
    color2_ = color;
    streamDirty_ = true;
}

void TextMesh::SetUseGradient(bool gradient) {
    useGradient_ = gradient;
    streamDirty_ = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    settings_.anchor = anchor;
    MarkLayoutDirty();
}

void TextMesh::SetCharacterSpacing(float pixels) {
    settings_.characterSpacing = pixels;
    MarkLayoutDirty();
}

void TextMesh::SetLineSpacing(float pixels) {
    settings_.lineSpacing = pixels;
    MarkLayoutDirty();
}

void TextMesh::SetMaxWidth(float pixels) {
    settings_.maxWidth = pixels;
    MarkLayoutDirty();
}

// Opens the font on first use. A failure is remembered, so later calls return null at once instead
// of trying to open it each time.
Font* TextMesh::GetFont() const {
    if (font_ == nullptr && !fontFailed_) {
        font_ = Font::GetForText(fontPath_, fontSize_, text_);
        fontFailed_ = font_ == nullptr;
    }
    return font_.get();
}

const TextLayout& TextMesh::layout() const {
    if (layoutDirty_) {
        Font* font = GetFont();
        layout_ = font != nullptr ? TextLayout::Build(*font, text_, settings_) : TextLayout();
        layoutDirty_ = false;
        // Quads built from the old layout are out of date, whichever caller triggered this
        // rebuild.
        streamDirty_ = true;
    }
    return layout_;
}

float TextMesh::preferredWidth() const {
    Font* font = GetFont();
    if (font == nullptr) {
        return 0.0f;
    }
    return TextLayout::PreferredWidth(*font, text_, settings_.characterSpacing) / Camera::kPixelsPerUnit;
}

float TextMesh::preferredHeight() const {
    return layout().height() / Camera::kPixelsPerUnit;
}

// layout() comes first: it may mark the stream dirty, and Build asks the font for its glyphs
// before the atlas pointer is compared.
const VertexStream& TextMesh::BaseStream() const {
    const TextLayout& laid = layout();
    Font* font = GetFont();
    const Texture* atlas = font != nullptr ? font->texture().get() : nullptr;
    if (!streamDirty_ && atlas == streamAtlas_) {
        return stream_;
    }
    stream_.Clear();
    streamAtlas_ = atlas;
    streamDirty_ = false;
    // Counted even when there is no atlas and the stream ends up empty, so the geometry key
    // changes then too.
    ++streamBuilds_;
    if (atlas == nullptr) {
        return stream_;
    }
    const float texW = static_cast<float>(atlas->width());
    const float texH = static_cast<float>(atlas->height());
    const Color32 top(color_);
    const Color32 bottom(useGradient_ ? color2_ : color_);
    const float k = 1.0f / Camera::kPixelsPerUnit;
    stream_.vertices().reserve(laid.characters().size() * VertexStream::kVerticesPerCharacter);
    for (const TextLayoutCharacter& c : laid.characters()) {
        const Font::Glyph g = font->GetGlyph(c.codePoint);
        const float u0 = static_cast<float>(g.x) / texW;
        const float u1 = static_cast<float>(g.x + g.width) / texW;
        // Glyph rows count from the atlas top, while v counts from the bottom. In a 256-pixel-high
        // atlas a glyph at y = 64, 32 high, gets vTop 0.75 and vBottom 0.625.
        const float vTop = 1.0f - static_cast<float>(g.y) / texH;
        const float vBottom = 1.0f - static_cast<float>(g.y + g.height) / texH;
        auto corner = [&](float x, float y, float u, float v, Color32 colour) {
            UIVertex vertex;
            vertex.position = Vector3(x * k, y * k, 0.0f);
            vertex.uv0 = {u, v};
            vertex.color = colour;
            return vertex;
        };
        const Rect& r = c.rect;
        stream_.AddQuad(corner(r.xMin(), r.yMax(), u0, vTop, top), corner(r.xMax(), r.yMax(), u1, vTop, top),
                        corner(r.xMax(), r.yMin(), u1, vBottom, bottom),
                        corner(r.xMin(), r.yMin(), u0, vBottom, bottom));
    }
    return stream_;
}

VertexStream TextMesh::GetVertexStream() const {
    // A copy, so that modifiers do not pile up their changes in the cached stream.
    VertexStream stream = BaseStream();
    if (gameObject() == nullptr) {
        return stream;
    }
    for (IMeshModifier* modifier : gameObject()->GetComponents<IMeshModifier>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(modifier);
        // A modifier that is no Behaviour has no enabled state to ask for, so it runs.
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
            modifier->ModifyMesh(stream);
        }
    }
    return stream;
}

bool TextMesh::GeometryKeyOf(GeometryKey& key) const {
    if (gameObject() != nullptr && !gameObject()->GetComponents<IMeshModifier>().empty()) {
        return false;
    }
    // Must precede the reads below: it can raise streamBuilds_ and open the font.
    BaseStream();
    key.Add(streamBuilds_);
    key.Hold(font_ != nullptr ? font_->texture() : nullptr);
    return true;
}

void TextMesh::BuildGeometry(RenderGeometry& out) const {
    const VertexStream stream = GetVertexStream();
    // Modifiers may leave any number of vertices; rounding down keeps whole triangles, so 8
    // vertices become 6.
    const std::size_t count = stream.vertices().size() / 3 * 3;
    if (count == 0) {
        return;
    }
    const TransformChain chain(transform());
    out.texture = font_ != nullptr ? font_->texture() : nullptr;
    out.color = color_;
    // Vertices are appended after those already in out.
    out.vertices.reserve(out.vertices.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const UIVertex& v = stream.vertices()[i];
        out.vertices.push_back({chain.Apply(v.position), v.uv0, v.color});
    }
}

} // namespace engine
