/*
 * Drives the pause popup together with the popups it opens: the real message box and restart
 * confirmation, and recording popups for hearts and settings. Play and close answer at once, while
 * restart and exit first pass through another popup and answer only when it is confirmed. The
 * toggles change the sound preferences or the saved game record and leave the popup open. The
 * result arrives in the fixture's answer, which stays empty as long as the pause popup has not
 * answered.
 */
#include "tests/play/ResultPopupFixture.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ToggleButton.h"
#include "play/NewBoardPopupLayout.h"
#include "play/PausePopupLayout.h"
#include "play/VoPausePopupHandler.h"
#include "scene_framework/MsgBoxPopupLayout.h"

namespace playtest {
namespace {

class VoPausePopupHandlerTest : public ResultPopupFixture {
protected:
    // Every popup the pause popup can lead to is built before Start, so the tests can open them by
    // name. The recording ones keep the parameters they were opened with.
    void SetUp() override {
        ResultPopupFixture::SetUp();
        pause = BuildPausePopup(popupRoot->transform(), 13);
        heartPopup = StandIn("HeartPopup");
        settingPopup = StandIn("SettingPopup", 21);
        BuildMsgBoxPopup(popupRoot->transform(), 14);
        BuildNewBoardPopup(popupRoot->transform(), 15);
        Start();
    }
    // Finds toggles as well as buttons, as both sit directly under the panel.
    engine::Transform* Button(const char* name) const { return pause->transform()->Find("panel")->Find(name); }
    static engine::Transform* BoxButton(const char* name) {
        return VoScene::FindPopup("MsgBoxPopup")->transform()->Find("panel")->Find(name);
    }
    // Takes a path below the panel, so it reaches a label inside a button as well as the button
    // itself.
    static engine::Transform* ConfirmPart(const char* path) {
        return VoScene::FindPopup("NewBoardPopup")->transform()->Find("panel")->Find(path);
    }
    static std::string Text(engine::Transform* part) {
        return part->gameObject()->GetComponent<engine::TextMesh>()->text();
    }
    bool IsOn(const char* toggle) const {
        return Button(toggle)->gameObject()->GetComponent<engine::ToggleButton>()->isOn();
    }
    // The default of -1 tells a key that was never written from a switch stored as 0.
    static int Pref(const char* key) { return engine::PreferenceStore::Instance().GetInt(key, -1); }

    VoPausePopupHandler* pause = nullptr;
    RecordingPopup* heartPopup = nullptr;
    RecordingPopup* settingPopup = nullptr;
};

TEST_F(VoPausePopupHandlerTest, EachButtonAnswersWithItsSoundsWhileAHeartIsLeft) {
    struct Case {
        const char* button;
        const char* answer;
    };
    // Closing the popup counts as playing on, so both rows expect the same answer.
    const Case cases[] = {{"btnPlay", "Play"}, {"btnClose", "Play"}};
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

// With no heart left the restart skips its confirmation and opens the heart popup with "Level"
// instead. The pause popup stays open underneath and has not answered.
TEST_F(VoPausePopupHandlerTest, RestartWithoutAHeartOpensTheHeartPopupOverThePausePopup) {
    SetItem("heart", 0);
    Open(VoPausePopupHandler::kPopupName);
    TapOn(Button("btnRestart"));
    EXPECT_EQ(heartPopup->params, std::vector<std::string>{"Level"});
    EXPECT_TRUE(VoScene::IsPopupOpen("HeartPopup"));
    EXPECT_FALSE(VoScene::IsPopupOpen("NewBoardPopup"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());

    // Back on the pause popup it still answers.
    ASSERT_TRUE(VoScene::ClosePopup("HeartPopup"));
    FinishClose();
    TapOn(Button("btnPlay"));
    EXPECT_EQ(answer.value_or("<open>"), "Play");
}

TEST_F(VoPausePopupHandlerTest, RestartIsConfirmedFirstAndAnswersOnlyOnYes) {
    SetItem("heart", 1);
    Open(VoPausePopupHandler::kPopupName);
    TapOn(Button("btnRestart"));
    ASSERT_TRUE(VoScene::IsPopupOpen("NewBoardPopup"));
    EXPECT_EQ(Text(ConfirmPart("title")), "RESTART GAME");
    EXPECT_EQ(Text(ConfirmPart("btnYes/label")), "RESTART");

    // Declined, by either button, the level stays paused under the pause popup.
    for (const char* no : {"btnNo", "btnClose"}) {
        TapOn(ConfirmPart(no));
        EXPECT_FALSE(VoScene::IsPopupOpen("NewBoardPopup")) << no;
        EXPECT_EQ(VoScene::CurrentPopup(), pause->gameObject()) << no;
        EXPECT_FALSE(answer.has_value()) << no;
        // Opens the confirmation again, both for the next round and, after the last one, for the
        // yes tap below the loop.
        TapOn(Button("btnRestart"));
    }
    TapOn(ConfirmPart("btnYes"));
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "Restart");
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // The play scene spends the heart, not the popup.
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoPausePopupHandlerTest, TheSoundToggleSwitchesMusicAndEffectsTogether) {
    VoKWSoundHelper::PlayBGM("bgm_play");
    Open(VoPausePopupHandler::kPopupName);
    // The toggle shows on before anything was tapped, so the first tap switches the sound off.
    EXPECT_TRUE(IsOn("soundToggle"));

    TapOn(Button("soundToggle"));
    EXPECT_FALSE(IsOn("soundToggle"));
    // One tap writes both keys, and the music that is already playing stops too.
    EXPECT_EQ(Pref("Sound.enableBGM"), 0);
    EXPECT_EQ(Pref("Sound.enableSFX"), 0);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_play"));

    // Opened again, it shows the switch as it was left.
    TapOn(Button("btnPlay"));
    Open(VoPausePopupHandler::kPopupName);
    EXPECT_FALSE(IsOn("soundToggle"));
    // Still on while both stored switches are 0, so this toggle does not mirror the music
    // preference.
    EXPECT_TRUE(IsOn("musicToggle"));

    // Back on in the play scene, the play music starts again.
    TapOn(Button("soundToggle"));
    EXPECT_EQ(Pref("Sound.enableBGM"), 1);
    EXPECT_EQ(Pref("Sound.enableSFX"), 1);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));

