/*
 * Feeds hand-made SDL events to the window event handler and checks what comes out at the other
 * end: pause, resume and quit as a recording component hears them, requests for a new picture, and
 * pointer, touch and key state. Pause and quit are checked straight after the event, while input
 * is read after an engine step. The engine's state is static and shared by all tests, so the
 * fixture resets it on both sides of each one.
 */
#include "engine/app/WindowEventHandler.h"

#include "AppTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The rest of the event stays zero, so the size and move events made here carry no real size or
// position.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A zero `which` stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate the
// mouse event SDL derives from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

class WindowEventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        auto* recorder = engine::GameObject::Create("recorder")->AddComponent<app_test::LifeRecorder>();
        // The recorder keeps a bare pointer to the fixture's log. That holds because TearDown
        // resets the engine while the log still exists.
        recorder->log = &log;
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::Log::Reset();
        // Switched off after the log's own reset, so that the reset cannot undo it.
        engine::Log::SetEchoToStderr(false);
    }

    Log log;
    engine::WindowEventHandler handler;
};

TEST_F(WindowEventHandlerTest, MinimiseAndHidePauseRestoreResumesFocusAloneDoesNothing) {
    struct Step {
        Uint8 event;
        Log expected; // what the components hear from this event
        bool paused;
    };
    // The rows form one story on one handler, each starting from the state the row above left.
    // Hidden after minimised says nothing because the app is already paused, and gaining focus
    // does not resume it. The later rows pair hidden with shown and minimised with maximised.
    const std::vector<Step> steps = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {}, false},
        {SDL_WINDOWEVENT_MINIMIZED, {"pause"}, true},
        {SDL_WINDOWEVENT_HIDDEN, {}, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {}, true},
        {SDL_WINDOWEVENT_RESTORED, {"resume"}, false},
        {SDL_WINDOWEVENT_HIDDEN, {"pause"}, true},
        {SDL_WINDOWEVENT_SHOWN, {"resume"}, false},
        {SDL_WINDOWEVENT_MINIMIZED, {"pause"}, true},
        {SDL_WINDOWEVENT_MAXIMIZED, {"resume"}, false},
    };
    for (const Step& s : steps) {
        // Leaves only what this event causes.
        log.clear();
        handler.Handle(WindowEvent(s.event));
        EXPECT_EQ(log, s.expected) << "window event " << static_cast<int>(s.event);
        EXPECT_EQ(engine::Application::isPaused(), s.paused) << "window event " << static_cast<int>(s.event);
    }
    EXPECT_FALSE(handler.closing());
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

// A frame is presented only when something asks for it, so the count of presented frames shows
// whether an event did.
TEST_F(WindowEventHandlerTest, EventsThatLoseOrResizeThePictureAskForTheNextFrame) {
    SDL_Event targetsReset{};
    targetsReset.type = SDL_RENDER_TARGETS_RESET;
    SDL_Event deviceReset{};
    deviceReset.type = SDL_RENDER_DEVICE_RESET;
    struct Case {
        const char* what;
        SDL_Event event;
        bool presents;
    };
    for (const Case& c : std::vector<Case>{
             {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
             {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), true},
             {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
             {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
             {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), true},
             {"maximised", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
             {"targets reset", targetsReset, true},
             {"device reset", deviceReset, true},
             {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
             {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), false},
         }) {
        // These renders use up any request left by the case before, as the cases share one handler
        // and one Graphics. Without them a leftover request could be counted as this event's
        // doing.
        engine::Graphics::Render();
        engine::Graphics::Render();
        const int before = engine::Graphics::framesPresented();
        handler.Handle(c.event);
        engine::Graphics::Render();
        EXPECT_EQ(engine::Graphics::framesPresented(), before + (c.presents ? 1 : 0)) << c.what;
    }
}

TEST_F(WindowEventHandlerTest, ClosingDeliversPauseThenQuitOnceAndEndsTheRun) {
    // The user can close the window or SDL can ask the whole program to quit; both must end in the
    // same way.
    for (Uint32 closeKind : {static_cast<Uint32>(SDL_WINDOWEVENT), static_cast<Uint32>(SDL_QUIT)}) {
        // The quit and pause state of the first round would spoil the second, so each round starts
        // from a clean engine with a new recorder.
        SetUp();
        // The handler of the round before is already closing, so it cannot serve again.
        engine::WindowEventHandler h;
        SDL_Event close = closeKind == SDL_QUIT ? SDL_Event{} : WindowEvent(SDL_WINDOWEVENT_CLOSE);
        if (closeKind == SDL_QUIT) {
            close.type = SDL_QUIT;
        }
        h.Handle(close);
        // The second close must not repeat pause or quit, and the restore after it must not add a
        // resume.
        h.Handle(close);
        h.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
        EXPECT_EQ(log, (Log{"pause", "quit"})) << closeKind;
        EXPECT_TRUE(h.closing());
        EXPECT_TRUE(engine::Application::isQuitRequested());
        EXPECT_TRUE(engine::Application::isPaused()) << "nothing resumes a closing app";
        log.clear();
    }
}

TEST_F(WindowEventHandlerTest, PointerEventsReachInputInScreenPointsFromTheBottom) {
    // SDL counts y down from the top and Input counts up from the bottom: in the default view of
    // 720 x 1280 points, y 200 becomes 1280 - 200 = 1080.
    handler.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200));
    // The mouse event SDL makes up from a finger is not a second tap.
    handler.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Fingers come as fractions of the view: 0.5 * 720 = 360 across, and (1 - 0.25) * 1280 = 960
    // up.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    handler.Handle(finger);
    engine::Engine::Step(1);

    // Input numbers the left button 0 and the right one 1, unlike SDL's own button numbers.
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    // Still the right button's place, so the made-up event at 5, 5 did not move the pointer
    // either.
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector3(100, 1080, 0));
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(360, 960));
}

