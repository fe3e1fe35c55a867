// The frame-rate cap: the target rate and its log line on the first frame, the measurement over real time, and the
// label in the top-left corner in debug builds; then the first scene of the real start-up carrying it.
#include "devtools/ShowFPS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "tests/app/AppFixture.h"

namespace {

class ShowFPSTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::CanvasSystem::Reset();
        engine::Font::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
        AppConfig::Reset();
        ZendaDebuger::Debuger::Reset();
    }
    static ShowFPS* Place() { return engine::GameObject::Create("AppMain")->AddComponent<ShowFPS>(); }
    static int GuiItems() {
        int n = 0;
        for (const engine::CameraDraw& camera : engine::Graphics::lastDrawList().cameras)
            n += camera.cameraName == "GUI" ? static_cast<int>(camera.items.size()) : 0;
        return n;
    }

    std::vector<std::string> lines;
};

TEST_F(ShowFPSTest, EveryBuildIsCappedAtThirtyAndOnlyADebugBuildOutsideVideoModeShowsTheLabel) {
    struct Case {
        const char* name;
        bool debug;
        bool videoMode;
        bool label;
    };
    const Case cases[] = {
        {"release", false, false, false},
        {"debug", true, false, true},
        {"debug, video mode", true, true, false},
    };
    for (const Case& c : cases) {
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        lines.clear();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        AppConfig::SetIsDebug(c.debug);
        AppConfig::SetIsVideoMode(c.videoMode);
        engine::Time::SetTargetFrameRate(60);
        ShowFPS* fps = Place();
        engine::Engine::Step(2);
        EXPECT_EQ(engine::Time::targetFrameRate(), 30) << c.name;
        EXPECT_EQ(lines, std::vector<std::string>{"TavenorTog：限制帧率是:FPS:30"}) << c.name;
        EXPECT_EQ(fps->f_ShowFPS, c.label) << c.name;
        EXPECT_EQ(GuiItems(), c.label ? 1 : 0) << c.name;
    }
}

TEST_F(ShowFPSTest, TheLabelShowsTheRateOfEachHalfSecondOfRealTimeAtItsCornerOfTheScreen) {
    AppConfig::SetIsDebug(true);
    ShowFPS* fps = Place();
    engine::Engine::Step(1); // the first frame: the window opens, one frame counted
    EXPECT_EQ(fps->LabelText(), "FPS:0.00");
    const engine::DrawList& list = engine::Graphics::lastDrawList();
    ASSERT_FALSE(list.cameras.empty());
    const engine::CameraDraw& gui = list.cameras.back();
    EXPECT_EQ(gui.cameraName, "GUI");
    EXPECT_EQ(list.ObjectNames(), std::vector<std::string>{"GUI"});
    // Top-left screen points (25, 10): the text starts 25 in and its top sits just below 10 from the screen's top.
    const engine::Rect r = gui.items[0].ScreenRect();
    EXPECT_NEAR(r.xMin(), 25.0f, 3.0f);
    EXPECT_LE(r.yMax(), 1270.0f);
    EXPECT_GT(r.yMax(), 1250.0f);
    EXPECT_EQ(gui.items[0].color, engine::Color::black());

    // 60 frames in 0.51 s: 59 more after the first, the last one past the half second.
    for (int i = 0; i < 58; ++i)
        engine::Engine::Advance(0.008);
    EXPECT_EQ(fps->LabelText(), "FPS:0.00") << "not yet half a second";
    engine::Engine::Advance(0.046);
    EXPECT_EQ(fps->LabelText(), "FPS:117.65");
    EXPECT_EQ(fps->i_Frames, 0);

    // The next window counts from that frame on.
    for (int i = 0; i < 15; ++i)
        engine::Engine::Advance(0.04);
    EXPECT_EQ(fps->LabelText(), "FPS:25.00");
}

// The whole game's start-up: the first scene's start-up object carries the cap.
class ShowFPSStartupTest : public AppFixture {};

TEST_F(ShowFPSStartupTest, TheFirstSceneCapsTheRateAndShowsTheLabelInADebugBuild) {
    engine::Time::SetTargetFrameRate(60);
    ASSERT_TRUE(GameScenes::Start([](AppMain& appMain) {
        appMain.appGameDevModel = AppGameDevModel::DEBUG;
        appMain.enableShowLog = true;
    }));
    Frames(3);
    engine::GameObject* appMain = engine::GameObject::Find("AppMain");
    ASSERT_NE(appMain, nullptr);
    ShowFPS* fps = appMain->GetComponent<ShowFPS>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->FPS, 30);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_TRUE(Logged("TavenorTog：限制帧率是:FPS:30"));
    EXPECT_TRUE(fps->f_ShowFPS);
    EXPECT_FALSE(engine::Graphics::lastDrawList().Find("GUI").empty());
}

} // namespace