    // The music toggle always shows on and switches nothing.
    TapOn(Button("musicToggle"));
    EXPECT_TRUE(IsOn("musicToggle"));
    EXPECT_TRUE(VoKWSoundHelper::EnableBGM());
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoPausePopupHandlerTest, TheZoomToggleIsKeptInTheSavedGameRecord) {
    Data::GameData& gameData = *DataContainer::Data()->gameData;
    // Starting from off makes the two taps of the loop give true, then false.
    gameData.record().setting.isAutoZoomOn = false;
    Open(VoPausePopupHandler::kPopupName);
    EXPECT_FALSE(IsOn("zoomToggle"));

    for (const bool expected : {true, false}) {
        TapOn(Button("zoomToggle"));
        EXPECT_EQ(gameData.record().setting.isAutoZoomOn, expected);
        // Looks into the stored text of the record, not just the object in memory: after the first
        // tap it must contain "isAutoZoomOn":true. This shows that each tap also saves.
        const auto saved = records->records.find(gameData.key);
        ASSERT_NE(saved, records->records.end());
        EXPECT_NE(saved->second.find(std::string("\"isAutoZoomOn\":") + (expected ? "true" : "false")),
                  std::string::npos)
            << saved->second;
    }
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());
}

// The settings popup becomes the current one while the pause popup waits below; closing it brings
// the pause popup back without an answer.
TEST_F(VoPausePopupHandlerTest, TheSettingsOpenOverThePausePopup) {
    Open(VoPausePopupHandler::kPopupName);
    TapOn(Button("btnSetting"));
    // Opened without a parameter, the popup is handed its own member.
    EXPECT_EQ(settingPopup->params, std::vector<std::string>{"SettingPopup"});
    EXPECT_EQ(VoScene::CurrentPopup(), settingPopup->gameObject());
    ASSERT_TRUE(VoScene::ClosePopup("SettingPopup"));
    FinishClose();
    EXPECT_EQ(VoScene::CurrentPopup(), pause->gameObject());
    EXPECT_FALSE(answer.has_value());
}

TEST_F(VoPausePopupHandlerTest, ExitAsksFirstAndAnswersOnlyWhenConfirmed) {
    // Filled inside the callback, because a check after the close could not tell whether the music
    // stopped before or after the answer. It stays empty if the callback never runs.
    std::optional<bool> musicAtAnswer;
    ASSERT_TRUE(VoScene::ShowPopup(VoPausePopupHandler::kPopupName, {}, [&](const engine::Variant& result) {
        answer = result.ToString();
        musicAtAnswer = VoKWSoundHelper::IsPlaying("bgm_play");
    }));
    StepUntil([] { return !VoScene::IsPopupShowing(); });
    TapOn(Button("btnExit"));
    ASSERT_TRUE(VoScene::IsPopupOpen("MsgBoxPopup"));
    auto* text = VoScene::FindPopup("MsgBoxPopup")->transform()->Find("panel")->Find("desc");
    EXPECT_EQ(text->gameObject()->GetComponent<engine::TextMesh>()->text(), "LEAVE THE GAME ?");

    // Cancelling closes only the message box, so exit can be tapped again below.
    TapOn(BoxButton("btnCancel"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());

    // Music has to be playing before the confirmed exit, or the check that it was stopped would
    // prove nothing.
    VoKWSoundHelper::PlayBGM("bgm_play");
    ASSERT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    TapOn(Button("btnExit"));
    TapOn(BoxButton("btnSure"));
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "Exit");
    EXPECT_EQ(musicAtAnswer, std::optional<bool>(false)) << "the music stops before the answer";
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(VoPausePopupHandlerTest, TapsDuringTheShowAreIgnored) {
    // Shown directly instead of through Open, so the handlers can be called before the show has
    // ended.
    ASSERT_TRUE(VoScene::ShowPopup(VoPausePopupHandler::kPopupName, {},
                                   [this](const engine::Variant& result) { answer = result.ToString(); }));
    ASSERT_TRUE(VoScene::IsPopupShowing());
    pause->OnClickPlay();
    pause->OnClickRestart();
    pause->OnClickExit();
    pause->OnClickSetting();
    // A toggle flipped meanwhile goes back to what it shows.
    auto* zoom = Button("zoomToggle")->gameObject()->GetComponent<engine::ToggleButton>();
    // Flips only the toggle's display; the handler then has to put it back to on, which matches
    // the record checked at the end.
    zoom->SetIsOn(false);
    pause->OnClickZoomToggle();
    EXPECT_TRUE(zoom->isOn());
    // Covers all the calls above: none of them got as far as the button sound.
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    StepUntil([] { return !VoScene::IsPopupShowing(); });
    EXPECT_TRUE(VoScene::IsPopupOpen(VoPausePopupHandler::kPopupName));
    EXPECT_FALSE(VoScene::IsPopupOpen("MsgBoxPopup"));
    EXPECT_FALSE(VoScene::IsPopupOpen("SettingPopup"));
    EXPECT_TRUE(DataContainer::Data()->gameData->record().setting.isAutoZoomOn);
}

} // namespace
} // namespace playtest