// In a pillarboxed window SDL hands the mouse over in view pixels (beyond the view on the bars) and a finger in
// fractions of the view (on its edge when beside it): presses on the view arrive in its points, presses on the bars
// reach nothing, and a release on a bar still ends a press begun on the view.
TEST_F(WindowEventHandlerTest, InAWideWindowPressesOnTheBarsReachNothing) {
    // The bars take (1280 - 540) / 2 = 370 pixels on each side. The view is now 720 points high,
    // so heights below are 720 - y.
    ASSERT_TRUE(engine::Screen::SetWindowSize(1280, 720)); // a view of 540 x 720 in the middle
    struct Press {
        const char* where;
        int x, y;
        bool reaches;
    };
    // Both corner pixels belong to the view, while -1 and 540 are the first columns outside it.
    const std::vector<Press> presses = {
        {"the view's top-left pixel", 0, 0, true},
        {"the view's bottom-right pixel", 539, 719, true},
        {"the left bar", -1, 300, false},
        {"the right bar", 540, 300, false},
        {"far out on the right bar", 900, 10, false},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.where);
        handler.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, p.x, p.y));
        engine::Engine::Step(1);
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), p.reaches);
        if (p.reaches) {
            EXPECT_EQ(engine::Input::mousePosition(),
                      engine::Vector3(static_cast<float>(p.x), static_cast<float>(720 - p.y), 0));
        }
        // x 700 lies beyond the view's 540 columns, so the release always falls on the right bar.
        // It is reported only if the press was, and it leaves the button up for the next row.
        handler.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, p.y));
        engine::Engine::Step(1);
        EXPECT_EQ(engine::Input::GetMouseButtonUp(0), p.reaches) << "the release on the bar";
        EXPECT_FALSE(engine::Input::GetMouseButton(0));
    }

    const auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // SDL puts a finger beside the view exactly on its edge, so 0 and 1 themselves count as
    // outside.
    for (float besideX : {0.0f, 1.0f}) {
        handler.Handle(finger(SDL_FINGERDOWN, besideX, 0.5f));
        handler.Handle(finger(SDL_FINGERUP, besideX, 0.5f));
        engine::Engine::Step(1);
        EXPECT_EQ(engine::Input::touchCount(), 0) << "a finger beside the view, at " << besideX;
    }
    handler.Handle(finger(SDL_FINGERDOWN, 0.25f, 0.5f));
    engine::Engine::Step(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    // 0.25 * 540 = 135 across, and half of 720 up.
    EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(135, 360));
}

TEST_F(WindowEventHandlerTest, TypedTextAndEditingKeysReachInputAsOneStream) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Copies within the fixed array of the event and ends the text with a zero.
    SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
    handler.Handle(text);
    // Backspace and return send no text of their own, so the handler has to add them as \b and \n,
    // after the text that came before them.
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_a, SDLK_RETURN}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        handler.Handle(down);
    }
    engine::Engine::Step(1);
    // Plain keys type nothing themselves: their text comes as text input.
    EXPECT_EQ(engine::Input::inputString(), "hé\b\n");
    EXPECT_TRUE(engine::Input::anyKeyDown());
    // Typed text lasts one frame; a step without new events empties it.
    engine::Engine::Step(1);
    EXPECT_EQ(engine::Input::inputString(), "");
}

TEST_F(WindowEventHandlerTest, EscapeReadsAsDownForOneFrameAndItsRepeatsAreNotPresses) {
    const auto key = [this](SDL_Keycode sym, Uint8 repeat) {
        // No key-up is ever sent in this test, so a press has to lapse with its frame and not wait
        // for a release.
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = sym;
        down.key.repeat = repeat;
        handler.Handle(down);
    };
    struct Frame {
        SDL_Keycode sym; // 0: no key this frame
        Uint8 repeat;
        bool escape;
        bool any;
    };
    // Press, empty frame, held-key repeat, another key, then a new press of escape. The repeat
    // counts neither as escape nor as any key, and the last row shows that escape can be pressed
    // again after it.
    const Frame frames[] = {
        {SDLK_ESCAPE, 0, true, true}, {0, 0, false, false},         {SDLK_ESCAPE, 1, false, false},
        {SDLK_a, 0, false, true},     {SDLK_ESCAPE, 0, true, true},
    };
    for (const Frame& f : frames) {
        if (f.sym != 0)
            key(f.sym, f.repeat);
        engine::Engine::Step(1);
        EXPECT_EQ(engine::Input::GetKeyDown(engine::KeyCode::Escape), f.escape) << f.sym << " repeat " << int(f.repeat);
        EXPECT_EQ(engine::Input::anyKeyDown(), f.any) << f.sym << " repeat " << int(f.repeat);
    }
}

} // namespace
