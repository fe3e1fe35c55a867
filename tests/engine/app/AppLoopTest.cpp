/*
 * Runs whole headless sessions through AppLoop::Run and checks the exit code, the order of
 * life-cycle hooks and the state left behind. Each test parses a command line into options,
 * supplies a Setup whose buildScene creates the objects, and reads what they recorded once Run has
 * returned. Run calls buildScene itself, so objects and pointers from it exist only from that
 * moment on. The engine's screen, graphics, input, log and paths are static and shared by the
 * tests, which is why the fixture resets them.
 */
#include "engine/app/AppLoop.h"

#include "AppTestSupport.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class AppLoopTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test from inheriting a screen size or objects from an
    // earlier one, and from leaving its own to the next.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Engine::Reset();
        engine::Graphics::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::StoragePaths::Reset();
        engine::UrlOpener::Reset();
        engine::Log::Reset();
        // This comes after Log::Reset so that resetting the log cannot undo it.
        engine::Log::SetEchoToStderr(false);
    }

    // The lambda keeps the two raw pointers and uses them during Run, and the recorder writes to
    // the log until it is destroyed. Both targets must therefore outlive the run; the tests use
    // locals declared before the call.
    engine::AppLoop::Setup SetupRecording(Log* log, int* framesDrawn) {
        engine::AppLoop::Setup setup;
        setup.buildScene = [log, framesDrawn] {
            engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
            auto* recorder = engine::GameObject::Create("recorder")->AddComponent<app_test::LifeRecorder>();
            recorder->log = log;
            *framesDrawn = engine::Graphics::framesRendered();
        };
        return setup;
    }
};

TEST_F(AppLoopTest, HeadlessRunStepsTheFramesThenQuitsAndDestroysTheScene) {
    std::string error;
    auto options = engine::AppOptions::Parse(
        {"--headless", "--frames", "3", "--screen", "540x1170", "--safe-area", "60,30", "--data-dir", "/tmp/bt-app"},
        &error);
    ASSERT_TRUE(options) << error;
    Log log;
    // The start value of -1 is no possible frame count, so it tells a scene that was never built
    // from one built at frame 0.
    int framesBefore = -1;
    EXPECT_EQ(engine::AppLoop::Run(*options, SetupRecording(&log, &framesBefore)), 0);

    // One update for each of the 3 frames, then quit before destroy. Running out of frames brings
    // no pause, unlike a quit signal.
    EXPECT_EQ(log, (Log{"update", "update", "update", "quit", "destroy"}));
    EXPECT_EQ(framesBefore, 0) << "the scene is built before the first frame";
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 1170);
    // The insets are given as top 60 and bottom 30, while the rectangle counts y from the bottom:
    // it starts at 30 and is 1170 - 60 - 30 = 1080 high.
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 30, 540, 1080));
    // Although --data-dir was given, Run leaves the root at its default; applying the option is up
    // to the caller.
    EXPECT_EQ(engine::StoragePaths::DataRoot(), engine::StoragePaths::DefaultDataRoot(std::getenv("XDG_DATA_HOME"),
                                                                                    std::getenv("HOME")))
        << "the data folder is the game's to open, before the run";
    EXPECT_EQ(engine::UrlOpener::mode(), engine::UrlOpener::Mode::Record);
    EXPECT_STREQ(engine::Graphics::backend().name(), "null") << "the run closes its back end";
}

// A signal only marks the quit; the next frame does not run, and the run ends as a window close does.
class QuitOnUpdate : public engine::Behaviour {
public:
    // The test sets this after AddComponent and before the first frame, so the default serves only
    // as a fallback.
    int signal = SIGTERM;

protected:
    // std::raise returns after the handler has run, so the quit is marked within this very update.
    // The loop's handlers must be in place by then, or the signal's default action would end the
    // whole test process.
    void Update() override { std::raise(signal); }
};

