// The board check as the binary runs it: its report line comes once the board is at rest, so the score it prints is
// the one the board's score text ends with.
#include <cstdio>
#include <string>

#include "app/BoardCheckScene.h"
#include "board_view/VoUIController.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "tests/app/AppFixture.h"

namespace {

// A level played by the check to its end (more pairs asked than it has): the score in the report line.
struct Played {
    std::string report;
    std::string shownScore;
};

Played PlayToTheEnd(int pack, int level) {
    testing::internal::CaptureStdout();
    BoardCheckScene::Build(pack, level, 1000);
    Played played;
    for (int frame = 0; frame < 6000 && played.report.empty(); ++frame) {
        engine::Engine::Step(1);
        if (frame % 30 == 0) {
            const std::string out = testing::internal::GetCapturedStdout();
            played.report += out;
            if (played.report.empty())
                testing::internal::CaptureStdout();
        }
    }
    if (played.report.empty())
        played.report = testing::internal::GetCapturedStdout();
    for (BoardCheckScene* check : engine::FindObjectsOfType<BoardCheckScene>())
        if (VoUIController* board = check->board.Get(); board != nullptr && board->scoreText)
            played.shownScore = board->scoreText->text();
    return played;
}

struct Level {
    int pack;
    int level;
};

class BoardCheckTest : public AppFixture, public testing::WithParamInterface<Level> {};

TEST_P(BoardCheckTest, TheReportedScoreIsTheBoardsFinalScore) {
    const Played played = PlayToTheEnd(GetParam().pack, GetParam().level);
    const std::string marker = ", score ";
    const std::size_t at = played.report.find(marker);
    ASSERT_NE(at, std::string::npos) << played.report;
    EXPECT_NE(played.report.find("stopped: the level ended"), std::string::npos) << played.report;
    const std::size_t end = played.report.find_first_of(",.", at + marker.size() + 1);
    const std::string reported = played.report.substr(at + marker.size(), end - at - marker.size());
    // The line gives the plain number, the board its grouped form.
    EXPECT_EQ(engine::TextFormat::Format("{0:n0}", std::stoi(reported)), played.shownScore) << played.report;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardCheckTest, testing::Values(Level{1, 0}, Level{3, 2}, Level{6, 0}),
                         [](const testing::TestParamInfo<Level>& info) {
                             return "pack" + std::to_string(info.param.pack) + "_level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
