/*
 * Keeps the text labels of the current frame and turns them into one draw entry over everything.
 * Draw stamps a label with the frame count and throws out those of other frames. AppendTo, called
 * at the end of CanvasSystem::AppendDraws, lays out the labels that carry the present stamp. A
 * label therefore has to be drawn again in each frame that should show it.
 */
#include "engine/ui/GuiLabel.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

#include <memory>
#include <vector>

namespace engine {

namespace {

struct Label {
    int frame = 0;
    Rect rect;
    std::string text;
    GuiLabel::Style style;
};

} // namespace

struct GuiLabel::State {
    std::vector<Label> labels;
};

GuiLabel::State& GuiLabel::GetState() {
    static State state;
    return state;
}

void GuiLabel::Draw(const Rect& topLeftRect, std::string text, const Style& style) {
    // Labels need the draw pass even when no canvas has installed it.
    CanvasSystem::Install();
    State& s = GetState();
    const int frame = Time::frameCount();
    std::erase_if(s.labels, [frame](const Label& l) { return l.frame != frame; });
    s.labels.push_back({frame, topLeftRect, std::move(text), style});
}

void GuiLabel::Draw(const Rect& topLeftRect, std::string text) {
    Draw(topLeftRect, std::move(text), Style{});
}

int GuiLabel::labelCount() {
    const int frame = Time::frameCount();
    int n = 0;
    for (const Label& l : GetState().labels) {
        // Old labels stay in the list until the next Draw, so the stamp has to be tested here as
        // well.
        n += l.frame == frame ? 1 : 0;
    }
    return n;
}

void GuiLabel::AppendTo(DrawList& list) {
    const int frame = Time::frameCount();
    const auto screenHeight = static_cast<float>(Screen::height());
    CameraDraw draw;
    draw.cameraName = "GUI";
    draw.depth = Canvas::kOverEveryCamera;
    draw.pixelRect = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), screenHeight);
    draw.clearFlags = CameraClearFlags::Nothing;
    for (const Label& l : GetState().labels) {
        if (l.frame != frame) {
            continue;
        }
        std::shared_ptr<Font> font = Font::GetForText(l.style.font, l.style.fontSize, l.text);
        if (font == nullptr) {
            continue;
        }
        TextLayoutSettings settings;
        settings.anchor = l.style.alignment;
        settings.maxWidth = l.rect.width > 0.0f ? l.rect.width : 0.0f;
        const TextLayout laid = TextLayout::Build(*font, l.text, settings);
        // Every glyph is requested before the texture is taken, because a request may replace the
        // atlas; the quads would then pair glyph places with the wrong texture or size.
        for (const TextLayoutCharacter& c : laid.characters()) {
            font->GetGlyph(c.codePoint);
        }
        const std::shared_ptr<const Texture> atlas = font->texture();
        if (atlas == nullptr || laid.characters().empty()) {
            continue;
        }
        // The rectangle in screen pixels from the bottom-left, and the alignment's point in it.
        const Rect r(l.rect.x, screenHeight - l.rect.y - l.rect.height, l.rect.width, l.rect.height);
        // On a screen 600 pixels high, a label at y 10 and 20 high spans 570 to 590 here. The
        // arrays run from left to right and from top to bottom, and the alignment's enum values
        // index them, so those must stay 0, 1 and 2 in that order.
        const float xs[] = {r.xMin(), r.center().x, r.xMax()};
        const float ys[] = {r.yMax(), r.center().y, r.yMin()};
        const Vector2 at{xs[static_cast<int>(HorizontalOf(l.style.alignment))],
                         ys[static_cast<int>(VerticalOf(l.style.alignment))]};
        DrawItem item;
        item.objectName = "GUI";
        item.texture = atlas;
        item.color = l.style.textColor;
        const Color32 colour(l.style.textColor);
        const float texW = static_cast<float>(atlas->width());
        const float texH = static_cast<float>(atlas->height());
        for (const TextLayoutCharacter& c : laid.characters()) {
            const Font::Glyph g = font->GetGlyph(c.codePoint);
            const float u0 = static_cast<float>(g.x) / texW;
            const float u1 = static_cast<float>(g.x + g.width) / texW;
            // Glyph rows count from the atlas's top but v from its bottom: y 16 and height 32 in
            // an atlas 256 high give v1 0.9375 and v0 0.8125.
            const float v1 = 1.0f - static_cast<float>(g.y) / texH;
            const float v0 = 1.0f - static_cast<float>(g.y + g.height) / texH;
            const Rect& q = c.rect;
            const DrawVertex ll{{at.x + q.xMin(), at.y + q.yMin(), 0.0f}, {u0, v0}, colour};
            const DrawVertex lr{{at.x + q.xMax(), at.y + q.yMin(), 0.0f}, {u1, v0}, colour};
            const DrawVertex ur{{at.x + q.xMax(), at.y + q.yMax(), 0.0f}, {u1, v1}, colour};
            const DrawVertex ul{{at.x + q.xMin(), at.y + q.yMax(), 0.0f}, {u0, v1}, colour};
            for (const DrawVertex& v : {ll, lr, ur, ll, ur, ul}) {
                item.vertices.push_back(v);
            }
        }
        draw.items.push_back(std::move(item));
    }
    // When no label produced an item, the list gets no entry at all.
    if (!draw.items.empty()) {
        list.cameras.push_back(std::move(draw));
    }
}

void GuiLabel::Reset() {
    GetState().labels.clear();
}

} // namespace engine
