/*
 * Exercises VoScene, which switches scenes, stacks popups and shows overlays, against small test
 * members that write each message they receive to a shared trace. A test builds its objects first,
 * since the first ChangeTo registers what lies under the roots, then makes calls and compares the
 * trace, the curtains and the camera depths. Take returns the trace and empties it, so each check
 * sees only what happened since the last one. Popups without a movement show and close within the
 * call; those given a held movement wait until the test releases it and steps the engine.
 */
#include "SceneFixture.h"

#include "engine/core/Time.h"
#include "engine/render/ToolkitCamera.h"

#include <algorithm>

#include <string>
#include <vector>

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

class VoSceneTest : public SceneTest {
protected:
    // Scenes Main (depth 0) and Level (depth 3.5), popups A, B and C, the overlay Bar (depth 2).
    void SetUp() override {
        // The roots come before the members that hang under them. No scene is entered here, so a
        // test can still add members or movements before its first ChangeTo registers them.
        SceneTest::SetUp();
        MakeRoots();
        Scene("Main", 0.0f);
        Scene("Level", 3.5f);
        Popup("A");
        Popup("B");
        Popup("C");
        Overlay("Bar", 2.0f);
    }
    // Records each close's result as "<tag> closed:<result>".
    static VoScene::Callback Closed(std::string tag) {
        // The tag is captured by value because the callback runs at the close, long after this
        // call has returned. Closed("B") with the result 3 writes "B closed:3"; an empty result
        // leaves nothing after the colon.
        return [tag](const engine::Variant& result) { Trace().push_back(tag + " closed:" + Show(result)); };
    }
};

TEST_F(VoSceneTest, TheFirstChangeRegistersTheRootsDeactivatesTheMembersAndPutsPopupsAboveEverything) {
    // Another active object whose name merely contains a root's name is not that root.
    engine::GameObject* decoy = engine::GameObject::Create("OldPopupWndCopy");
    // As the first sibling, the decoy would be met before the real root by a search that accepted
    // partial names, and its child Stray would then be registered as a popup.
    decoy->transform()->SetSiblingIndex(0);
    engine::GameObject::Create("Stray", decoy->transform());

    VoScene::ChangeTo("Main");
    EXPECT_EQ(VoScene::CurrentScene(), VoScene::FindScene("Main"));
    EXPECT_FALSE(VoScene::FindScene("Level")->activeSelf());
    for (const char* popup : {"A", "B", "C"}) {
        EXPECT_FALSE(VoScene::FindPopup(popup)->activeSelf()) << popup;
    }
    EXPECT_FALSE(VoScene::FindOverlay("Bar")->activeSelf());
    EXPECT_EQ(VoScene::FindPopup("Stray"), nullptr);
    // The highest scene or overlay camera is 3.5: popups start at 4, each next one a step above.
    EXPECT_FLOAT_EQ(VoScene::PopupBaseDepth(), 4.0f);
    VoScene::ShowPopup("A");
    VoScene::ShowPopup("B");
    EXPECT_FLOAT_EQ(Depth("A"), 4.0f);
    EXPECT_FLOAT_EQ(Depth("B"), 5.0f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(VoSceneTest, AMissingRootOrAnUnknownSceneChangesNothing) {
    // The unknown name fails only after the roots have been registered, which is why the popup
    // below can open with no current scene.
    VoScene::ChangeTo("Nowhere");
    EXPECT_EQ(VoScene::CurrentScene(), nullptr);
    EXPECT_TRUE(Logged("VoScene.ChangeTo : unknown scene \"Nowhere\""));
    // The roots were registered by that first change: a popup opened meanwhile stays open and shown.
    ASSERT_TRUE(VoScene::ShowPopup("A"));
    VoScene::ChangeTo("Main");
    EXPECT_TRUE(VoScene::FindPopup("A")->activeSelf());
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("A"));
    // A scene entered while a popup is open starts covered.
    EXPECT_TRUE(CurtainOn("Main"));
    Take();
    // The name is looked up before the current scene is left: Main stays current and gets no leave
    // message.
    VoScene::ChangeTo("Nowhere");
    EXPECT_EQ(VoScene::CurrentScene(), VoScene::FindScene("Main"));
    EXPECT_TRUE(Take().empty());

    // Reset forgets the registration, so the next change has to look for the roots again and
    // notices that one is gone. The step lets the destruction take effect first.
    VoScene::Reset();
    engine::Destroy(overlayRoot);
    engine::Engine::Step();
    problems.clear();
    VoScene::ChangeTo("Main");
    EXPECT_EQ(VoScene::CurrentScene(), nullptr);
    EXPECT_TRUE(Logged("VoScene.Init : no active root \"UIOverlay\""));
}

TEST_F(VoSceneTest, AChangeLeavesTheOldSceneThenEntersTheNewOneAndSavesThePreferences) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // Moves the clock on so that the stored boot time is clearly above zero; the default of -1
    // would show a value that was never stored.
    engine::Engine::Advance(1.5);
    VoScene::ChangeTo("Main", "first");
    EXPECT_EQ(Take(), (Lines{"Main:DoDataExchange", "Main:OnEnterScene:first", "Main:OnDidEnterScene"}));
    EXPECT_TRUE(VoScene::HasEnteredFirstScene());
    EXPECT_FLOAT_EQ(prefs.GetFloat("boottime", -1.0f), engine::Time::realtimeSinceStartup());
    const float bootTime = prefs.GetFloat("boottime", -1.0f);
    EXPECT_GT(bootTime, 1.0f);

    engine::Engine::Advance(2.0);
    // Leaves an unsaved preference behind, so the check after the change proves that changing
    // scenes writes it out.
    prefs.SetInt("coins", 7);
    VoScene::ChangeTo("Level");
    // Without a parameter the entered scene is told about its own object.
    EXPECT_EQ(Take(), (Lines{"Main:OnWillLeaveScene", "Main:OnLeaveScene", "Level:DoDataExchange",
                             "Level:OnEnterScene:Level", "Level:OnDidEnterScene"}));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // The clock has moved on by two seconds, so storing the time again would have changed this
    // value.
    EXPECT_FLOAT_EQ(prefs.GetFloat("boottime", -1.0f), bootTime) << "stored once, at the first entry";
    EXPECT_FALSE(VoScene::FindScene("Main")->activeSelf());
    EXPECT_TRUE(CurtainOn("Main"));
    EXPECT_FALSE(CurtainOn("Level"));
}

