#pragma once
// The canvas UI's part in the frame: its draw pass over every camera and its pointer routing.
//
// Drawing: every enabled root canvas on an active object, by ascending sort order (equal orders in scene order),
// draws its active graphics depth first in hierarchy order, so later siblings draw over earlier ones; each canvas
// is one screen-wide entry of the draw list after the cameras' (it clears nothing), followed by this frame's
// immediate-mode labels (GuiLabel). Canvas groups multiply the alpha; rect masks clip.
//
// Pointers (through TapRouter's canvas hook, which sees every pointer event before the scene): a pointer that
// goes down on the topmost graphic that takes pointers (a raycast target, not below a canvas group that blocks
// raycasts, inside its masks) belongs to the canvas until it goes up, so the scene's tap items never see it.
// The nearest pointer-down, click and drag handlers on that graphic's object or above it get the pointer: down
// now, up when it goes up, and a click when it comes up over the same click handler. A drag begins once the
// pointer has moved kDragThreshold pixels; it takes the pointer from a different press handler (which gets its
// up at once and no click). A pointer that goes down anywhere else takes the keyboard from the focused input
// field.
#include "engine/core/Rect.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class InputField;

class CanvasSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // One graphic as the canvas draws it.
    struct Entry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
    };

    // Installs the draw pass, the pointer hook and the render hook; every enabled canvas does it.
    static void Install();
    // The graphics of the active root canvases in drawing order.
    static std::vector<Entry> Collect();
    // The topmost graphic that takes a pointer at that screen point, or null.
    static Graphic* RaycastTop(Vector2 screenPoint);
    // Appends the canvases' draws and this frame's labels (the draw pass).
    static void AppendDraws(DrawList& list);
    // The pointer hook: whether the canvas takes the event.
    static bool HandlePointer(const PointerEvent& event);

    // The input field that has the keyboard, or null; setting one takes it from the previous field.
    static InputField* focusedInputField();
    static void SetFocusedInputField(InputField* field);

    // Forgets pointers and focus; for tests (the hooks go with Graphics::Reset and Input::Reset).
    static void Reset();

private:
    struct State;
    static State& GetState();
};

} // namespace engine
