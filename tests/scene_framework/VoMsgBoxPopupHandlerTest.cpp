/*
 * Opens a message box through VoScene, presses its buttons and checks the text, the sounds, the
 * actions run and the result handed back. Each test starts in scene Main with the box registered
 * but closed; Open shows it, and engine steps carry the show and hide movements to their ends.
 * Presses go in as touches or as direct handler calls. Two counters record which action ran and
 * the shared trace records the opener's callback, so a test can tell the moment of the action from
 * the end of the close.
 */
#include "SceneFixture.h"

#include "engine/audio/Audio.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/VoMsgBoxPopupHandler.h"

#include <memory>
#include <string>

namespace scenetest {
namespace {

constexpr int kBoxLayer = 12;

// The real message box over a scene, with the shipped art and clips.
class VoMsgBoxPopupHandlerTest : public SceneTest {
protected:
    // The box and popup A must hang under the popup root before ChangeTo, because the first change
    // registers what the roots hold. Take then drops the lines of entering Main, so each test
    // starts with an empty trace.
    void SetUp() override {
        SceneTest::SetUp();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        MakeRoots();
        Scene("Main");
        Popup("A");
        box = BuildMsgBoxPopup(popupRoot->transform(), kBoxLayer);
        handler = box->GetComponent<VoMsgBoxPopupHandler>();
        VoScene::ChangeTo("Main");
        Take();
    }
    void TearDown() override {
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        engine::StoragePaths::Reset();
        SceneTest::TearDown();
    }
    // Opens the box with counting actions; the opener's callback notes the result.
    void Open(const std::string& text) {
        // A failed assertion here leaves only Open; the calling test runs on.
        ASSERT_TRUE(
            VoScene::ShowPopup("MsgBoxPopup",
                               engine::Variant::Record(MsgBoxInfo(
                                   text, [this] { ++sure; }, [this] { ++cancel; })),
                               [](const engine::Variant& result) { Trace().push_back("result:" + Show(result)); }));
    }
    // The condition is checked before each step, so one that already holds costs no step. The
    // limit of 120 steps makes a movement that never ends show up as a failed expectation later
    // instead of a hang.
    static void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120 && !done(); ++i) {
            engine::Engine::Step();
        }
    }
    static void FinishShow() {
        StepUntil([] { return !VoScene::IsPopupShowing(); });
    }
    static void FinishClose() {
        StepUntil([] { return !VoScene::IsPopupClosing(); });
    }
    // A tap on a button of the box, at its place on the screen.
    void TapButton(const char* name) {
        engine::Vector3 world = box->transform()->Find("panel")->Find(name)->position();
        // The centre of the 720 by 1280 screen is world zero and a unit is 100 pixels: a button at
        // (1, -2) is tapped at (460, 440).
        engine::Vector2 screen{360.0f + 100.0f * world.x, 640.0f + 100.0f * world.y};
        // Press and release go into separate steps, so the input sees a complete tap over two
        // frames.
        engine::Input::FeedTouch(0, screen, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, screen, engine::PointerPhase::Up);
        engine::Engine::Step();
    }

    engine::GameObject* box = nullptr;
    VoMsgBoxPopupHandler* handler = nullptr;
    // Raised by the two actions given in Open, which capture this fixture; a test that opens the
    // box repeatedly has to zero them itself.
    int sure = 0;
    int cancel = 0;
};

TEST_F(VoMsgBoxPopupHandlerTest, ShowsTheTextInUpperCaseWithItsLineBreaksAndSlidesIn) {
    Open("Network error\nunable to connect");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    // Upper-casing leaves the newline in place, so the two lines stay two lines.
    EXPECT_EQ(handler->textDesc->text(), "NETWORK ERROR\nUNABLE TO CONNECT");
    EXPECT_TRUE(VoScene::IsPopupShowing());
    FinishShow();
    EXPECT_EQ(box->transform()->Find("panel")->localPosition(), engine::Vector3());
    EXPECT_FALSE(Logged("FIXME")) << "the panel rests where the show ends";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoMsgBoxPopupHandlerTest, EachButtonClosesWithItsResultAndRunsOnlyItsOwnAction) {
    // The counts expected after one tap. The close button hands back False just as cancel does,
    // but runs neither action, so the result alone does not tell the two apart.
    struct Case {
        const char* button;
        const char* result;
        int sure;
        int cancel;
    };
    const Case cases[] = {
        {"btnSure", "result:True", 1, 0},
        {"btnCancel", "result:False", 0, 1},
        {"btnClose", "result:False", 0, 0},
    };
    for (const Case& c : cases) {
        sure = cancel = 0;
        Open("Watch a video?");
        FinishShow();
        // Empties the trace so that the check after the tap can prove that the callback has not
        // run yet.
        Take();
        TapButton(c.button);
        EXPECT_EQ(sure, c.sure) << c.button;
        EXPECT_EQ(cancel, c.cancel) << c.button;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common")) << c.button;
        // The action ran as soon as the close was accepted, before the hide movement and the opener's callback.
        EXPECT_TRUE(VoScene::IsPopupClosing()) << c.button;
        EXPECT_EQ(Take(), std::vector<std::string>{}) << c.button;
        FinishClose();
        EXPECT_EQ(Take(), std::vector<std::string>{c.result}) << c.button;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << c.button;
        // The box is switched off after the hide, which lets the next round open the same object
        // again.
        EXPECT_FALSE(box->activeSelf());
    }
}

TEST_F(VoMsgBoxPopupHandlerTest, PressesThatTheManagerRefusesRunNoAction) {
    Open("Sure?");
    // During the show: ignored outright, no sound.
    handler->OnClickSure();
    handler->OnClickCancle();
    EXPECT_EQ(sure + cancel, 0);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    FinishShow();

    // A second press while the box closes is refused by the manager, and its action does not run again.
    handler->OnClickSure();
    handler->OnClickSure();
    handler->OnClickCancle();
    // Three presses, but only the first was accepted: one sure action, no cancel action and,
    // below, a single result.
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(Logged("Scene.ClosePopup : Another popup is closing."));
    FinishClose();
    EXPECT_EQ(Take(), std::vector<std::string>{"result:True"});
}

TEST_F(VoMsgBoxPopupHandlerTest, ABoxOverAnotherPopupUncoversItWhenItClosesAndWithoutActionsOnlyCloses) {
    VoScene::ShowPopup("A");
    // This box gets a text but no actions and no callback, so a press has nothing to do beyond
    // closing it.
    ASSERT_TRUE(VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo("plain"))));
    // The box takes the depth one step above the popup opened before it, which puts it in front.
    EXPECT_FLOAT_EQ(VoScene::GetCamera(box)->depth(), VoScene::GetCamera(VoScene::FindPopup("A"))->depth() + 1.0f);
    EXPECT_TRUE(CurtainOn("A"));
    FinishShow();
    handler->OnClickSure();
    FinishClose();
    // Closing takes only the box off the stack; A is on top again and its curtain lifts.
    EXPECT_EQ(VoScene::CurrentPopup(), VoScene::FindPopup("A"));
    EXPECT_FALSE(CurtainOn("A"));
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace scenetest