TEST_F(VoSceneTest, TheHistoryKeepsTheTenScenesLeftLastAndBackWalksThemNewestFirst) {
    // These scenes have to exist before the first ChangeTo, which registers them together with the
    // others.
    for (int i = 0; i < 10; ++i) {
        Scene("S" + std::to_string(i));
    }
    VoScene::ChangeTo("Main");
    VoScene::ChangeTo("Level");
    for (int i = 0; i < 10; ++i) {
        VoScene::ChangeTo("S" + std::to_string(i));
    }
    // Eleven scenes left: Main fell out.
    ASSERT_EQ(VoScene::History().Count(), 10);
    EXPECT_EQ(VoScene::History()[0], "Level");
    EXPECT_EQ(VoScene::History()[9], "S8");

    Lines entered;
    // Back makes the move and uses up one entry; MoveBackward only reports that the last change
    // went back. Ten entries therefore give ten names, and the loop ends when Back finds the
    // history empty.
    while (VoScene::Back()) {
        EXPECT_TRUE(VoScene::MoveBackward());
        entered.push_back(VoScene::CurrentScene()->name());
    }
    EXPECT_EQ(entered, (Lines{"S8", "S7", "S6", "S5", "S4", "S3", "S2", "S1", "S0", "Level"}));
    EXPECT_EQ(VoScene::History().Count(), 0) << "going back adds nothing";
    EXPECT_FALSE(VoScene::Back());
    VoScene::ChangeTo("Main");
    EXPECT_FALSE(VoScene::MoveBackward());
    // An ordinary change clears the backward mark and records the scene it left, here Level, as
    // the single entry.
    EXPECT_EQ(VoScene::History().Count(), 1);
}

