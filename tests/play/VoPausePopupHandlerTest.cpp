#include "tests/play/ResultPopupFixture.h"

#include "play/PausePopupLayout.h"
#include "play/VoPausePopupHandler.h"
#include "scene_framework/MsgBoxPopupLayout.h"

namespace playtest {
namespace {

class VoPausePopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        pause = BuildPausePopup(popupRoot->transform(), 13);
        heartPopup = StandIn("HeartPopup");
        BuildMsgBoxPopup(popupRoot->transform(), 14);
        Start();
    }
    engine::Transform* Button(const char* name) const { return pause->transform()->Find("panel")->Find(name); }
    static engine::Transform* BoxButton(const char* name) {
        return VoScene::FindPopup("MsgBoxPopup")->transform()->Find("panel")->Find(name);
    }

    VoPausePopupHandler* pause = nullptr;
    RecordingPopup* heartPopup = nullptr;
};

TEST_F(VoPausePopupHandlerTest, EachButtonAnswersWithItsSoundsWhileAHeartIsLeft) {
    struct Case {
        const char* button;
        const char* answer;
    };
    const Case cases[] = {{"btnPlay", "Play"}, {"btnClose", "Play"}, {"btnRestart", "Restart"}};
    SetItem("heart", 1);
    for (const Case& c : cases) {
        Open(VoPausePopupHandler::kPopupName);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in")) << c.button;
        TapOn(Button(c.button));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common")) << c.button;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << c.button;
        EXPECT_EQ(answer.value_or("<open>"), c.answer) << c.button;
    }
    // The play scene spends the heart, not the popup.
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 1);
    EXPECT_TRUE(heartPopup->params.empty());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoPausePopupHandlerTest, RestartWithoutAHeartOpensTheHeartPopupOverThePausePopup) {
    SetItem("heart", 0);
    Open(VoPausePopupHandler::kPopupName);
    TapOn(Button("btnRestart"));
    EXPECT_EQ(heartPopup->params, std::vector<std::string>{"Level"});
    EXPECT_TRUE(VoScene::IsPopupOpen("HeartPopup"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());

    // Back on the pause popup it still answers.
    ASSERT_TRUE(VoScene::ClosePopup("HeartPopup"));
    FinishClose();
    TapOn(Button("btnPlay"));
    EXPECT_EQ(answer.value_or("<open>"), "Play");
}

TEST_F(VoPausePopupHandlerTest, ExitAsksFirstAndAnswersOnlyWhenConfirmed) {
    Open(VoPausePopupHandler::kPopupName);
    TapOn(Button("btnExit"));
    ASSERT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    auto* text = VoScene::FindPopup("MsgBoxPopup")->transform()->Find("panel")->Find("desc");
    EXPECT_EQ(text->gameObject()->GetComponent<engine::TextMesh>()->text(), "LEAVE THE GAME ?");

    TapOn(BoxButton("btnCancel"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());

    VoKWSoundHelper::PlayBGM("bgm_play");
    ASSERT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    TapOn(Button("btnExit"));
    TapOn(BoxButton("btnSure"));
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "Exit");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_play"));
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(VoPausePopupHandlerTest, TapsDuringTheShowAreIgnored) {
    ASSERT_TRUE(VoScene::ShowPopup(VoPausePopupHandler::kPopupName, {},
                                   [this](const engine::Variant& result) { answer = result.ToString(); }));
    ASSERT_TRUE(VoScene::IsPopupShowing());
    pause->OnClickPlay();
    pause->OnClickRestart();
    pause->OnClickExit();
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    StepUntil([] { return !VoScene::IsPopupShowing(); });
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(VoScene::IsPopupOpen("MsgBoxPopup"));
}

} // namespace
} // namespace playtest
