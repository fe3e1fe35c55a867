#pragma once
// The pointer and key input of one frame, and the feed it comes from.
//
// The app's event pump (and tests) feed mouse, touch and key events between frames. They wait in a queue and
// take effect in the next frame's input phase, in the order fed: the frame's state below is built from them,
// and each pointer event is handed to the tap routing (TapRouter) right after it is applied. Events fed while a
// frame runs (from a callback) belong to the next frame.
//
// Mouse and touch are kept apart: a finger never reads as a mouse button. A back end that gets both a finger
// and the mouse event its platform makes up from it feeds only one of the two, or every tap arrives twice.
#include "engine/core/Vector3.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

#include <string>
#include <string_view>

namespace engine {

// The keys the game asks about by name; every other key only counts as input (anyKeyDown).
enum class KeyCode { Escape = 27 };

class Input {
public:
    // ---- feed ----
    // A mouse button (0 to 4) going down or up at a screen point; any other button is dropped with a warning.
    static void FeedMouseButton(int button, Vector2 position, bool down);
    static void FeedMouseMove(Vector2 position);
    // A finger going down, moving, lifting or cancelled by the system.
    static void FeedTouch(int fingerId, Vector2 position, PointerPhase phase);
    // A keyboard key went down (only "any input this frame" reads keys).
    static void FeedKeyDown();
    // A named key went down: it reads as down for the next frame, and counts as any input too.
    static void FeedKeyDown(KeyCode key);
    // Text typed on the keyboard (UTF-8) as the window's text input delivers it, with "\b" for the backspace key
    // and "\n" for the return key, so that a text field reads one stream of edits.
    static void FeedText(std::string_view utf8);
    static void Feed(const PointerEvent& event);

    // ---- the current frame ----
    // Held now; went down this frame; went up this frame. False for buttons outside 0 to 4.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The last mouse point in screen pixels (z 0); (0, 0) until the mouse has sent anything.
    static Vector3 mousePosition();
    // Whether the mouse has sent any event yet (hover follows the mouse only then).
    static bool mousePresent();
    // The fingers of this frame, lifted ones included for the frame they lifted in.
    static int touchCount();
    // An index outside 0 .. touchCount() - 1 logs an error and gives a Touch with finger id -1.
    static Touch GetTouch(int index);
    // A key, a mouse button or a finger went down this frame.
    static bool anyKeyDown();
    // The named key went down this frame.
    static bool GetKeyDown(KeyCode key);
    // Takes the named keys of this frame, and those waiting for its input phase, from whatever would read them: a
    // card over the whole screen takes the keys as it takes the taps. They still count as input (anyKeyDown), as a
    // tap on the card does.
    static void TakeKeys();
    // What was typed this frame, in the order fed (FeedText); "" when nothing.
    static const std::string& inputString();

    // On by default. Off, a finger that goes down while another is on the screen is ignored until it lifts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Adds the input phase to the frame loop unless the current engine world already runs it; every feed call
    // does this itself, so an app only needs it to route hover before the first event.
    static void Install();

    // Drops queued events, the frame's state and the tap routing's state and settings (TapRouter::Reset);
    // multi-touch back on. For tests.
    static void Reset();

private:
    // The input phase: the frame's state from the queued events, each routed in turn, then hover.
    static void RunFrame();
};

} // namespace engine