TEST_F(VoSceneTest, PopupsStackWithCurtainsAndCloseTopFirstHandingTheirResults) {
    VoScene::ChangeTo("Main");
    VoScene::ShowOverlay("Bar");
    Take();
    ASSERT_TRUE(VoScene::ShowPopup("A", "pa", Closed("A")));
    // A has no movement, so its whole show, up to OnDidEnterPopup, is over when ShowPopup returns.
    EXPECT_EQ(Take(), (Lines{"A:DoDataExchange", "A:OnEnterPopup:pa", "A:OnDidEnterPopup"}));
    EXPECT_TRUE(CurtainOn("Main"));
    EXPECT_TRUE(CurtainOn("Bar"));
    EXPECT_FALSE(CurtainOn("A"));

    ASSERT_TRUE(VoScene::ShowPopup("B", {}, Closed("B")));
    // With an empty parameter the popup is told its own name, as a scene is.
    EXPECT_EQ(Take(), (Lines{"B:DoDataExchange", "B:OnEnterPopup:B", "B:OnDidEnterPopup"}));
    EXPECT_TRUE(CurtainOn("A"));
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("B"));

    // The top popup closes whatever name is given.
    ASSERT_TRUE(VoScene::ClosePopup("A", 3));
    EXPECT_EQ(Take(), (Lines{"B:OnWillLeavePopup", "B:OnLeavePopup", "B closed:3"}));
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("A"));
    EXPECT_FALSE(VoScene::FindPopup("B")->activeSelf());
    // Only the member that is on top again is uncovered; the scene and the overlay stay covered
    // until the last popup has closed.
    EXPECT_FALSE(CurtainOn("A"));
    EXPECT_TRUE(CurtainOn("Main"));

    ASSERT_TRUE(VoScene::ClosePopup("A", true));
    EXPECT_EQ(Take().back(), "A closed:True");
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_FALSE(CurtainOn("Main"));
    EXPECT_FALSE(CurtainOn("Bar"));
    EXPECT_FALSE(VoScene::ClosePopup("A")) << "no popup open";
    EXPECT_TRUE(problems.empty());
}

TEST_F(VoSceneTest, MovementsHoldTheShowAndTheCloseAndRefuseClosesMeanwhile) {
    // Popup A now has a movement that lasts until held is cleared and the engine steps, which lets
    // the test look at the state in the middle of a show or a hide.
    HeldAnimation* moveA = Animate("A");
    VoScene::ChangeTo("Main");
    Take();
    VoScene::ShowPopup("A", {}, Closed("A"));
    EXPECT_TRUE(VoScene::IsPopupShowing());
    EXPECT_TRUE(CurtainOn("A")) << "a popup takes no input until its show ends";
    EXPECT_FALSE(VoScene::ClosePopup("A"));
    EXPECT_TRUE(Logged("Scene.ClosePopup : Another popup is showing."));
    // Steps alone do not end the show; it waits for the movement.
    engine::Engine::Step(3);
    EXPECT_TRUE(VoScene::IsPopupShowing());
    moveA->held = false;
    engine::Engine::Step();
    EXPECT_FALSE(VoScene::IsPopupShowing());
    EXPECT_FALSE(CurtainOn("A"));
    // OnEnterPopup comes before the movement and OnDidEnterPopup after it, so a handler that needs
    // the popup at rest has to use the second.
    EXPECT_EQ(Take(),
              (Lines{"A:DoDataExchange", "A:OnEnterPopup:A", "A:show starts", "A:show ends", "A:OnDidEnterPopup"}));

    ASSERT_TRUE(VoScene::ClosePopup("A", "bye"));
    EXPECT_FALSE(VoScene::IsPopupOpen()) << "the stack is empty as soon as the close is asked";
    EXPECT_TRUE(VoScene::IsPopupClosing());
    EXPECT_FALSE(VoScene::ClosePopup("A"));
    EXPECT_TRUE(Logged("Scene.ClosePopup : Another popup is closing."));
    EXPECT_TRUE(CurtainOn("Main")) << "the scene stays covered during the hide";
    // The flag is cleared once for the show and once more for the hide.
    moveA->held = false;
    engine::Engine::Step();
    // OnWillLeavePopup comes before the hide and OnLeavePopup after it. The opener's callback is
    // last, when the popup has finished leaving.
    EXPECT_EQ(Take(), (Lines{"A:OnWillLeavePopup", "A:hide starts", "A:hide ends", "A:OnLeavePopup", "A closed:bye"}));
    EXPECT_FALSE(VoScene::IsPopupClosing());
    EXPECT_FALSE(CurtainOn("Main"));
}

