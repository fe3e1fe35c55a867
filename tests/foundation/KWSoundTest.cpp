/*
 * Tests sound playback through the static VoKWSoundHelper front and the KWSound object behind it,
 * with real clips loaded from a temporary assets folder. The front reads the preferences and the
 * settings asset on its first use, so a test must store or change them before that, or reset the
 * front and begin again. Effects get one audio source per copy sounding at once, while music runs
 * on numbered channels. Time moves only when a test advances the engine. The last test switches to
 * the shipped assets.
 */
#include "foundation/KWSound.h"
#include "foundation/VoKWSoundHelper.h"

#include <fstream>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

// A settings asset with short clips, in its own assets folder, and a fresh front and preference store.
class KWSoundTest : public foundationtest::FoundationTest {
protected:
    // The base class goes first because it resets the engine and starts log capture. The assets
    // root and the files must be in place before a test makes its first sound call, which is when
    // they are read.
    void SetUp() override {
        FoundationTest::SetUp();
        engine::Audio::Reset();
        PreferenceStore::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::StoragePaths::SetAssetsRoot(assets.Str());
        std::filesystem::create_directories(assets / "sounds");
        for (const char* name : {"bgm_main", "bgm_play", "tile_select", "popup_in"}) {
            // 0.1 s of sound at 1 kHz.
            auto clip = engine::AudioClip::Create(name, std::vector<float>(100, 0.25f), 1, 1000);
            const auto& bytes = clip->wavBytes();
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before anything loads it.
            std::ofstream(assets / (std::string("sounds/") + name + ".wav"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        WriteSettings(true);
    }
    // Undoes SetUp with the front first and the base class last. The assets root is reset too,
    // because it names a folder that belongs to this fixture alone.
    void TearDown() override {
        VoKWSoundHelper::Reset();
        PreferenceStore::ResetInstance();
        engine::Audio::Reset();
        engine::StoragePaths::Reset();
        FoundationTest::TearDown();
    }
    // Replaces the whole settings asset. A front that has already started keeps what it read, so a
    // new value counts only after a reset. The last listed clip has no sound file, which makes
    // every start with this asset meet a clip that cannot load.
    void WriteSettings(bool warnOnSkip) {
        std::ofstream(assets / "KWSoundSettings.json")
            << R"({"audioClips": ["bgm_main", "bgm_play", "tile_select", "popup_in", "no_such_clip"], "warnOnSkip": )"
            << (warnOnSkip ? "true" : "false") << "}";
    }
    // The sources of a clip under "+KWSound", by name.
    static std::vector<std::string> SourceNames() {
        std::vector<std::string> names;
        // Before the first source is made there is no parent object, and the list stays empty.
        if (GameObject* parent = KWSound::SoundParent()) {
            for (int i = 0; i < parent->transform()->childCount(); ++i) {
                names.push_back(parent->transform()->GetChild(i)->gameObject()->name());
            }
        }
        return names;
    }
    // Answers null for an unknown clip or an index past the last source, so a test can check the
    // result first. The index must not be negative.
    static AudioSource* Source(const char* clip, int index) {
        KWSound::ClipInfo* info = KWSound::Instance().FindClipInfoByName(clip);
        return info != nullptr && index < info->sourceCount() ? info->sources[index].Get() : nullptr;
    }

    TempDir assets;
};

TEST_F(KWSoundTest, StartsOnFirstUseFromThePreferences) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> ints;
        std::vector<std::pair<const char*, float>> floats;
        bool sfx, bgm;
        float master, volumeSFX, volumeBGM;
    };
    const Case cases[] = {
        {"nothing stored: defaults", {}, {}, true, true, 1.0f, 1.0f, 1.0f},
        {"switches off", {{"Sound.enableSFX", 0}, {"Sound.enableBGM", 0}}, {}, false, false, 1.0f, 1.0f, 1.0f},
        {"only 1 is on", {{"Sound.enableSFX", 2}, {"Sound.enableBGM", 1}}, {}, false, true, 1.0f, 1.0f, 1.0f},
        {"volumes",
         {},
         {{"Sound.volumeMaster", 0.8f}, {"Sound.volumeSFX", 0.25f}, {"Sound.volumeBGM", 0.5f}},
         true,
         true,
         0.8f,
         0.25f,
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test and not once per case, so each case clears what the one before
        // it left in the front, the audio and the store.
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PreferenceStore::ResetInstance();
        // Stored after the front was reset and before its first use: the front reads them then.
        for (const auto& [key, value] : c.ints) {
            PreferenceStore::Instance().SetInt(key, value);
        }
        for (const auto& [key, value] : c.floats) {
            PreferenceStore::Instance().SetFloat(key, value);
        }
        // Must come before the getters below, since the first of them starts the front.
        EXPECT_EQ(KWSound::SoundParent(), nullptr) << "nothing is made before the first use";
        EXPECT_EQ(VoKWSoundHelper::EnableSFX(), c.sfx);
        EXPECT_EQ(VoKWSoundHelper::EnableBGM(), c.bgm);
        EXPECT_FLOAT_EQ(VoKWSoundHelper::VolumeMaster(), c.master);
        EXPECT_FLOAT_EQ(VoKWSoundHelper::VolumeSFX(), c.volumeSFX);
        EXPECT_FLOAT_EQ(VoKWSoundHelper::VolumeBGM(), c.volumeBGM);
        // The master volume is applied to the audio listener, so it scales all sources together.
        EXPECT_FLOAT_EQ(engine::Audio::listenerVolume(), c.master);
        ASSERT_NE(KWSound::SoundParent(), nullptr);
        EXPECT_EQ(KWSound::SoundParent()->name(), "+KWSound");
        // The asset lists five clips and one has no file, which leaves four.
        EXPECT_EQ(KWSound::Instance().clipDic.size(), 4u) << "a listed clip that does not load is left out";
    }
}

TEST_F(KWSoundTest, SettersWriteAndSaveAndSurviveARestart) {
    PreferenceStore& store = PreferenceStore::Instance();
    VoKWSoundHelper::PlayBGM("bgm_main");
    // Clears any pending change, so that the next check speaks only for the setter.
    store.Save();
    // 1 is already the value in use, because nothing was stored and the default applies.
    VoKWSoundHelper::SetVolumeBGM(1.0f);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "an unchanged value writes nothing";
    EXPECT_FALSE(store.HasKey("Sound.volumeBGM"));

    VoKWSoundHelper::SetVolumeBGM(0.5f);
    VoKWSoundHelper::SetVolumeSFX(0.3f);
    VoKWSoundHelper::SetVolumeMaster(0.7f);
    VoKWSoundHelper::SetEnableSFX(false);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "every setter saves";
    EXPECT_FLOAT_EQ(store.GetFloat("Sound.volumeBGM"), 0.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("Sound.volumeSFX"), 0.3f);
    EXPECT_FLOAT_EQ(store.GetFloat("Sound.volumeMaster"), 0.7f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("Sound.enableSFX", -1), 0);
    EXPECT_FLOAT_EQ(Source("bgm_main", 0)->volume(), 0.5f) << "the music follows at once";
    EXPECT_FLOAT_EQ(engine::Audio::listenerVolume(), 0.7f);

    // A restart: the store keeps its values, the front and its sources start again.
    VoKWSoundHelper::Reset();
    // Throws away the old objects, so the source checked below is a new one and its volume can
    // only have come from the store.
    engine::Engine::Reset();
    VoKWSoundHelper::PlayBGM("bgm_main");
    EXPECT_FLOAT_EQ(Source("bgm_main", 0)->volume(), 0.5f);
    EXPECT_FALSE(VoKWSoundHelper::EnableSFX());
    EXPECT_FLOAT_EQ(engine::Audio::listenerVolume(), 0.7f);
}

TEST_F(KWSoundTest, EffectsUseOneSourcePerCopySoundingAtOnce) {
    VoKWSoundHelper::Play("tile_select");
    VoKWSoundHelper::Play("tile_select");
    // A source is named after its clip and its index. The second play found the first source still
    // sounding and made another.
    EXPECT_EQ(SourceNames(), (std::vector<std::string>{"tile_select_0", "tile_select_1"}));
    EXPECT_TRUE(Source("tile_select", 0)->isPlaying());
    EXPECT_TRUE(Source("tile_select", 1)->isPlaying());
    EXPECT_FALSE(Source("tile_select", 0)->loop());
    EXPECT_FLOAT_EQ(Source("tile_select", 0)->pitch(), 1.0f);

    // The clips last 0.1 s, so 0.2 s is enough to end both.
    engine::Engine::Advance(0.2); // both clips have ended
    EXPECT_FALSE(Source("tile_select", 0)->isPlaying());
    VoKWSoundHelper::Play("tile_select");
    // Still 2: an idle source is used before a new one is made.
    EXPECT_EQ(KWSound::Instance().FindClipInfoByName("tile_select")->sourceCount(), 2);
    EXPECT_TRUE(Source("tile_select", 0)->isPlaying()) << "the first idle source is reused";
    EXPECT_FALSE(Source("tile_select", 1)->isPlaying());
}

TEST_F(KWSoundTest, IsPlayingReadsTheVolumeAndEffectsOffPlayNothing) {
    VoKWSoundHelper::Play("tile_select");
    engine::Engine::Advance(0.2);
    // The answer depends on the source's volume and not on whether it is sounding. The clip ended
    // 0.1 s ago and still counts as playing.
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("tile_select")) << "an ended effect keeps its volume";

    VoKWSoundHelper::SetEnableSFX(false);
    VoKWSoundHelper::Play("popup_in");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("popup_in"));
    // With effects off, the play is refused before a source is made.
    EXPECT_EQ(KWSound::Instance().FindClipInfoByName("popup_in")->sourceCount(), 0);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("tile_select")) << "still answers for sources that sounded";

    VoKWSoundHelper::Play("tile_select", true);
    VoKWSoundHelper::SetEnableSFX(true);
    // The first effect has ended and the play above was refused, so this one gives Stop a sounding
    // source to silence.
    VoKWSoundHelper::Play("tile_select", true);
    VoKWSoundHelper::Stop("tile_select");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("tile_select")) << "a stop sets the playing source's volume to 0";
}

