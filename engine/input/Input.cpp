/*
 * Buffers fed pointer, key and text input and turns it, once per frame, into the state that the
 * query functions read. The feed functions write only to the waiting fields and make sure the
 * frame hook exists; RunFrame then clears the last frame's edges, moves the waiting input over and
 * applies the pointer events one by one. An event that Apply rejects reaches neither the state nor
 * TapRouter, so both see the same sequence of presses and releases. Everything is held in a single
 * static State shared by all the functions.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kButtons = PointerEvent::kMouseButtonCount;

struct FingerRecord {
    Touch touch;
    bool lifted = false; // Ended or Canceled: shown this frame, dropped at the next
};

// The queued fields and queue collect input for the next frame; typed, the button arrays, mouse,
// fingers and the two down flags describe the current one. held, mouse, mousePresent and unlifted
// fingers carry over from frame to frame.
struct State {
    std::vector<PointerEvent> queue;
    int queuedKeys = 0;
    bool queuedEscape = false;
    std::string queuedText;
    std::string typed; // this frame's

    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    Vector2 mouse;
    bool mousePresent = false;
    std::vector<FingerRecord> fingers;
    bool anyDown = false;
    bool escapeDown = false;
    bool multiTouch = true;

    // Lives as long as the hook that holds it: an engine reset frees the hook and so expires this.
    std::weak_ptr<int> installed;

    // Skips lifted records, so a finger that has gone up no longer accepts moves or a second
    // release, even while its record is still shown.
    FingerRecord* Finger(int id) {
        for (FingerRecord& f : fingers) {
            if (f.touch.fingerId == id && !f.lifted) {
                return &f;
            }
        }
        return nullptr;
    }
    bool AnyFingerDown() const {
        for (const FingerRecord& f : fingers) {
            if (!f.lifted) {
                return true;
            }
        }
        return false;
    }
};

State& GetState() {
    static State state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}

// Applies one event to the frame's state; false when it is dropped (and so not routed).
bool Apply(State& s, const PointerEvent& e) {
    if (e.source == PointerSource::Mouse) {
        s.mouse = e.position;
        s.mousePresent = true;
        // Moves must leave here: their id may be kMouseMove (-1), which would index before the
        // start of the button arrays below.
        if (e.id == PointerEvent::kMouseMove || e.phase == PointerPhase::Move) {
            return true;
        }
        int b = e.id;
        if (e.phase == PointerPhase::Down) {
            // A repeated down without an up between is dropped, so one hold gives one press.
            if (s.held[b]) {
                return false;
            }
            s.held[b] = true;
            s.down[b] = true;
            s.anyDown = true;
            return true;
        }
        if (!s.held[b]) {
            return false;
        }
        s.held[b] = false;
        // A cancel ends the hold without reading as a button going up. A down and an up within one
        // frame leave down and up both true and held false.
        if (e.phase == PointerPhase::Up) {
            s.up[b] = true;
        }
        return true;
    }

    FingerRecord* f = s.Finger(e.id);
    switch (e.phase) {
    case PointerPhase::Down: {
        // With multi-touch off, a refused finger gets no record, so its later moves and its lift
        // are dropped as well.
        if (f != nullptr || (!s.multiTouch && s.AnyFingerDown())) {
            return false;
        }
        // A finger id lifted earlier this frame is reused: the new touch replaces the old record.
        std::erase_if(s.fingers, [&e](const FingerRecord& r) { return r.touch.fingerId == e.id; });
        s.fingers.push_back({{e.id, e.position, TouchPhase::Began}, false});
        s.anyDown = true;
        return true;
    }
    case PointerPhase::Move:
        if (f == nullptr) {
            return false;
        }
        f->touch.position = e.position;
        // A finger that lands and moves in the same frame keeps Began, so readers of the phase
        // don't miss its start.
        if (f->touch.phase != TouchPhase::Began) {
            f->touch.phase = TouchPhase::Moved;
        }
        return true;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (f == nullptr) {
            return false;
        }
        f->touch.position = e.position;
        f->touch.phase = e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        f->lifted = true;
        return true;
    }
    return false;
}

// Clears what lasts a single frame. Lifted fingers go first; the rest become Stationary until an
// event of this frame says otherwise.
void BeginFrame(State& s) {
    for (int b = 0; b < kButtons; ++b) {
        s.down[b] = false;
        s.up[b] = false;
    }
    s.anyDown = false;
    s.escapeDown = false;
    std::erase_if(s.fingers, [](const FingerRecord& f) { return f.lifted; });
    for (FingerRecord& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
    }
}

} // namespace

// The order matters: old edges are cleared before new input sets them, keys and text are in place
// before any tap handler can read them, and hover comes last so that it uses the final mouse
// position.
void Input::RunFrame() {
    State& s = GetState();
    BeginFrame(s);
    if (s.queuedKeys > 0) {
        s.anyDown = true;
        s.queuedKeys = 0;
    }
    s.escapeDown = s.queuedEscape;
    s.queuedEscape = false;
    s.typed = std::move(s.queuedText);
    s.queuedText.clear();
    TapRouter::BeginFrame();
    // Taken out of the state before routing, because handlers may call Feed: their events land in
    // the emptied queue for the next frame and can't disturb this loop.
    std::vector<PointerEvent> events = std::move(s.queue);
    s.queue.clear();
    for (const PointerEvent& e : events) {
        if (Apply(s, e)) {
            TapRouter::Route(e);
        }
    }
    TapRouter::UpdateHover();
}

// The hook's lambda holds the only lasting reference to the token, so the weak pointer tells
// whether the hook still exists. That makes repeated calls harmless.
void Input::Install() {
    State& s = GetState();
    if (!s.installed.expired()) {
        return;
    }
    auto token = std::make_shared<int>(0);
    s.installed = token;
    Engine::AddHook(FramePhase::Input, [token] { RunFrame(); });
}

void Input::Feed(const PointerEvent& event) {
    // Apply indexes the button arrays with the id unchecked, so this check is what keeps it in
    // range. Touch ids are not limited.
    if (event.source == PointerSource::Mouse && event.id != PointerEvent::kMouseMove && !ValidButton(event.id)) {
        Log::Warning("Input: mouse button " + std::to_string(event.id) + " is not one of 0 to 4; the event is dropped");
        return;
    }
    Install();
    GetState().queue.push_back(event);
}

void Input::FeedMouseButton(int button, Vector2 position, bool down) {
    Feed({PointerSource::Mouse, button, position, down ? PointerPhase::Down : PointerPhase::Up});
}

void Input::FeedMouseMove(Vector2 position) {
    Feed({PointerSource::Mouse, PointerEvent::kMouseMove, position, PointerPhase::Move});
}

void Input::FeedTouch(int fingerId, Vector2 position, PointerPhase phase) {
    Feed({PointerSource::Touch, fingerId, position, phase});
}

void Input::FeedKeyDown() {
    Install();
    ++GetState().queuedKeys;
}

void Input::FeedKeyDown(KeyCode key) {
    // Does the install and the general key count; only Escape is also remembered by name.
    FeedKeyDown();
    if (key == KeyCode::Escape) {
        GetState().queuedEscape = true;
    }
}

void Input::FeedText(std::string_view utf8) {
    Install();
    GetState().queuedText.append(utf8);
}

// Refers to the live state: the text is replaced in the next input phase, so copy it to keep it
// longer.
const std::string& Input::inputString() {
    return GetState().typed;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && GetState().held[button];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && GetState().down[button];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && GetState().up[button];
}

Vector3 Input::mousePosition() {
    return GetState().mouse;
}

bool Input::mousePresent() {
    return GetState().mousePresent;
}

int Input::touchCount() {
    return static_cast<int>(GetState().fingers.size());
}

// Returns a copy. The index is a place in this frame's list, not a finger id, and can shift when
// lifted fingers are dropped.
Touch Input::GetTouch(int index) {
    const State& s = GetState();
    if (index < 0 || index >= static_cast<int>(s.fingers.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(s.fingers.size()) + " touches)");
        return {};
    }
    return s.fingers[static_cast<std::size_t>(index)].touch;
}

bool Input::anyKeyDown() {
    return GetState().anyDown;
}

bool Input::GetKeyDown(KeyCode key) {
    return key == KeyCode::Escape && GetState().escapeDown;
}

void Input::TakeKeys() {
    // Both, whichever of the input phase's steps runs first: this frame's keys and those it has yet to read.
    State& s = GetState();
    s.escapeDown = false;
    s.queuedEscape = false;
}

bool Input::multiTouchEnabled() {
    return GetState().multiTouch;
}

// Checked only when a finger goes down, so fingers already on the screen stay tracked after it is
// turned off.
void Input::SetMultiTouchEnabled(bool enabled) {
    GetState().multiTouch = enabled;
}

// The hook stays registered through a reset, so its token is carried over; without it the next
// feed would add a second hook and run the input phase twice per frame.
void Input::Reset() {
    State& s = GetState();
    std::weak_ptr<int> installed = s.installed;
    s = State{};
    s.installed = installed;
    TapRouter::Reset();
}

} // namespace engine
