/*
 * Checks how pointers become the reports of tap items: press, release, click, hover and drag, plus
 * the named messages sent to a target object. The tests feed mouse or finger events at screen
 * points, step the engine and compare whole lists of reports, so their order is checked as well as
 * their presence. Several tables call Build() to give each row a new engine and new items. The
 * later tests add a canvas that is offered pointers before the scene, and parents that take over
 * drags from their children.
 */
#include "InputFixture.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <limits>

namespace inputtest {
namespace {

using engine::Input;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::PointerSource;
using engine::TapItem;
using engine::TapRouter;
using engine::Vector2;
using Strings = std::vector<std::string>;

// Answers the messages that tap items send, writing "<message> <sender's object>" to a list.
class Receiver : public engine::Behaviour {
public:
    explicit Receiver(Strings* log) : log_(log) {
        // One handler answers all three names and logs the same text for each, so the tests tell
        // messages apart by position and count, not by name.
        for (const char* name : {"OnPressThing", "OnReleaseThing", "OnClickThing"}) {
            AnswerMessage(name, &Receiver::Answer);
        }
    }
    Receiver(const Receiver&) = default;

private:
    void Answer(const engine::Variant& argument) {
        auto* item = argument.GetObject<TapItem>();
        log_->push_back("message " + (item != nullptr ? item->name() : std::string("none")));
    }
    // Not owned: the list must outlive the last message sent to this receiver.
    Strings* log_;
};

// One camera, items "a" at world (-1, 0) and "b" at (1, 0); the point (0, 3) has no item.
class TapItemTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Build();
    }
    // Can run again in mid-test. It replaces the engine's objects, so item pointers taken before
    // are stale afterwards, and subscriptions and targets set on the old items are gone. `errors`
    // is not cleared and keeps collecting over the rows.
    void Build() {
        engine::Engine::Reset();
        Input::Reset();
        trace.clear();
        MakeCamera("cam", 0);
        a = MakeItem("a", {-1, 0, 0});
        b = MakeItem("b", {1, 0, 0});
    }
    // In pixels A is (260, 640), B is (460, 640) and Empty is (360, 940). An item is one unit
    // wide, so `a` covers x from 210 to 310.
    static Vector2 A() { return ScreenAt(-1, 0); }
    static Vector2 B() { return ScreenAt(1, 0); }
    static Vector2 Empty() { return ScreenAt(0, 3); }
    static void Mouse(Vector2 p, bool down, int button = 0) { Input::FeedMouseButton(button, p, down); }
    static void Finger(int id, Vector2 p, PointerPhase phase) { Input::FeedTouch(id, p, phase); }
    static void Frame() { engine::Engine::Step(); }

public:
    // Public because case lambdas reach them through a TapItemTest&. A test body belongs to a
    // class derived from this one, and such a class may not use protected members through a
    // reference to its base.
    TapItem* a = nullptr;
    TapItem* b = nullptr;
};