TEST_F(KWSoundTest, MusicChannels) {
    VoKWSoundHelper::SetVolumeBGM(0.6f);
    VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    // Half of the 0.1 s clip, so the position is above 0 and the restart below can be seen.
    engine::Engine::Advance(0.05);
    AudioSource* main = Source("bgm_main", 0);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->loop());
    EXPECT_GT(main->time(), 0.0f);

    // The same clip again starts from the beginning, on the same source.
    VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    EXPECT_FLOAT_EQ(main->time(), 0.0f);
    EXPECT_EQ(KWSound::Instance().FindClipInfoByName("bgm_main")->sourceCount(), 1);

    // A channel holds one clip. The new one stops the old and takes its volume to 0, which is what
    // makes IsPlaying answer false for it, and then starts at the music volume of 0.6.
    VoKWSoundHelper::PlayBGM("bgm_play", 0, true);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_FLOAT_EQ(main->volume(), 0.0f);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_main"));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    EXPECT_FLOAT_EQ(Source("bgm_play", 0)->volume(), 0.6f);

    // An unknown clip leaves the channel's music playing.
    VoKWSoundHelper::PlayBGM("bgm_unknown", 0, true);
    EXPECT_TRUE(KWSound::Instance().IsPlayingBGM(0));
    EXPECT_EQ(KWSound::Instance().clipsForBGM[0]->name(), "bgm_play");

    // Music off stops every channel at once; on again leaves silence.
    VoKWSoundHelper::PlayBGM("bgm_main", 2, true);
    // Playing on channel 2 grows the list to three entries and leaves the unused channel 1 null.
    ASSERT_EQ(KWSound::Instance().clipsForBGM.size(), 3u);
    EXPECT_EQ(KWSound::Instance().clipsForBGM[1], nullptr);
    VoKWSoundHelper::SetEnableBGM(false);
    EXPECT_FALSE(KWSound::Instance().IsPlayingBGM(0));
    EXPECT_FALSE(KWSound::Instance().IsPlayingBGM(2));
    // Refused while music is off and not remembered, so switching it on again below does not start
    // it.
    VoKWSoundHelper::PlayBGM("bgm_main");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_main")) << "no music while it is off";
    VoKWSoundHelper::SetEnableBGM(true);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_main"));
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_play"));
}