// ClosePopup takes the top popup whatever name it is given; the on-top form closes only the popup named by its
// object, and only when that close would go ahead.
TEST_F(VoSceneTest, AnOnTopCloseLeavesAPopupThatLiesOverItAndWaitsOutAShow) {
    // Only B gets a movement, so A shows and closes within the call while B can be held in both.
    HeldAnimation* moveB = Animate("B");
    VoScene::ChangeTo("Main");
    ASSERT_TRUE(VoScene::ShowPopup("A", {}, Closed("A")));
    ASSERT_TRUE(VoScene::ShowPopup("B", {}, Closed("B")));
    Take();
    engine::GameObject* a = VoScene::FindPopup("A");
    engine::GameObject* b = VoScene::FindPopup("B");
    EXPECT_FALSE(VoScene::CanClosePopup(b)) << "its show runs";
    EXPECT_FALSE(VoScene::ClosePopupOnTop(b));
    moveB->held = false;
    engine::Engine::Step();
    // B has finished its show, so what refuses A now is only its place below B.
    EXPECT_FALSE(VoScene::CanClosePopup(a)) << "B lies over it";
    EXPECT_FALSE(VoScene::ClosePopupOnTop(a, 1));
    // The refused call closed nothing. ClosePopup("A") would have taken B at this point.
    EXPECT_EQ(VoScene::CurrentPopup(), b);
    // A null object is answered with false, so callers need not check for one first.
    EXPECT_FALSE(VoScene::CanClosePopup(nullptr));
    Take();
    ASSERT_TRUE(VoScene::ClosePopupOnTop(b, 2));
    moveB->held = false;
    engine::Engine::Step();
    EXPECT_EQ(Take().back(), "B closed:2");
    EXPECT_TRUE(VoScene::CanClosePopup(a));
    // With B gone, A is on top and, having no movement, closes before the call returns.
    EXPECT_TRUE(VoScene::ClosePopupOnTop(a, 3));
    EXPECT_EQ(Take().back(), "A closed:3");
}

TEST_F(VoSceneTest, UnknownAndAlreadyOpenPopupsAreRefused) {
    VoScene::ChangeTo("Main");
    EXPECT_FALSE(VoScene::ShowPopup("Nope"));
    EXPECT_TRUE(Logged("VoScene.ShowPopup : unknown popup \"Nope\""));
    ASSERT_TRUE(VoScene::ShowPopup("A"));
    ASSERT_TRUE(VoScene::ShowPopup("B"));
    Take();
    EXPECT_FALSE(VoScene::ShowPopup("A"));
    EXPECT_TRUE(Logged("VoScene.ShowPopup : \"A\" is already open"));
    // The refusal comes before any message is sent or the stack is touched: A does not enter again
    // and B stays on top.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("B"));
    // Both close and the show count is back at zero: nothing is left that refuses later closes.
    EXPECT_TRUE(VoScene::ClosePopup("B"));
    EXPECT_TRUE(VoScene::ClosePopup("A"));
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_EQ(VoScene::PopupShowAnimationCount(), 0);
}

