/*
 * Checks the yes/no confirmation popup, whose title and button caption follow the parameter it is
 * opened with. The first test reopens one popup with different parameters and follows the chosen
 * button to its sounds and answer. The second calls the click handlers while the show is running,
 * then declines through the scene's escape.
 */
#include "tests/play/ResultPopupFixture.h"

#include "play/NewBoardPopupLayout.h"
#include "play/VoNewBoardPopupHandler.h"

namespace playtest {
namespace {

class VoNewBoardPopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        confirm = BuildNewBoardPopup(popupRoot->transform(), 13);
        Start();
    }
    // Paths are relative to the panel and may be nested, as in "btnYes/label".
    engine::Transform* Part(const char* path) const { return confirm->transform()->Find("panel")->Find(path); }
    std::string Text(const char* path) const {
        return Part(path)->gameObject()->GetComponent<engine::TextMesh>()->text();
    }

    VoNewBoardPopupHandler* confirm = nullptr;
};

TEST_F(VoNewBoardPopupHandlerTest, TheParameterNamesTheTextsAndEachButtonAnswers) {
    struct Case {
        engine::Variant param;
        const char* title;
        const char* caption;
        const char* button;
        const char* answer;
    };
    // An unknown parameter keeps the texts of the opening before.
    const Case cases[] = {
        {"Exit", "QUIT GAME", "QUIT", "btnYes", "True"},
        {"Other", "QUIT GAME", "QUIT", "btnNo", "False"},
        {"Restart", "RESTART GAME", "RESTART", "btnClose", "False"},
        {42, "RESTART GAME", "RESTART", "btnYes", "True"},
    };
    // The order of the rows matters, as they share one popup: "Other" still shows QUIT GAME left
    // by "Exit", and the number 42 still shows RESTART GAME left by "Restart".
    for (const Case& c : cases) {
        const std::string name = c.param.ToString();
        Open(VoNewBoardPopupHandler::kPopupName, c.param);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in")) << name;
        EXPECT_EQ(Text("title"), c.title) << name;
        EXPECT_EQ(Text("btnYes/label"), c.caption) << name;
        TapOn(Part(c.button));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common")) << name;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << name;
        EXPECT_EQ(answer.value_or("<open>"), c.answer) << name;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoNewBoardPopupHandlerTest, TapsDuringTheShowAreIgnoredAndEscapeDeclines) {
    // Shown directly instead of through Open, so that the clicks below fall while the show is
    // still running.
    ASSERT_TRUE(VoScene::ShowPopup(VoNewBoardPopupHandler::kPopupName, "Restart",
                                   [this](const engine::Variant& result) { answer = result.ToString(); }));
    ASSERT_TRUE(VoScene::IsPopupShowing());
    confirm->OnClickYes();
    confirm->OnClickNo();
    // No button sound means the clicks were dropped before they had any effect.
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    StepUntil([] { return !VoScene::IsPopupShowing(); });
    ASSERT_TRUE(VoScene::IsPopupOpen(VoNewBoardPopupHandler::kPopupName));

    VoScene::Escape();
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "False");
}

} // namespace
} // namespace playtest