TEST_F(KWSoundTest, AChannelLimitRefusesThePlayBeyondIt) {
    for (bool warn : {true, false}) {
        SCOPED_TRACE(warn ? "warnOnSkip on" : "warnOnSkip off");
        VoKWSoundHelper::Reset();
        engine::Engine::Reset();
        // Must follow the reset and come before the next call to the front, which reads the new
        // setting.
        WriteSettings(warn);
        // Drops the lines of the first pass, so that the warning count starts from zero in both.
        lines.clear();
        VoKWSoundHelper::SetMaxChannelForClip("tile_select", 2);
        EXPECT_EQ(KWSound::Instance().FindClipInfoByName("tile_select")->sourceCount(), 2) << "made at once";
        // No time passes between the plays, so the first two keep both sources busy and the third
        // finds none free. It is refused in both passes; the setting decides only whether that is
        // logged.
        for (int i = 0; i < 3; ++i) {
            VoKWSoundHelper::Play("tile_select");
        }
        EXPECT_EQ(KWSound::Instance().FindClipInfoByName("tile_select")->sourceCount(), 2);
        EXPECT_EQ(Count(LogLevel::Warning), warn ? 1 : 0);
        if (warn) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().second,
                      "KWSoundHelper : ChannelCount(2) for clip[tile_select] exceeded. skipping..");
        }
    }
}

