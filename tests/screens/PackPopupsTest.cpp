// The pack popups over a still scene: each button's answer and sound, the guard during the show, and the cleared
// pack's two texts.
#include "tests/economy/EconomyPopupFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToolkitButton.h"
#include "screens/PackageClearPopupLayout.h"
#include "screens/PackageLockPopupLayout.h"
#include "screens/UnLockTitlePopupLayout.h"
#include "screens/VoPackageClearPopupHandler.h"
#include "screens/VoPackageLockPopupHandler.h"
#include "screens/VoUnLockTitlePopup.h"

#include <string>
#include <vector>

namespace {

// The three popups hang under one popupRoot and are built before Start, so a test opens them by
// name and reaches the buttons through the scene. Lock and clear keep their handlers because tests
// read the texts; the title popup is reached by name alone.
class PackPopupsTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        lock = BuildPackageLockPopup(popupRoot->transform(), 13);
        BuildUnLockTitlePopup(popupRoot->transform(), 14);
        clear = BuildPackageClearPopup(popupRoot->transform(), 15);
        Start();
    }
    // Every answer the popup closes with, in order.
    void OpenRecording(const char* name, const engine::Variant& param = {}) {
        // Emptied on each opening, so a comparison with a one-element vector also proves that the
        // popup answered exactly once since then.
        answers.clear();
        ASSERT_TRUE(VoScene::ShowPopup(
            name, param, [this](const engine::Variant& result) { answers.push_back(result.ToString()); }));
    }
    // Popups keep their buttons under "panel/", so "btnOK" is looked up as "panel/btnOK". The
    // popup must already be built, since the result of FindPopup is used at once.
    static engine::Transform* Button(const char* popup, const char* button) {
        return VoScene::FindPopup(popup)->transform()->Find(std::string("panel/") + button);
    }
    // A press of the button as its click delivers it, whether or not a curtain would take the tap.
    static void Press(const char* popup, const char* button) {
        // Raising onClick directly skips the input path, so what ignores the press must be the
        // popup's own handling and not a cover over the button.
        auto* pressed = Button(popup, button)->gameObject()->GetComponent<engine::ToolkitButton>();
        pressed->onClick.Raise(pressed);
    }
    // Covers both directions: after an opening it waits until the popup has finished showing,
    // after an answer until it has finished closing.
    static void Settle() {
        StepWhile([] { return VoScene::IsPopupShowing() || VoScene::IsPopupClosing(); });
    }

    VoPackageLockPopupHandler* lock = nullptr;
    VoPackageClearPopupHandler* clear = nullptr;
    std::vector<std::string> answers;
};

TEST_F(PackPopupsTest, OkIsIgnoredDuringTheShowAndThenClosesWithTrueOnce) {
    OpenRecording(VoPackageLockPopupHandler::kPopupName);
    ASSERT_TRUE(VoScene::IsPopupShowing());
    // Drops the sounds of the opening, so the check for "button_common" speaks for the two presses
    // alone.
    VoKWSoundHelper::Reset();
    Press(VoPackageLockPopupHandler::kPopupName, "btnOK");
    Press(VoPackageLockPopupHandler::kPopupName, "btnOK");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    Settle();
    // Still open after the show has ended: the two early presses were dropped, not kept for later.
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPackageLockPopupHandler::kPopupName));
    EXPECT_EQ(lock->messageText->text(), "Clear the previous package\nto unlock this package.");

    Tap(DesignScreen(Button(VoPackageLockPopupHandler::kPopupName, "btnOK")->position()));
    // Sent before Settle, so it follows the first tap without waiting for the close; the answers
    // must still hold a single "True".
    Tap(DesignScreen(Button(VoPackageLockPopupHandler::kPopupName, "btnOK")->position()));
    Settle();
    EXPECT_EQ(answers, std::vector<std::string>{"True"});
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PackPopupsTest, EachWayOutClosesWithItsAnswer) {
    struct Case {
        const char* popup;
        const char* button; // null: the escape message
        const char* answer;
    };
    const Case cases[] = {
        {"PackageLockPopup", "btnOK", "True"},     {"PackageLockPopup", "btnClose", "False"},
        {"PackageLockPopup", nullptr, "False"},    {"UnLockTitlePopup", "btnOK", "False"},
        {"UnLockTitlePopup", "btnClose", "False"}, {"UnLockTitlePopup", nullptr, "False"},
        {"PackageClearPopup", "btnOK", ""},        {"PackageClearPopup", "btnClose", ""},
        {"PackageClearPopup", nullptr, ""},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.popup) + " " + (c.button != nullptr ? c.button : "escape");
        OpenRecording(c.popup);
        Settle();
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in")) << what;
        // Forgets "popup_in" and any earlier tap, so the sounds checked below come from this way
        // out and not from the case before.
        VoKWSoundHelper::Reset();
        if (c.button != nullptr)
            Tap(DesignScreen(Button(c.popup, c.button)->position()));
        else
            VoScene::Escape();
        Settle();
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << what;
        // A button sounds its tap; the escape closes in silence.
        EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), c.button != nullptr) << what;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The parameter picks the text: true gives the completed one, while false and no parameter at all
// both give the invitation to the next pack.
TEST_F(PackPopupsTest, TheClearedPackSaysWhetherEveryPackIsDone) {
    struct Case {
        engine::Variant param;
        const char* text;
    };
    const Case cases[] = {
        {engine::Variant(true), "Completed all the packages!\nPlease wait new package."},
        {engine::Variant(false), "Congratulations!\nChallenge next package!"},
        {engine::Variant(), "Congratulations!\nChallenge next package!"},
    };
    for (const Case& c : cases) {
        OpenRecording(VoPackageClearPopupHandler::kPopupName, c.param);
        Settle();
        EXPECT_EQ(clear->clearText->text(), c.text) << c.param.ToString();
        // Closes the popup so that the next case can open the same one again with another
        // parameter.
        clear->OnEscape();
        Settle();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
