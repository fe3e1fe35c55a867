#pragma once
// The canvas UI's part in the frame: its draws among the cameras' and its pointer routing.
//
// One stack orders drawing and taps alike: the cameras by depth and, among them, each canvas that has a place of
// its own (a root canvas, or a nested one that overrides sorting: Canvas.h) at its stack depth, over the cameras
// of a lower depth and under those of that depth or more; canvases of one depth by ascending sort order (equal
// orders in scene order). The renderer walks it from the bottom up and tap routing from the top down, so the top
// thing drawn under a point is what takes a pointer there.
//
// Drawing: each stacked canvas draws its active graphics depth first in hierarchy order, so later siblings draw over
// earlier ones, as one screen-wide entry of the draw list carrying its stack depth (it clears nothing); the render
// pass puts it in its place among the cameras' entries. This frame's immediate-mode labels (GuiLabel) come last,
// over everything. Canvas groups multiply the alpha; rect masks clip (within one stacked canvas).
//
// Pointers (through TapRouter's canvas hooks): the router asks for the topmost graphic that takes pointers at a
// point (a raycast target, not below a canvas group that blocks raycasts, inside its masks) and its stack depth,
// finds what is on top there, and tells the hook whether the canvas is reachable. A pointer that goes down where
// the canvas is reachable belongs to the canvas until it goes up, so the scene's tap items never see it. The
// nearest pointer-down, click and drag handlers on that graphic's object or above it get the pointer: down now, up
// when it goes up, and a click when it comes up where the canvas is reachable, over the same click handler. A drag
// begins once the pointer has moved kDragThreshold pixels; it takes the pointer from a different press handler
// (which gets its up at once and no click). A pointer that goes down anywhere else takes the keyboard from the
// focused input field.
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
        Canvas* canvas = nullptr; // the stacked canvas it is drawn with
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
    };

    // Installs the draw pass, the pointer hook and the render hook; every enabled canvas does it.
    static void Install();
    // The graphics of the active stacked canvases in drawing order (by stack depth, then sort order).
    static std::vector<Entry> Collect();
    // The topmost graphic that takes a pointer at that screen point, or null; its canvas's stack depth goes to
    // `stackDepth` when given.
    static Graphic* RaycastTop(Vector2 screenPoint, float* stackDepth = nullptr);
    // Appends the canvases' draws, by ascending stack depth, and this frame's labels (the draw pass).
    static void AppendDraws(DrawList& list);
    // The pointer hook: whether the canvas takes the event. `reachable`: the canvas's topmost graphic at the
    // event's point is the top of the stack there.
    static bool HandlePointer(const PointerEvent& event, bool reachable);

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