// Calls on clips, channels and sources that do not exist answer neutrally.
TEST_F(KWSoundTest, MissingClipsAndChannelsDoNothing) {
    KWSound& sound = KWSound::Instance();
    // The test works on KWSound directly instead of through the helper, so it starts it by hand.
    sound.Initialize();
    EXPECT_FLOAT_EQ(sound.VolumeOfBGM(), 0.0f) << "channel 0 never held a clip";
    sound.SetVolumeOfBGM(0.4f);
    // Channel 5 was never used, and stopping it must not create it: the list is still empty below.
    sound.StopBGM(5, true, 0.5f);
    sound.PlayBGM("bgm_main", 0.5f, -1, true, true);
    EXPECT_FALSE(sound.IsPlayingBGM(-1));
    EXPECT_TRUE(sound.clipsForBGM.empty()) << "a negative channel does nothing";
    sound.Play("no_such_clip", 1.0f, false, 1.0f);
    sound.SetPitch("no_such_clip", 2.0f, false);
    EXPECT_FALSE(sound.IsPlaying("no_such_clip"));
    EXPECT_EQ(sound.FindClipInfoByName("no_such_clip"), nullptr);
    EXPECT_EQ(sound.FindClipInfoByName("tile_select")->GetPlayer(-1), nullptr);

    sound.PlayBGM("bgm_main", 0.5f, 0, true, true);
    // Once a real clip plays on channel 0, the same calls that did nothing above read and change
    // its volume.
    EXPECT_FLOAT_EQ(sound.VolumeOfBGM(), 0.5f);
    sound.SetVolumeOfBGM(0.4f);
    EXPECT_FLOAT_EQ(sound.VolumeOfBGM(), 0.4f);
    // The failed calls left no source behind; the only one belongs to the music just started.
    EXPECT_TRUE(SourceNames() == std::vector<std::string>{"bgm_main_0"});
}

TEST_F(KWSoundTest, WithoutTheAssetNoClipIsFound) {
    // SetUp has written the asset but nothing has read it yet, so the front starts without one.
    std::filesystem::remove(assets / "KWSoundSettings.json");
    VoKWSoundHelper::Play("tile_select");
    VoKWSoundHelper::PlayBGM("bgm_main");
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("tile_select"));
    EXPECT_TRUE(KWSound::Instance().clipDic.empty());
    // No clip was found, so no source was needed and the parent object was never made.
    EXPECT_EQ(KWSound::SoundParent(), nullptr);
    // One warning in all, although three calls went through the front.
    EXPECT_EQ(Count(LogLevel::Warning), 1);
}

// Every clip the game plays is in the shipped settings and loads from the build's assets.
TEST_F(KWSoundTest, TheShippedSettingsHoldEveryClipOfTheGame) {
    // Replaces the temporary folder chosen in SetUp, and has to come before Initialize reads the
    // settings.
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    KWSound& sound = KWSound::Instance();
    sound.Initialize();
    const char* clips[] = {
        "bgm_main",       "bgm_play",    "babybird_get", "box_open",    "button_buy",    "button_common",
        "button_start",   "combo_max",   "daily_get",    "daily_spin",  "goal_complete", "goldtile_match",
        "item_bomb",      "item_hint",   "item_shuffle", "item_timer",  "popup_clear",   "popup_continue",
        "popup_daily",    "popup_fail",  "popup_gift",   "popup_in",    "popup_out",     "popup_ribbonclear",
        "popup_tutorial", "reward_get",  "reward_move",  "slide",       "star_progress", "tile_bump",
        "tile_cannot",    "tile_combo1", "tile_fall",    "tile_remain", "tile_select",   "time_alert",
        "tobbin_pop",     "tobbin_wear", "clear_star1",  "clear_star2", "clear_star3",
    };
    for (const char* clip : clips) {
        EXPECT_NE(sound.FindClipInfoByName(clip), nullptr) << clip;
    }
    // Each name was found, so equal sizes mean the settings hold no clip outside this list.
    EXPECT_EQ(sound.clipDic.size(), std::size(clips));
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

} // namespace
