// The curtain's pieces around its holes: together they cover exactly the area outside the holes, each point once.
#include "board_view/TutorialCurtain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;

int Covering(const std::vector<Rect>& rects, engine::Vector2 p) {
    int count = 0;
    for (const Rect& r : rects) {
        count += r.Contains(p) ? 1 : 0;
    }
    return count;
}

struct PiecesCase {
    const char* name;
    std::vector<Rect> holes;
    std::size_t pieces; // the fewest rectangles for the shape
};

class TutorialCurtainPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(TutorialCurtainPiecesTest, CoverTheAreaOutsideTheHolesOnce) {
    const Rect area{-5.0f, -8.0f, 10.0f, 16.0f};
    const std::vector<Rect> pieces = TutorialCurtain::Pieces(area, GetParam().holes);
    EXPECT_EQ(pieces.size(), GetParam().pieces);
    // Sampled on a grid finer than any edge of the cases, between the edges.
    for (float x = -4.95f; x < 5.0f; x += 0.1f) {
        for (float y = -7.95f; y < 8.0f; y += 0.1f) {
            const engine::Vector2 p{x, y};
            const int expected = Covering(GetParam().holes, p) > 0 ? 0 : 1;
            ASSERT_EQ(Covering(pieces, p), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holes, TutorialCurtainPiecesTest,
    ::testing::Values(PiecesCase{"None", {}, 1}, PiecesCase{"OneInside", {{-1.0f, -1.0f, 2.0f, 3.0f}}, 4},
                      // Two tiles side by side in one row, as a target step shows them.
                      PiecesCase{"TwoInARow", {{-3.0f, 0.0f, 1.5f, 2.0f}, {1.5f, 0.0f, 1.5f, 2.0f}}, 5},
                      // Overlapping and shifted by half a tile: no piece may lie in either.
                      PiecesCase{"Overlapping", {{-2.0f, -2.0f, 2.0f, 2.0f}, {-1.0f, -1.0f, 2.0f, 2.0f}}, 6},
                      // Reaching past the curtain's edge: clipped, so the pieces stay inside.
                      PiecesCase{"PastTheEdge", {{4.0f, -9.0f, 3.0f, 4.0f}}, 2},
                      PiecesCase{"Everything", {{-6.0f, -9.0f, 12.0f, 18.0f}}, 0}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

} // namespace
