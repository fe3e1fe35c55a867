#pragma once
// The immediate-mode text label: code that wants a label on screen this frame calls Draw each frame (a frame-rate
// display); what was drawn in a frame is shown over everything, the canvases included, in the order drawn, and
// is gone the next frame unless drawn again. Rectangles are screen points from the top-left corner (x right,
// y down); the text sits in the rectangle by the style's alignment and wraps at its width.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {

class GuiLabel {
public:
    struct Style {
        int fontSize = 20;
        Color textColor = Color::black();
        TextAnchor alignment = TextAnchor::UpperLeft;
        std::string font = Font::kDefaultFont;
    };

    static void Draw(const Rect& topLeftRect, std::string text, const Style& style);
    // In the default style: font size 20, black, upper left.
    static void Draw(const Rect& topLeftRect, std::string text);
    // The labels of the present frame, in the order drawn.
    static int labelCount();
    // Appends the present frame's labels as one screen-wide entry named "GUI" (the draw pass).
    static void AppendTo(DrawList& list);
    // Drops every label; for tests.
    static void Reset();

private:
    struct State;
    static State& GetState();
};

} // namespace engine