TEST_F(TapItemTest, ClickOnlyOnReleaseOverTheSameItem) {
    struct Case {
        const char* name;
        std::function<void(TapItemTest&)> run;
        Strings expected;
    };
    const Case cases[] = {
        {"press and release on the item",
         [](TapItemTest&) {
             Mouse(A(), true);
             Frame();
             Mouse(A(), false);
             Frame();
         },
         {"a press", "a release", "a click"}},
        {"both in one frame",
         [](TapItemTest&) {
             // The events of one frame are handled in the order fed, so a press and release
             // between two steps still make a full click.
             Mouse(A(), true);
             Mouse(A(), false);
             Frame();
         },
         {"a press", "a release", "a click"}},
        {"released over another item",
         [](TapItemTest&) {
             Mouse(A(), true);
             Frame();
             // `b` reports nothing here: the release belongs to the item that was pressed,
             // whatever lies under the pointer by then.
             Input::FeedMouseMove(B());
             Mouse(B(), false);
             Frame();
         },
         {"a press", "a release"}},
        {"pressed off every item, released on one",
         [](TapItemTest&) {
             Mouse(Empty(), true);
             Frame();
             Mouse(A(), false);
             Frame();
         },
         {}},
        {"the secondary button",
         [](TapItemTest&) {
             Mouse(A(), true, 1);
             Mouse(A(), false, 1);
             Frame();
         },
         {}},
        {"the item moved away before the release",
         [](TapItemTest& t) {
             Mouse(A(), true);
             Frame();
             // The click depends on the scene at release time: the mouse stays put, but `a` is now
             // 3 units, or 300 pixels, above it.
             t.a->transform()->SetPosition({-1, 3, 0});
             Mouse(A(), false);
             Frame();
         },
         {"a press", "a release"}},
        {"the item disabled while pressed: release, no click",
         [](TapItemTest& t) {
             Mouse(A(), true);
             Frame();
             t.a->SetEnabled(false);
             Mouse(A(), false);
             Frame();
         },
         {"a press", "a release"}},
        {"a cancelled finger",
         [](TapItemTest&) {
             Finger(1, A(), PointerPhase::Down);
             Frame();
             Finger(1, A(), PointerPhase::Cancel);
             Frame();
         },
         {"a press", "a release"}},
        {"two fingers, lifted in reverse order",
         [](TapItemTest&) {
             Finger(1, A(), PointerPhase::Down);
             Finger(2, B(), PointerPhase::Down);
             Frame();
             // Each finger keeps its own press, so the clicks follow the order of the lifts, `b`
             // before `a`.
             Finger(2, B(), PointerPhase::Up);
             Finger(1, A(), PointerPhase::Up);
             Frame();
         },
         {"a press", "b press", "b release", "b click", "a release", "a click"}},
        {"the mask turned on while pressed: release, no click",
         [](TapItemTest&) {
             Mouse(A(), true);
             Frame();
             // The trace shows that a release comes and a click does not, but not in which of the
             // frames the release arrives.
             TapRouter::SetInputMasked(true);
             Frame();
             Mouse(A(), false);
             Frame();
             TapRouter::SetInputMasked(false);
             Frame();
         },
         {"a press", "a release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.run(*this);
        EXPECT_EQ(trace, c.expected);
        EXPECT_FALSE(a->isPressed());
    }
}

TEST_F(TapItemTest, StillPressedWhileAnyOfItsPointersIsDown) {
    Strings seen;
    // The handlers note isPressed() as it reads during the call, which shows whether the state
    // changes before or after the report.
    a->onRelease += engine::Delegate<TapItem*>::Bind(
        a, "seen", [&seen](TapItem* item) { seen.push_back(item->isPressed() ? "release pressed" : "release"); });
    a->onClick += engine::Delegate<TapItem*>::Bind(
        a, "seenClick", [&seen](TapItem* item) { seen.push_back(item->isPressed() ? "click pressed" : "click"); });
    Finger(1, A(), PointerPhase::Down);
    Frame();
    EXPECT_TRUE(a->isPressed());
    Finger(2, A(), PointerPhase::Down);
    // Finger 1 wanders about 316 pixels away, so its own press can no longer click. Finger 2 stays
    // put and still does; both its reports see the item pressed because finger 1 is down. The last
    // release sees it already unpressed.
    Finger(1, Empty(), PointerPhase::Move);
    Frame();
    EXPECT_TRUE(a->isPressed()) << "moving off the item keeps it pressed";
    Finger(2, A(), PointerPhase::Up);
    Frame();
    Finger(1, Empty(), PointerPhase::Up);
    Frame();
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(seen, (Strings{"release pressed", "click pressed", "release"}));
}

TEST_F(TapItemTest, HoverFollowsTheMouse) {
    WatchHover(a, "a");
    WatchHover(b, "b");
    bool canvasTakes = false;
    // The canvas claims a pointer just while `canvasTakes` is set, so the steps below can switch
    // it over an unchanged scene.
    TapRouter::SetCanvasHooks([&canvasTakes](const PointerEvent&, bool) { return canvasTakes; }, nullptr);
    struct Step {
        const char* name;
        std::function<void()> feed;
        Strings expected;
    };
    // The steps continue one another without Build(), so each expects what follows from the one
    // before. `over` comes in each frame the mouse rests on an item, and in the same frame as
    // `enter`. Turning the mask on or off changes the hover without a mouse event.
    const Step steps[] = {
        {"onto a", [] { Input::FeedMouseMove(A()); }, {"a enter", "a over"}},
        {"resting", [] {}, {"a over"}},
        {"on to b", [] { Input::FeedMouseMove(B()); }, {"a exit", "b enter", "b over"}},
        {"off every item", [] { Input::FeedMouseMove(Empty()); }, {"b exit"}},
        {"nothing under the mouse", [] {}, {}},
        {"onto a under the canvas",
         [&canvasTakes] {
             canvasTakes = true;
             Input::FeedMouseMove(A());
         },
         {}},
        {"the canvas lets go",
         [&canvasTakes] {
             canvasTakes = false;
             Input::FeedMouseMove(A());
         },
         {"a enter", "a over"}},
        {"the mask", [] { TapRouter::SetInputMasked(true); }, {"a exit"}},
        {"the mask off", [] { TapRouter::SetInputMasked(false); }, {"a enter", "a over"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        trace.clear();
        s.feed();
        Frame();
        EXPECT_EQ(trace, s.expected);
    }
}

TEST_F(TapItemTest, NamedMessagesGoToTheTargetWithTheItem) {
    Strings log;
    engine::GameObject* target = engine::GameObject::Create("target");
    target->AddComponent<Receiver>(&log);
    a->SetSendMessageTarget(target);
    a->SetPressMessage("OnPressThing");
    a->SetReleaseMessage("OnReleaseThing");
    a->SetClickMessage("OnClickThing");
    a->onPress += engine::Delegate<TapItem*>::Bind(a, "log", [&log](TapItem*) { log.push_back("event press"); });
    a->onClick += engine::Delegate<TapItem*>::Bind(a, "log2", [&log](TapItem*) { log.push_back("event click"); });
    Tap(A());
    // Subscribers run before the message of the same event. The second `message a` is the release,
    // which has no logging subscriber here.
    EXPECT_EQ(log, (Strings{"event press", "message a", "message a", "event click", "message a"}));

    // A copy keeps the target and the names but not the subscriptions.
    log.clear();
    // The copy starts where `a` stands, so it is moved away to be tapped alone.
    engine::GameObject* copy = engine::Instantiate(a->gameObject());
    copy->transform()->SetPosition({0, -3, 0});
    Tap(ScreenAt(0, -3));
    EXPECT_EQ(log, (Strings{"message a(Clone)", "message a(Clone)", "message a(Clone)"}));
    EXPECT_EQ(trace, (Strings{"a press", "a release", "a click"})) << "only the first tap reached a's watch";

    // No receiver is an error; a destroyed target is skipped.
    log.clear();
    // The target has no handler of this name, so the click logs an error while the press and
    // release messages still arrive.
    a->SetClickMessage("Nobody");
    Tap(A());
    EXPECT_EQ(errors, (Strings{"SendMessage Nobody has no receiver! (on 'target')"}));
    engine::Destroy(target);
    Tap(A());
    EXPECT_EQ(errors.size(), 1u);
    // The first four entries come from the tap with a living target, the last two from the tap
    // after its destruction, where the events still fire and no message arrives.
    EXPECT_EQ(log, (Strings{"event press", "message a", "message a", "event click", "event press", "event click"}));
}

TEST_F(TapItemTest, AnItemDestroyedInItsOwnCallbackGetsNothingMore) {
    struct Case {
        const char* name;
        // A pointer to member, so that one loop can hook the destroying handler to a different
        // event per row.
        engine::Event<TapItem*> TapItem::*event;
        Strings expected;
    };
    // The recorder subscribes before the destroying handler, so each trace ends with the very
    // event whose callback destroys the item.
    const Case cases[] = {
        {"on press", &TapItem::onPress, {"a press"}},
        {"on release", &TapItem::onRelease, {"a press", "a release"}},
        {"on click", &TapItem::onClick, {"a press", "a release", "a click"}},
        {"on mouse enter", &TapItem::onMouseEnter, {"a enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        WatchHover(a, "a");
        Strings log;
        engine::GameObject* target = engine::GameObject::Create("target");
        target->AddComponent<Receiver>(&log);
        a->SetSendMessageTarget(target);
        a->SetPressMessage("OnPressThing");
        a->SetReleaseMessage("OnReleaseThing");
        (a->*c.event) +=
            engine::Delegate<TapItem*>::Bind(a, "destroy", [](TapItem* item) { engine::Destroy(item->gameObject()); });
        // The steps after the enter bring no `a over`, though the mouse still rests where the item
        // was.
        if (c.event == &TapItem::onMouseEnter) {
            Input::FeedMouseMove(A());
            Frame();
            Frame();
        } else {
            Tap(A());
        }
        EXPECT_EQ(trace, c.expected);
        // An event's message goes out after its subscribers. An item destroyed in onRelease has
        // therefore sent its press message but not its release message, which makes 1; destroyed
        // in onClick it has sent both, which makes 2. Destroyed on press or on mouse enter it has
        // sent none.
        EXPECT_EQ(log.size(), c.event == &TapItem::onRelease ? 1u : (c.event == &TapItem::onClick ? 2u : 0u));
        Tap(A());
        EXPECT_EQ(trace, c.expected) << "the destroyed item is never reached again";
    }
    // Destroyed while pressed, between frames: no release reaches it.
    Build();
    Mouse(B(), true);
    Frame();
    // The item is gone before the step that would deliver the release, so the mouse lets go of
    // nothing and no error is logged.
    engine::Destroy(b->gameObject());
    Mouse(B(), false);
    Frame();
    EXPECT_EQ(trace, (Strings{"b press"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TapItemTest, TheCanvasGetsTheFirstChance) {
    // The canvas, over every camera, covers the upper half of the screen; a sits under it at (0, 3), b below at
    // (0, -3).
    a->transform()->SetPosition({0, 3, 0});
    b->transform()->SetPosition({0, -3, 0});
    Strings canvas;
    engine::GameObject* graphic = engine::GameObject::Create("graphic");
    // The first hook is told of an event and returns whether the canvas takes it; here it logs the
    // event and hands its flag straight back. The second finds what lies at a point, here the
    // graphic for y above 640.
    TapRouter::SetCanvasHooks(
        [&canvas](const PointerEvent& e, bool reachable) {
            // Indexed by the value of PointerPhase, so the order here must match the enum's.
            const char* phases[] = {"down", "move", "up", "cancel"};
            canvas.push_back(std::string(e.source == PointerSource::Mouse ? "mouse " : "finger ") +
                             std::to_string(e.id) + " " + phases[static_cast<int>(e.phase)]);
            return reachable;
        },
        [graphic](Vector2 p) {
            return p.y > 640.0f ? TapRouter::CanvasHit{graphic, std::numeric_limits<float>::infinity()}
                                : TapRouter::CanvasHit{};
        });
    struct Case {
        const char* name;
        std::function<void()> run;
        Strings canvas;
        Strings scene;
    };
    const Case cases[] = {
        {"a tap over the canvas stays there",
         [] {
             Finger(1, ScreenAt(0, 3), PointerPhase::Down);
             Frame();
             Finger(1, ScreenAt(0, 3), PointerPhase::Up);
             Frame();
         },
         {"finger 1 down", "finger 1 up"},
         {}},
        {"a finger the canvas took keeps going to it",
         [] {
             Finger(1, ScreenAt(0, 3), PointerPhase::Down);
             // The finger is now over `b`, outside the canvas, but who gets it was settled when it
             // went down.
             Finger(1, ScreenAt(0, -3), PointerPhase::Move);
             Finger(1, ScreenAt(0, -3), PointerPhase::Up);
             Frame();
         },
         {"finger 1 down", "finger 1 move", "finger 1 up"},
         {}},
        {"a finger the scene took never reaches the canvas",
         [] {
             Finger(1, ScreenAt(0, -3), PointerPhase::Down);
             // The canvas was offered the down and declined it, so the move and the lift over its
             // area stay with the scene. `b` gets its release but no click, as the finger is 600
             // pixels away by then.
             Finger(1, ScreenAt(0, 3), PointerPhase::Move);
             Finger(1, ScreenAt(0, 3), PointerPhase::Up);
             Frame();
         },
         {"finger 1 down"},
         {"b press", "b release"}},
        {"every mouse button and move is offered",
         [] {
             // A move carries id -1, a button event its own number. The down at (0, -3) is offered
             // although the canvas declines it there, and that button stays pressed until the lift
             // after the checks.
             Input::FeedMouseMove(ScreenAt(0, 3));
             Mouse(ScreenAt(0, 3), true, 1);
             Mouse(ScreenAt(0, 3), false, 1);
             Mouse(ScreenAt(0, -3), true, 1);
             Frame();
         },
         {"mouse -1 move", "mouse 1 down", "mouse 1 up", "mouse 1 down"},
         {}},
        {"the mask: nothing new, and the canvas's pointers are cancelled",
         [] {
             Finger(1, ScreenAt(0, 3), PointerPhase::Down);
             Frame();
             // Finger 1 is cancelled by the mask, so its later lift is not passed on. Finger 2
             // goes down under the mask, and the canvas does not hear of it.
             TapRouter::SetInputMasked(true);
             Finger(2, ScreenAt(0, 3), PointerPhase::Down);
             Frame();
             Finger(1, ScreenAt(0, 3), PointerPhase::Up);
             Frame();
         },
         {"finger 1 down", "finger 1 cancel"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the run, since the lift at the end of the previous round can also pass
        // through the hook.
        canvas.clear();
        trace.clear();
        TapRouter::SetInputMasked(false);
        c.run();
        EXPECT_EQ(canvas, c.canvas);
        EXPECT_EQ(trace, c.scene);
        // Lift whatever the case left down.
        Mouse(ScreenAt(0, -3), false, 1);
        Frame();
    }
}

// A press that wanders beyond the item's threshold (20 pixels by default) is a drag: no click at its release.
TEST_F(TapItemTest, APressMovedBeyondTheThresholdIsADragWithoutAClick) {
    struct Case {
        const char* name;
        float threshold; // < 0: the default
        bool mouse;
        std::vector<Vector2> moves; // pixels from A, before the release
        Vector2 up;                 // pixels from A
        bool dragged;
    };
    const float never = TapItem::kNeverDrag;
    // The distance is taken from the down point, not summed along the way: (12, 0) and then (0,
    // -20) is a walk of 35 pixels but at most 20 from the start, so no drag. The threshold itself
    // is still inside, while 21 is beyond it. The jump to (15, 15) is 21.2 pixels away and so a
    // drag, although the item reaches 50 pixels to each side.
    const Case cases[] = {
        {"a finger's jitter up to the threshold", -1, false, {{12, 0}, {0, -20}}, {0, 0}, false},
        {"just beyond it and back", -1, false, {{21, 0}}, {0, 0}, true},
        {"the mouse beyond it and back", -1, true, {{0, 30}}, {0, 0}, true},
        {"a jump at the release, still over the item", -1, false, {}, {15, 15}, true},
        {"a larger threshold", 40, false, {{30, 0}}, {0, 0}, false},
        {"threshold 0: any move", 0, false, {{1, 0}}, {0, 0}, true},
        {"never a drag", never, false, {{300, 0}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Record(a, a->onDragStart, "a", "drag");
        // The -1 must not be passed on: SetDragThreshold turns a negative value into 0, as the
        // check after the loop shows, and any move would then be a drag.
        if (c.threshold >= 0) {
            a->SetDragThreshold(c.threshold);
        }
        const auto at = [](Vector2 d) { return Vector2{A().x + d.x, A().y + d.y}; };
        c.mouse ? Mouse(A(), true) : Finger(4, A(), PointerPhase::Down);
        Frame();
        for (Vector2 m : c.moves) {
            c.mouse ? Input::FeedMouseMove(at(m)) : Finger(4, at(m), PointerPhase::Move);
            Frame();
        }
        // Without moves the drag first arises at the release, so isDragging() is still false here
        // for the jump row.
        EXPECT_EQ(a->isDragging(), c.dragged && !c.moves.empty());
        c.mouse ? Mouse(at(c.up), false) : Finger(4, at(c.up), PointerPhase::Up);
        Frame();
        EXPECT_EQ(trace, c.dragged ? (Strings{"a press", "a drag", "a release"})
                                   : (Strings{"a press", "a release", "a click"}));
        EXPECT_FALSE(a->isDragging());
        // The next press starts afresh.
        trace.clear();
        // A still tap on the same item has to click again, so the mark of a drag may not outlast
        // its press.
        Tap(A());
        EXPECT_EQ(trace, (Strings{"a press", "a release", "a click"}));
    }
    a->SetDragThreshold(-5);
    EXPECT_EQ(a->dragThreshold(), 0.0f);
    EXPECT_EQ(TapItem(*a).dragThreshold(), 0.0f) << "a copy keeps the threshold";
}

// "p" is a wide tap item taking child drags at (0, -3); "c" a small item in front of it, its child, under a
// plain "mid" object.
TEST_F(TapItemTest, ADragBegunOnAChildPassesToTheNearestTakerAbove) {
    // Calls Build() first, so the returned pointers replace those of an earlier call, which are
    // dead by then. `c` lies at z = -1, nearer to the camera at z = -10 than `p`, and so gets the
    // press.
    const auto build = [this](bool takerOn, bool childTakes) {
        Build();
        TapItem* p = MakeItem("p", {0, -3, 0}, {6, 2, 0});
        p->SetTakesChildDrags(takerOn);
        engine::GameObject* mid = engine::GameObject::Create("mid", p->transform());
        TapItem* c = MakeItem("c", {0, -3, -1});
        c->transform()->SetParent(mid->transform());
        c->SetTakesChildDrags(childTakes);
        Record(p, p->onDragStart, "p", "drag");
        Record(c, c->onDragStart, "c", "drag");
        return std::pair{p, c};
    };
    const Vector2 down = ScreenAt(0, -3);
    // 200 pixels to the left: off the small `c` but still over `p`, which spans x from 60 to 660,
    // so a missing `p press` is not due to the finger having left it.
    const Vector2 swiped = ScreenAt(-2, -3);

    auto [p, c] = build(true, false);
    bool pDraggingAtPress = false;
    // The state is read inside the callback, as a check after the frame could not tell whether it
    // was set before the report.
    p->onPress += engine::Delegate<TapItem*>::Bind(
        p, "check", [&pDraggingAtPress](TapItem* item) { pDraggingAtPress = item->isDragging(); });
    Finger(2, down, PointerPhase::Down);
    Frame();
    EXPECT_EQ(c->lastPress().downPosition, down);
    // 30 pixels exceed the default threshold of 20. The child reports its drag and is released
    // without a click, and then `p` is pressed by the same finger; `mid` has no tap item and is
    // passed over.
    Finger(2, {down.x - 30, down.y}, PointerPhase::Move);
    Frame();
    EXPECT_EQ(trace, (Strings{"c press", "c drag", "c release", "p press"}));
    EXPECT_TRUE(pDraggingAtPress) << "the taker knows the press is a drag";
    EXPECT_FALSE(c->isPressed());
    EXPECT_TRUE(p->isPressed());
    const TapItem::PressPointer& handed = p->lastPress();
    EXPECT_EQ(handed.source, engine::PointerSource::Touch);
    EXPECT_EQ(handed.id, 2);
    EXPECT_EQ(handed.downPosition, down) << "where the finger went down, not where it became a drag";
    EXPECT_NE(handed.camera.Get(), nullptr);
    // Back at its starting point the finger is over both items again, but a press that became a
    // drag stays one, so its lift clicks neither.
    Finger(2, down, PointerPhase::Move);
    Finger(2, down, PointerPhase::Up);
    Frame();
    EXPECT_EQ(trace, (Strings{"c press", "c drag", "c release", "p press", "p release"})) << "no click anywhere";

    struct Case {
        const char* name;
        bool takerOn, childTakes;
        Strings expected;
    };
    // In both rows the release of `c` comes from the lift, as no parent takes the press over. The
    // last row differs from the handover above only in that `c` takes drags too.
    const Case cases[] = {
        {"no taker above", false, false, {"c press", "c drag", "c release"}},
        {"the child takes drags itself: it keeps its own", true, true, {"c press", "c drag", "c release"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        build(k.takerOn, k.childTakes);
        Finger(2, down, PointerPhase::Down);
        Finger(2, swiped, PointerPhase::Move);
        Finger(2, swiped, PointerPhase::Up);
        Frame();
        EXPECT_EQ(trace, k.expected);
    }
    // A disabled taker is skipped.
    std::tie(p, c) = build(true, false);
    // `p` is still set to take child drags, but being disabled is enough for it to be passed by,
    // and `c` keeps the press until the lift.
    p->SetEnabled(false);
    Finger(2, down, PointerPhase::Down);
    Finger(2, swiped, PointerPhase::Move);
    Finger(2, swiped, PointerPhase::Up);
    Frame();
    EXPECT_EQ(trace, (Strings{"c press", "c drag", "c release"}));
}

} // namespace
} // namespace inputtest
