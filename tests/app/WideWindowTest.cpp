// A landscape window, run as a player runs the game (the binary, headless, with a fresh data folder): the game is
// shown in a 3:4 view of the window's height in its middle, whose buttons take the taps that go through its screens
// and popups, and the picture is the whole window with black bars beside the view and the game's picture filling the
// view from edge to edge.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

namespace {

struct Window {
    int width, height;
    int viewX, viewWidth; // the view the game is shown in, across
};

const Window kWindows[] = {{1280, 720, 370, 540}, {1920, 1080, 555, 810}};

struct Road {
    const char* name;
    const char* arguments;
    const char* line; // the check's last line
};

// The taps go through the game's input as a finger's would, so each passes only when its button lies in the view,
// uncovered; a tap after a popup's close passes only when the popup has gone.
const Road kRoads[] = {
    {"TitleStartIntoTheFirstLesson", "--check-tap StartBtn --check-tap pauseButton --frames 900",
     "check: tap pauseButton ok"},
    {"SettingsOverTheTitle", "--check-popup SettingPopup --check-tap panel/btnClose --frames 600",
     "check: tap panel/btnClose ok"},
    {"DailyHelpClosedByItsOk", "--check-scene DailyScene --check-tap panel/btnOK --check-tap startBtn --frames 900",
     "check: tap startBtn ok"},
    {"LevelSelectReadyPopup", "--check-levels 0 0 --frames 240", "check: levels 0 0 ok"},
    {"LevelPauseButton", "--check-scene PlayScene 1 5 --check-tap pauseButton --frames 900",
     "check: tap pauseButton ok"},
};

struct Case {
    Window window;
    Road road;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.road.name << " at " << c.window.width << "x" << c.window.height;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Window& window : kWindows)
        for (const Road& road : kRoads)
            cases.push_back({window, road});
    return cases;
}

struct GameRun {
    int status = -1;
    std::string out;
};

GameRun RunGame(const std::string& arguments) {
    GameRun run;
    const std::string command = "'" + std::string(BT_GAME_BINARY) + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int waited = ::pclose(pipe);
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return run;
}

class WideWindowTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { std::filesystem::create_directories(folder / "data"); }

    TempDir folder{"bt-wide"};
};

TEST_P(WideWindowTest, TheViewIsCentredBetweenBlackBarsAndItsButtonsTakeTheirTaps) {
    const Window& w = GetParam().window;
    const std::filesystem::path shot = folder / "shot.png";
    const GameRun run =
        RunGame("--headless --data-dir '" + (folder / "data").string() + "' --screen " + std::to_string(w.width) + "x" +
                std::to_string(w.height) + " --screenshot '" + shot.string() + "' " + GetParam().road.arguments);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(GetParam().road.line), std::string::npos) << run.out;

    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    const std::shared_ptr<engine::Texture> picture = engine::Texture::FromPngBytes(bytes.data(), bytes.size(), &error);
    ASSERT_NE(picture, nullptr) << error;
    ASSERT_EQ(picture->width(), w.width);
    ASSERT_EQ(picture->height(), w.height);
    const auto black = [&](int x, int y) {
        const engine::Color32 p = picture->GetPixel(x, y);
        return p.r == 0 && p.g == 0 && p.b == 0;
    };
    int litOnBars = 0;
    std::vector<int> darkColumns;
    for (int x = 0; x < w.width; ++x) {
        const bool bar = x < w.viewX || x >= w.viewX + w.viewWidth;
        int lit = 0;
        for (int y = 0; y < w.height; ++y)
            lit += black(x, y) ? 0 : 1;
        if (bar)
            litOnBars += lit;
        else if (lit == 0)
            darkColumns.push_back(x);
    }
    EXPECT_EQ(litOnBars, 0) << "pixels drawn on the bars";
    EXPECT_TRUE(darkColumns.empty()) << darkColumns.size() << " columns of the view are black, the first "
                                     << (darkColumns.empty() ? -1 : darkColumns.front());
}

// The check's pixels are the window's, as in its screenshot: the window's middle lies on the popup's panel, a bar
// pixel on nothing.
TEST(WideWindowHitTest, TheHitChecksPixelsAreTheWindowsAndTheBarsReachNothing) {
    const TempDir data("bt-wide-hit");
    const GameRun run =
        RunGame("--headless --data-dir '" + data.Str() +
                "' --screen 1280x720 --check-popup SettingPopup --check-hit 640 300 --check-hit 100 300");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("check: hit 640 300 -> PopupWnd/SettingPopup/"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("check: hit 100 300 -> nothing, drawn: nothing"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Windows, WideWindowTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.road.name) + "_" + std::to_string(info.param.window.width) +
                                    "x" + std::to_string(info.param.window.height);
                         });

} // namespace
