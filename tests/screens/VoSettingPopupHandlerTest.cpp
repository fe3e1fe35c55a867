/*
 * Taps the switches of the settings popup and checks what follows: the look of the toggles, the
 * sound helper's flags, the stored preferences and which background clip plays. The fixture adds
 * three scenes, builds the settings and the pause popup under one popup root and calls Start()
 * last. The tests that open the settings popup by itself set the sound flags first, because the
 * sound toggle takes its look from them on opening.
 */
#include "tests/play/ResultPopupFixture.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ToggleButton.h"
#include "play/PausePopupLayout.h"
#include "play/VoPausePopupHandler.h"
#include "screens/SettingPopupLayout.h"
#include "screens/VoSettingPopupHandler.h"

#include <string>

namespace {

using playtest::QuietPlayScene;

class VoSettingPopupHandlerTest : public playtest::ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        // The scene table below changes to these three by name, so they have to exist by then.
        for (const char* name : {"MainScene", "LevelScene", "PackageScene"})
            BuildSceneMember(name, gameRoot->transform(), 9).member->AddComponent<QuietPlayScene>();
        settings = BuildSettingPopup(popupRoot->transform(), 13);
        pause = BuildPausePopup(popupRoot->transform(), 14);
        Start();
    }
    engine::Transform* Part(const char* path) const { return settings->transform()->Find("panel")->Find(path); }
    engine::ToggleButton* Toggle(const char* name) const {
        return Part((std::string("NormalRoot/Body/Contents/") + name).c_str())
            ->gameObject()
            ->GetComponent<engine::ToggleButton>();
    }
    // The default of -1 tells a key that was never stored from a stored 0 (off) or 1 (on).
    static int Pref(const char* key) { return engine::PreferenceStore::Instance().GetInt(key, -1); }

    VoSettingPopupHandler* settings = nullptr;
    VoPausePopupHandler* pause = nullptr;
};

TEST_F(VoSettingPopupHandlerTest, OpenedWithSoundOffItShowsSoundOffAndMusicOn) {
    VoKWSoundHelper::SetEnableBGM(false);
    VoKWSoundHelper::SetEnableSFX(false);
    // Showing the switches fires neither toggle's handler: no sound, no music, no message to a popup below.
    int toggled = 0;
    // The counters are attached before the popup opens, so a toggle that fires while being shown
    // would be caught.
    for (const char* name : {"SoundBtn", "MusicBtn"})
        Toggle(name)->onToggle +=
            engine::Delegate<engine::ToggleButton*>::Static("count", [&toggled](engine::ToggleButton*) { ++toggled; });
    Open(VoSettingPopupHandler::kPopupName);
    EXPECT_FALSE(Toggle("SoundBtn")->isOn());
    EXPECT_TRUE(Toggle("MusicBtn")->isOn());
    EXPECT_EQ(toggled, 0);
    for (const char* clip : {"button_common", "bgm_main", "bgm_play"})
        EXPECT_FALSE(VoKWSoundHelper::IsPlaying(clip)) << clip;

    // The music toggle changes nothing, not even its look.
    TapOn(Toggle("MusicBtn")->transform());
    EXPECT_TRUE(Toggle("MusicBtn")->isOn());
    EXPECT_FALSE(VoKWSoundHelper::EnableBGM());
    EXPECT_EQ(Pref("Sound.enableBGM"), 0);

    TapOn(Part("btnClose"));
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // An empty answer means closed without a choice; "<open>" appears only if no answer has come.
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoSettingPopupHandlerTest, TheSoundToggleStartsTheMusicOfTheCurrentScene) {
    struct Case {
        const char* scene;
        const char* music; // null: none starts
    };
    const Case cases[] = {
        {"PlayScene", "bgm_play"}, {"MainScene", "bgm_main"}, {"LevelScene", nullptr}, {"PackageScene", nullptr}};
    for (const Case& c : cases) {
        VoScene::ChangeTo(c.scene);
        // The change takes some steps, and the predicate tests for null first because there may be
        // no current scene on the way.
        StepUntil([&] { return VoScene::CurrentScene() != nullptr && VoScene::CurrentScene()->name() == c.scene; });
        // Both flags start off in every pass, so the first tap turns them on and the second off
        // again.
        VoKWSoundHelper::SetEnableBGM(false);
        VoKWSoundHelper::SetEnableSFX(false);
        Open(VoSettingPopupHandler::kPopupName);

        TapOn(Toggle("SoundBtn")->transform());
        EXPECT_EQ(Pref("Sound.enableBGM"), 1) << c.scene;
        EXPECT_EQ(Pref("Sound.enableSFX"), 1) << c.scene;
        // For MainScene only bgm_main may play; for LevelScene the null music expects both clips
        // silent. The null test must come first, as a std::string can't be made from null.
        for (const char* clip : {"bgm_play", "bgm_main"})
            EXPECT_EQ(VoKWSoundHelper::IsPlaying(clip), c.music != nullptr && std::string(c.music) == clip)
                << c.scene << " " << clip;

        TapOn(Toggle("SoundBtn")->transform());
        EXPECT_EQ(Pref("Sound.enableBGM"), 0) << c.scene;
        EXPECT_EQ(Pref("Sound.enableSFX"), 0) << c.scene;
        EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_play") || VoKWSoundHelper::IsPlaying("bgm_main")) << c.scene;

        // The popup has to be fully closed before the next pass changes the scene and opens it
        // again.
        settings->OnEscape();
        FinishClose();
        EXPECT_FALSE(VoScene::IsPopupOpen()) << c.scene;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoSettingPopupHandlerTest, OverThePausePopupItTurnsThePauseSoundToggleToo) {
    Open(VoPausePopupHandler::kPopupName);
    engine::ToggleButton* pauseSound = pause->soundToggle.Get();
    // Starting from on gives the later check for off its meaning.
    ASSERT_TRUE(pauseSound->isOn());
    TapOn(pause->transform()->Find("panel/btnSetting"));
    ASSERT_EQ(VoScene::CurrentPopup(), settings->gameObject());

    TapOn(Toggle("SoundBtn")->transform());
    EXPECT_FALSE(VoKWSoundHelper::EnableBGM());
    EXPECT_FALSE(pauseSound->isOn());

    // Back on the pause popup, its toggle takes it from there.
    TapOn(Part("btnClose"));
    ASSERT_EQ(VoScene::CurrentPopup(), pause->gameObject());
    TapOn(pauseSound->transform());
    EXPECT_TRUE(VoKWSoundHelper::EnableBGM());
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    // Closing the popup on top must not count as an answer of the pause popup, which is still
    // open.
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