TEST_F(VoSceneTest, AQueuedFollowUpTakesTheEntrysPlaceAfterTheCloseAndItsCallback) {
    HeldAnimation* moveA = Animate("A");
    VoScene::ChangeTo("Main");
    EXPECT_TRUE(VoScene::QueuePopup("A", "pa", Closed("A"))) << "an empty stack shows at once";
    moveA->held = false;
    engine::Engine::Step();
    // Both calls succeed although nothing is shown yet: C and B wait behind A's entry in the order
    // they were queued.
    ASSERT_TRUE(VoScene::QueuePopup("C", "pc", Closed("C")));
    ASSERT_TRUE(VoScene::QueuePopup("B", {}, Closed("B")));
    EXPECT_FALSE(VoScene::FindPopup("C")->activeSelf());
    Take();

    ASSERT_TRUE(VoScene::ClosePopup("A", 1));
    // The follow-up takes over the entry as soon as the close is asked, so CurrentPopup can name a
    // popup that is still inactive.
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("C"));
    EXPECT_FALSE(VoScene::FindPopup("C")->activeSelf()) << "shown only once the close has ended";
    moveA->held = false;
    engine::Engine::Step();
    Lines trace = Take();
    // Gives the position of a line in the trace, or the trace's length when the line is absent.
    // Comparing positions checks the order without fixing the lines in between.
    auto at = [&trace](const std::string& line) { return std::find(trace.begin(), trace.end(), line) - trace.begin(); };
    EXPECT_LT(at("A:OnLeavePopup"), at("A closed:1"));
    EXPECT_LT(at("A closed:1"), at("C:OnEnterPopup:pc"));
    // C replaced A's entry instead of going on top of it, so it gets the base depth of 4 and not
    // 5.
    EXPECT_FLOAT_EQ(Depth("C"), 4.0f);
    EXPECT_TRUE(VoScene::FindPopup("C")->activeSelf());

    // C has no movement, so its close ends within the call and B is already shown when it returns.
    ASSERT_TRUE(VoScene::ClosePopup("C", 2));
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("B")) << "the rest of the queue moved with the entry";
    EXPECT_TRUE(VoScene::FindPopup("B")->activeSelf());
    ASSERT_TRUE(VoScene::ClosePopup("B", 3));
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(VoSceneTest, APopupShownAgainWhileItClosesIsShownOnceTheCloseEnds) {
    HeldAnimation* moveA = Animate("A");
    VoScene::ChangeTo("Main");
    VoScene::ShowPopup("A", "first", Closed("first"));
    moveA->held = false;
    engine::Engine::Step();
    // The hide is held, so A is still leaving when the next call asks for it again.
    ASSERT_TRUE(VoScene::ClosePopup("A"));
    Take();

    // Accepted, unlike a show of a popup that is already open, because the close has taken A off
    // the stack. The new entry keeps its own parameter and callback until the old close has ended.
    ASSERT_TRUE(VoScene::ShowPopup("A", "again", Closed("again")));
    EXPECT_TRUE(VoScene::IsPopupOpen("A"));
    EXPECT_FALSE(VoScene::IsPopupShowing()) << "the show waits for the close";
    EXPECT_EQ(Take(), Lines{});
    moveA->held = false;
    engine::Engine::Step();
    // One step finishes the old hide and starts the new show. The first opener's callback runs
    // before A enters again, and its result is empty because the close was given none.
    EXPECT_EQ(Take(), (Lines{"A:hide ends", "A:OnLeavePopup", "first closed:", "A:DoDataExchange",
                             "A:OnEnterPopup:again", "A:show starts"}));
    // The old close switches the object off before the new show switches it on; the other way
    // round, the reopened popup would end up hidden.
    EXPECT_TRUE(VoScene::FindPopup("A")->activeSelf());
    EXPECT_TRUE(VoScene::IsPopupShowing());
    moveA->held = false;
    engine::Engine::Step();
    // The count of running shows is back at zero; a leftover count would make the close below be
    // refused.
    EXPECT_EQ(VoScene::PopupShowAnimationCount(), 0);
    EXPECT_FALSE(CurtainOn("A"));
    ASSERT_TRUE(VoScene::ClosePopup("A", 5));
    moveA->held = false;
    engine::Engine::Step();
    // The second close goes to the second opener's callback only.
    EXPECT_EQ(Take().back(), "again closed:5");
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_FALSE(CurtainOn("Main"));
}

TEST_F(VoSceneTest, TapsReachOnlyTheFrontMostMemberThatTakesInput) {
    VoScene::ChangeTo("Main");
    Take();
    // The members have a button in the middle of the screen, so a tap there shows which of them is
    // in front and takes input.
    TapCentre();
    EXPECT_EQ(Take(), Lines{"Main click"});

    VoScene::ShowPopup("A");
    VoScene::ShowPopup("B");
    Take();
    TapCentre();
    EXPECT_EQ(Take(), Lines{"B click"});
    // Where B shows nothing, A's curtain (B covers it) takes the tap, not A's button below.
    Child(popupRoot, "B")->transform()->Find("button")->gameObject()->SetActive(false);
    TapCentre();
    EXPECT_EQ(Take(), Lines{});
    ASSERT_TRUE(VoScene::ClosePopup("B"));
    Take();
    TapCentre();
    // Closing B lifted A's curtain, so the same tap now reaches A's button.
    EXPECT_EQ(Take(), Lines{"A click"});
    ASSERT_TRUE(VoScene::ClosePopup("A"));
    Take();
    TapCentre();
    EXPECT_EQ(Take(), Lines{"Main click"});
}