TEST_F(AppLoopTest, QuitSignalsEndTheRunWithThePauseThenTheQuitHooks) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::string error;
        // The 50 frames are far more than needed: a loop that ignored the signal would log many
        // updates instead of one.
        auto options = engine::AppOptions::Parse({"--headless", "--frames", "50"}, &error);
        ASSERT_TRUE(options) << error;
        Log log;
        int framesBefore = -1;
        engine::AppLoop::Setup setup = SetupRecording(&log, &framesBefore);
        // The recording setup's builder is copied first, because the next statement replaces
        // setup.buildScene with a lambda that calls it.
        const auto build = setup.buildScene;
        setup.buildScene = [build, signal] {
            build();
            engine::GameObject::Create("signaller")->AddComponent<QuitOnUpdate>()->signal = signal;
        };
        EXPECT_EQ(engine::AppLoop::Run(*options, setup), 0) << signal;
        EXPECT_EQ(log, (Log{"update", "pause", "quit", "destroy"})) << signal;
        // SetUp runs once for the whole test, so the engine has to be reset by hand between
        // signals.
        Reset();
    }
    // Outside a run the handlers are gone again: the default action would end this test, so only check that the
    // disposition was given back.
    struct sigaction now {};
    // With a null new action, sigaction just reports the current disposition and changes nothing.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(AppLoopTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    std::string error;
    auto options =
        engine::AppOptions::Parse({"--headless", "--frames", "1", "--screenshot", "/nonexistent-dir/x.png"}, &error);
    ASSERT_TRUE(options) << error;
    Log log;
    int framesBefore = -1;
    // The capture has to surround Run, since the message is written to stderr during the call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::AppLoop::Run(*options, SetupRecording(&log, &framesBefore)), 1);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("bramble-tide: cannot write the screenshot /nonexistent-dir/x.png"), std::string::npos)
        << stderrText;
    // The failed write changes the exit code to 1 but not the ending: the scene still gets quit
    // and then destroy.
    EXPECT_EQ(log, (Log{"update", "quit", "destroy"}));
}

// The camera's clear colour turns from red to blue on its third frame.
class ClearTurnsBlue : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void Update() override {
        // The count is raised first, so the change lands in the third update and happens once. The
        // camera must sit on the same object as this component.
        if (++frames == 3)
            GetComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    }
};

// The game may have a run's screenshot written on a frame of its choosing; the end of the run then keeps it.
TEST_F(AppLoopTest, AScreenshotTheGameAsksForIsTheFrameItAskedOnAndIsNotOverwritten) {
    const TempDir folder("bt-apploop-shot");
    const std::string file = (folder / "shot.png").string();
    std::string error;
    auto options = engine::AppOptions::Parse({"--headless", "--frames", "6", "--screen", "8x8", "--screenshot", file},
                                             &error);
    ASSERT_TRUE(options) << error;
    engine::AppLoop::Setup setup;
    // The pointer is filled in by buildScene and refers to an object of the running scene. It is
    // read by screenshotNow during the run and not after Run has returned.
    ClearTurnsBlue* turner = nullptr;
    int asked = 0;
    setup.buildScene = [&turner] {
        auto* camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        turner = camera->gameObject()->AddComponent<ClearTurnsBlue>();
    };
    // Asked after each frame: yes after the second, still red; asked again later, it is not written twice.
    setup.screenshotNow = [&turner, &asked] {
        ++asked;
        // The null test covers a question asked before the scene is built. After frame 1 the count
        // is 1 and the answer no; after frame 2 it is yes, one frame before the colour changes.
        return turner != nullptr && turner->frames >= 2;
    };
    EXPECT_EQ(engine::AppLoop::Run(*options, setup), 0);
    EXPECT_EQ(asked, 2) << "once written, the loop stops asking";

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto shot = engine::Texture::FromPngBytes(bytes.data(), bytes.size(), &error);
    ASSERT_NE(shot, nullptr) << error;
    // The scene has nothing but a camera, so the clear colour fills the 8x8 picture and a pixel in
    // the middle stands for all of it.
    const engine::Color32 pixel = shot->GetPixel(4, 4);
    EXPECT_EQ(pixel.r, 255) << "the frame asked for, not the last one (blue)";
    EXPECT_EQ(pixel.b, 0);
}

} // namespace
