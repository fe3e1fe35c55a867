// The board's fit against controls laid out as the play screen's are on the design view: the HUD across the top, the
// pause button under its right end, the booster row across the bottom.
#include "board_view/BoardFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;

// The design view (7.2 x 12.8) less its side margins.
const Rect kArea = Rect::MinMaxRect(-3.06f, -6.4f, 3.06f, 6.4f);
const std::vector<Rect> kControls = {
    Rect::MinMaxRect(-3.4f, 4.55f, 3.4f, 6.4f),    // HUD
    Rect::MinMaxRect(2.35f, 3.65f, 3.55f, 4.85f),  // pause button
    Rect::MinMaxRect(-3.15f, -5.5f, 3.15f, -4.0f), // booster row
};
// Centred between the booster row (-4.0) and the pause button (3.65), or the HUD (4.55).
constexpr float kClearCentre = -0.175f;
constexpr float kTallCentre = 0.275f;

TEST(BoardFitTest, TheLargestScaleClearOfEveryControl) {
    struct Case {
        const char* what;
        Rect board; // at scale 1
        std::vector<Rect> controls;
        float scale;
        engine::Vector2 centre;
        bool clear;
    };
    const Case cases[] = {
        {"a small board stops at the largest scale, between the booster row and the pause button",
         {-1.0f, -1.0f, 2.0f, 2.0f},
         kControls,
         0.85f,
         {0.0f, kClearCentre},
         true},
        {"a tall narrow board rises beside the pause button up to the HUD",
         {-1.5f, -6.0f, 3.0f, 12.0f},
         kControls,
         4.275f / 6.0f,
         {0.0f, kTallCentre},
         true},
        {"a board too wide to pass the pause button stays below it",
         {-3.5f, -5.0f, 7.0f, 10.0f},
         kControls,
         3.825f / 5.0f,
         {0.0f, kClearCentre},
         true},
        {"a huge board goes as small as it must rather than over a control",
         {-8.0f, -11.0f, 16.0f, 22.0f},
         kControls,
         3.825f / 11.0f,
         {0.0f, kClearCentre},
         true},
        {"a wide board is held by the area's width",
         {-6.0f, -1.0f, 12.0f, 2.0f},
         kControls,
         0.51f,
         {0.0f, kClearCentre},
         true},
        {"listed in another order, the controls leave a small board in the gap clear of them all",
         {-1.0f, -1.0f, 2.0f, 2.0f},
         {kControls[1], kControls[0], kControls[2]},
         0.85f,
         {0.0f, kClearCentre},
         true},
        {"no room at all: the area alone",
         {-1.0f, -1.0f, 2.0f, 2.0f},
         {Rect::MinMaxRect(-4.0f, -7.0f, 4.0f, 7.0f)},
         0.85f,
         {0.0f, 0.0f},
         false},
        {"no tiles: the largest scale", {}, kControls, 0.85f, {0.0f, kClearCentre}, true},
    };
    for (const Case& c : cases) {
        const BoardFit::Placement fit = BoardFit::Fit(c.board, kArea, c.controls, 0.85f);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f) << c.what;
        EXPECT_NEAR(fit.centre.x, c.centre.x, 1e-4f) << c.what;
        EXPECT_NEAR(fit.centre.y, c.centre.y, 1e-4f) << c.what;
        EXPECT_EQ(fit.clear, c.clear) << c.what;
        if (!c.clear || c.board.width <= 0.0f) {
            continue;
        }
        // Drawn where the fit puts it, the board lies in the area and overlaps no control (edges may touch).
        const float halfW = fit.scale * c.board.width / 2.0f;
        const float halfH = fit.scale * c.board.height / 2.0f;
        const Rect drawn = Rect::MinMaxRect(fit.centre.x - halfW + 1e-4f, fit.centre.y - halfH + 1e-4f,
                                            fit.centre.x + halfW - 1e-4f, fit.centre.y + halfH - 1e-4f);
        EXPECT_TRUE(drawn.xMin() >= kArea.xMin() && drawn.xMax() <= kArea.xMax() && drawn.yMin() >= kArea.yMin() &&
                    drawn.yMax() <= kArea.yMax())
            << c.what;
        for (const Rect& control : c.controls) {
            EXPECT_FALSE(drawn.Overlaps(control)) << c.what;
        }
    }
}

} // namespace