TEST_F(VoSceneTest, APopupCoversTheSceneAndTheOverlaysUntilTheLastOneCloses) {
    // The popup shows no control over the middle of the screen.
    Child(popupRoot, "A")->transform()->Find("button")->gameObject()->SetActive(false);
    VoScene::ChangeTo("Main");
    VoScene::ShowPopup("A");
    Take();
    TapCentre();
    EXPECT_EQ(Take(), Lines{}) << "the scene's curtain swallows the tap";

    // An overlay shown while a popup is open stays covered.
    VoScene::ShowOverlay("Bar", 0);
    EXPECT_EQ(Take(), (Lines{"Bar:DoDataExchange", "Bar:OnEnterUIOveray:0"}));
    EXPECT_TRUE(CurtainOn("Bar"));
    TapCentre();
    EXPECT_EQ(Take(), Lines{});
    VoScene::ClosePopup("A");
    EXPECT_FALSE(CurtainOn("Bar"));
    Take();
    TapCentre();
    EXPECT_EQ(Take(), Lines{"Bar click"}) << "the overlay's camera is in front of the scene's";

    VoScene::CloseOverlay("Bar");
    EXPECT_EQ(Take(), (Lines{"Bar:OnLeaveUIOveray"}));
    EXPECT_FALSE(VoScene::FindOverlay("Bar")->activeSelf());
    // A closed overlay is left covered, so showing it again, below, has to lift the curtain as
    // well as activate the object.
    EXPECT_TRUE(CurtainOn("Bar"));
    VoScene::ShowOverlay("Bar");
    EXPECT_EQ(Take(), (Lines{"Bar:DoDataExchange", "Bar:OnEnterUIOveray:Bar"}));
    EXPECT_FALSE(CurtainOn("Bar"));

    VoScene::ShowOverlay("Nope");
    EXPECT_TRUE(Logged("VoScene.ShowOverlay : unknown overlay \"Nope\""));
}

TEST_F(VoSceneTest, ASceneChangeLeavesOpenPopupsInFrontAndTheSceneCovered) {
    VoScene::ChangeTo("Main");
    // Leaving Main turns its curtain on, which sets up the case of entering a covered scene again.
    VoScene::ChangeTo("Level");
    VoScene::ShowPopup("A");
    VoScene::ChangeTo("Main");
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("A"));
    EXPECT_TRUE(VoScene::FindPopup("A")->activeSelf());
    EXPECT_TRUE(CurtainOn("Main")) << "left covered earlier, and a popup is open";
    VoScene::ClosePopup("A");
    // Main's curtain was turned on twice, by leaving it and by opening the popup, yet one close
    // lifts it: curtains are switched, not counted.
    EXPECT_FALSE(CurtainOn("Main"));
}

// A component type only some members carry, to address them by type.
class Listener : public engine::Behaviour {};

// C is open between A and B but carries no Listener, so it is passed over without ending the walk.
// The popups opened as A, C, B, which gives B before A.
TEST_F(VoSceneTest, SendMessageReachesTheSceneThenThePopupsTopFirstThenTheOverlaysThatCarryTheType) {
    for (engine::GameObject* member :
         {Child(gameRoot, "Main"), Child(popupRoot, "A"), Child(popupRoot, "B"), Child(overlayRoot, "Bar")}) {
        member->AddComponent<Listener>();
    }
    VoScene::ChangeTo("Main");
    // The result tells whether an open member carries the type; with no popup open there is none.
    EXPECT_FALSE(VoScene::SendMessage<PopupHandler>("Ping", 1)) << "no popup open";
    VoScene::ShowOverlay("Bar");
    VoScene::ShowPopup("A");
    VoScene::ShowPopup("C");
    VoScene::ShowPopup("B");
    Take();
    EXPECT_TRUE(VoScene::SendMessage<Listener>("Ping", 7));
    EXPECT_EQ(Take(), (Lines{"Main:Ping:7", "B:Ping:7", "A:Ping:7", "Bar:Ping:7"}));
    // True although no handler has such a method: finding a member of the type is enough. The
    // option only keeps the missing receiver from being reported, as the default call below shows.
    EXPECT_TRUE(VoScene::SendMessage<PopupHandler>("Nobody", {}, engine::SendMessageOptions::DontRequireReceiver));
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(VoScene::SendMessage<OverlayHandler>("Nobody"));
    EXPECT_FALSE(problems.empty()) << "a required message without a receiver is reported";
}

