/*
 * Checks that an audio source keeps its own playing state and position in game time, and that it
 * tells the back end of each change as a command. The engine is advanced by hand, so no real time
 * passes. Where commands matter, a recording back end turns them into text; the last two tests
 * open real or failing devices through SDL's driver variable. Engine, Audio and Log are static, so
 * the fixture resets them around each test.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes each command as text: "start loop 0.5", "volume 0.25", "stop".
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference, so the list must outlive the back end. The fixture sees to that by
    // resetting Audio in TearDown, before its members go.
    explicit RecordingBackend(std::vector<std::string>& out) : out_(out) {}
    std::string_view Name() const override { return "recording"; }
    // The voice number, the clip and the last value are not written, so the tests say nothing
    // about them.
    void Start(int, const std::shared_ptr<const AudioClip>&, bool loop, float volume, float) override {
        out_.push_back(std::string("start ") + (loop ? "loop " : "once ") + Num(volume));
    }
    void Stop(int) override { out_.push_back("stop"); }
    void Pause(int) override { out_.push_back("pause"); }
    void Resume(int) override { out_.push_back("resume"); }
    void SetVolume(int, float volume) override { out_.push_back("volume " + Num(volume)); }

private:
    // Six decimals lose their trailing zeros, and then a bare point: 0.250000 gives "0.25", and
    // 1.000000 gives "1." and then "1".
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    }
    std::vector<std::string>& out_;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Audio::Reset();
        Log::Reset();
        Log::SetEchoToStderr(false);
        // The samples are silent; only the length matters, 100 frames at 100 a second.
        clip = AudioClip::Create("tile_select", std::vector<float>(100, 0.0f), 1, 100); // 1 s
        source = GameObject::Create("tile_select_0")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    void TearDown() override {
        Engine::Reset();
        Audio::Reset();
        Log::Reset();
    }
    // In frames of a quarter second: one frame's time is capped.
    static void Run(double seconds) {
        // The small margin keeps a rounding remainder from adding a frame. Run(0.5) makes two
        // frames, and a length that is no multiple of 0.25 is rounded up.
        for (; seconds > 1e-9; seconds -= 0.25) {
            Engine::Advance(0.25);
        }
    }
    // Called by a test when it wants to listen, so commands given earlier are not in the list.
    void Record() { Audio::SetBackend(std::make_unique<RecordingBackend>(commands)); }

    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
    std::vector<std::string> commands;
};

TEST_F(AudioSourceTest, PlaysInGameTimeAndEndsAfterItsLengthUnlessLooping) {
    struct Case {
        bool loop;
        float pitch;
        float timeScale;
        std::vector<double> steps;
        bool playing;
        // A sound that has ended reads 0, not its length.
        float time;
        bool sceneTimeHeld = false;
    };
    // The position is the sum of steps times time scale times pitch, wrapped at the 1 s length
    // when looping: at pitch 1.5, four steps give 1.5 s, which reads as 0.5.
    const Case cases[] = {
        {false, 1.0f, 1.0f, {0.25, 0.25}, true, 0.5f},
        {false, 1.0f, 1.0f, {0.25, 0.25, 0.25, 0.25}, false, 0.0f}, // exactly its length
        {false, 2.0f, 1.0f, {0.25, 0.25}, false, 0.0f},             // pitch 2 ends in half the time
        {false, 1.0f, 0.5f, {0.25, 0.25, 0.25, 0.25}, true, 0.5f},  // game time, not real time
        {true, 1.0f, 1.0f, {0.25, 0.25, 0.25, 0.25, 0.25}, true, 0.25f},
        {true, 1.5f, 1.0f, {0.25, 0.25, 0.25, 0.25}, true, 0.5f},
        {false, 1.0f, 0.5f, {0.25, 0.25}, true, 0.25f, true}, // scene time held: the sound plays on, scaled
    };
    for (const Case& c : cases) {
        // All cases share one source. Stopping it first makes Play start from the beginning
        // whatever the case before left.
        source->Stop();
        Time::SetTimeScale(c.timeScale);
        Application::SetSceneTimeHeld(c.sceneTimeHeld);
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        for (double step : c.steps) {
            Engine::Advance(step);
        }
        EXPECT_EQ(source->isPlaying(), c.playing) << c.loop << " " << c.pitch << " " << c.steps.size();
        EXPECT_NEAR(source->time(), c.time, 1e-4f) << c.loop << " " << c.pitch << " " << c.steps.size();
    }
}

TEST_F(AudioSourceTest, StopPauseAndReplayDriveTheBackEnd) {
    Record();
    source->SetLoop(true);
    source->Play();
    Engine::Advance(0.25);
    source->Pause();
    // Time goes on while the source is paused, but its position stays at 0.25.
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Play(); // resumes
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // Play means two things: it resumes a paused source and restarts one that is already playing.
    // The restart reaches the back end as a second start with no stop before it.
    source->Play(); // restarts
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Stop();
    source->Stop(); // already stopped: nothing more to tell
    EXPECT_EQ(commands, (std::vector<std::string>{"start loop 1", "pause", "resume", "start loop 1", "stop"}));

    commands.clear();
    // Without a clip Play does nothing and sends no command.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(commands.empty());
}

TEST_F(AudioSourceTest, VolumeIsSourceTimesListenerAndMuteSilences) {
    // Set before recording begins, so it shows only in the volume of the start command.
    source->SetVolume(0.5f);
    Record();
    source->Play();
    Audio::SetListenerVolume(0.5f);
    source->SetVolume(2.0f); // clamped to 1
    source->SetMute(true);
    source->SetMute(false);
    Audio::SetListenerVolume(-1.0f);
    // In order: 0.5 * 1, then 0.5 * 0.5 = 0.25, then the clamped 1 * 0.5 = 0.5, muted, unmuted,
    // and last a listener volume of -1 clamped to 0.
    EXPECT_EQ(commands, (std::vector<std::string>{"start once 0.5", "volume 0.25", "volume 0.5", "volume 0",
                                                  "volume 0.5", "volume 0"}));
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 0.0f);
    // The reset also stops sources that are playing and brings the listener volume back to 1.
    Audio::Reset();
    EXPECT_FLOAT_EQ(Audio::listenerVolume(), 1.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceStopsAndIsNoLongerAdvanced) {
    AudioSource* other = GameObject::Create("tile_select_1")->AddComponent<AudioSource>();
    other->SetClip(clip);
    Record();
    source->Play();
    other->Play();
    // The stop is sent within this call; no engine step is needed for it.
    Destroy(source->gameObject());
    EXPECT_EQ(commands, (std::vector<std::string>{"start once 1", "start once 1", "stop"}));
    Run(1.0);
    EXPECT_FALSE(other->isPlaying());
    // Only one more command than above: the remaining source reaches its end, and the destroyed
    // one adds nothing.
    EXPECT_EQ(commands.size(), 4u);
}

TEST_F(AudioSourceTest, OpenFallsBackToNullWithOneLineWhenNoDeviceOpens) {
    std::vector<std::string> lines;
    Log::Subscribe([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    // Asking for no device is not a failure, so nothing is logged.
    Audio::Open(true);
    EXPECT_EQ(Audio::Backend().Name(), "null");
    EXPECT_TRUE(lines.empty());

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver name is unknown to SDL, so opening fails. The variable is set only around the
    // call, to leave later opens alone.
    Audio::Open(false);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(Audio::Backend().Name(), "null");
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 matches only at the start of the line; the reason in the brackets is
    // left open.
    EXPECT_EQ(lines[0].rfind("No sound device (", 0), 0u) << lines[0];

    // State does not depend on the back end.
    source->Play();
    Run(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, MixerPlaysThroughTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's dummy driver accepts sound without any hardware, so the real mixer code runs on a
    // machine with no sound card.
    Audio::Open(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(Audio::Backend().Name(), "SDL2_mixer");
    source->SetLoop(true);
    source->Play();
    source->SetVolume(0.5f);
    source->Pause();
    source->Play();
    Run(1.25);
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s of a looping 1 s clip. The pause and resume before it took no game time.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Stop();
    Audio::Reset();
    EXPECT_EQ(Audio::Backend().Name(), "null");
}

} // namespace