TEST_F(VoSceneTest, DestroyingTheScreensForgetsEveryMemberAndThePopupStack) {
    VoScene::ChangeTo("Main");
    VoScene::ShowPopup("A");
    // Puts an entry in the history by hand, so the check below proves that it was emptied.
    VoScene::AddHistory("Level");
    engine::Destroy(gameRoot);
    engine::Destroy(popupRoot);
    engine::Destroy(overlayRoot);
    // The step carries out the destruction. VoScene is not told to reset; it has to drop its
    // members, stack, history and base depth by itself, or it would keep pointers to dead objects.
    engine::Engine::Step();
    EXPECT_EQ(VoScene::CurrentScene(), nullptr);
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_EQ(VoScene::FindPopup("A"), nullptr);
    EXPECT_EQ(VoScene::History().Count(), 0);
    EXPECT_FLOAT_EQ(VoScene::PopupBaseDepth(), 0.0f);

    // A new set of screens registers afresh.
    MakeRoots();
    Scene("Title");
    Popup("A");
    VoScene::ChangeTo("Title");
    EXPECT_EQ(VoScene::CurrentScene()->name(), "Title");
    EXPECT_TRUE(VoScene::ShowPopup("A"));
}

TEST_F(VoSceneTest, LockAndEscapeAddressTheTopMember) {
    VoScene::ChangeTo("Main");
    // With no popup open the scene is the top member, so it gets the key.
    VoScene::Escape();
    EXPECT_EQ(Take().back(), "Main:OnEscape");
    VoScene::Lock();
    EXPECT_TRUE(VoScene::IsLocked());
    VoScene::Unlock();
    EXPECT_FALSE(VoScene::IsLocked());
    VoScene::ShowPopup("A");
    Take();
    VoScene::Escape();
    // The trace holds one line: the popup gets the key and the scene below hears nothing.
    EXPECT_EQ(Take(), Lines{"A:OnEscape"});
    // Lock works through the curtain of the member on top, so Unlock has to come while the same
    // member is there.
    VoScene::Lock();
    EXPECT_TRUE(CurtainOn("A"));
    VoScene::Unlock();
    EXPECT_FALSE(CurtainOn("A"));
}

} // namespace
} // namespace scenetest

namespace scenetest {
namespace {

// The curtain covers 1.2 times its camera's view, so no tap at the screen's edge slips past it.
TEST_F(VoSceneTest, ACurtainTurnedOnCoversMoreThanItsCamerasView) {
    VoScene::ChangeTo("Main");
    engine::GameObject* main = VoScene::FindScene("Main");
    VoScene::SetCurtain(main, true);
    engine::BoxCollider* box = VoScene::GetCurtain(main)->GetComponent<engine::BoxCollider>();
    // The view is 7.2 by 12.8 units, so the box measures 8.64 by 15.36 and reaches 0.72 past the
    // left and right edges and 1.28 past the top and bottom.
    EXPECT_FLOAT_EQ(box->size().x, 7.2f * 1.2f);
    EXPECT_FLOAT_EQ(box->size().y, 12.8f * 1.2f);
    EXPECT_FLOAT_EQ(box->size().z, 1.2f);

    // A toolkit camera with its origin at the lower-left corner: the box is centred on the view.
    auto* toolkit = VoScene::GetCamera(main)->gameObject()->AddComponent<engine::ToolkitCamera>();
    toolkit->SetOrthographicOrigin(engine::ToolkitOrthographicOrigin::BottomLeft);
    // The matrices have to be updated before the curtain is set again, so that the extents it
    // reads follow the new origin.
    toolkit->UpdateCameraMatrices();
    // Turning on a curtain that is already on measures the view again and resizes the same
    // collider, so a changed camera needs only another call.
    VoScene::SetCurtain(main, true);
    const engine::Rect view = toolkit->screenExtents();
    EXPECT_FLOAT_EQ(box->size().x, view.width * 1.2f);
    EXPECT_FLOAT_EQ(box->size().y, view.height * 1.2f);
    // With the origin in the corner, the middle of the view lies at half its width and height; a
    // box centred on zero would leave the far side uncovered.
    EXPECT_EQ(box->center(), engine::Vector3(view.width * 0.5f, view.height * 0.5f, 0.0f));
    EXPECT_EQ(engine::TapRouter::ColliderAt({719.0f, 1279.0f}), box) << "the far corner of the view is covered";
}

} // namespace
} // namespace scenetest
