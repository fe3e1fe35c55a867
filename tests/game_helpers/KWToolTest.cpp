/*
 * Exercises the KWTool helpers: seeded random numbers, pixel and length conversion, packed
 * colours, line and outline meshes, connected-component labels and texture merging. Grids are
 * written as text rows from the top, and GridOf turns them over because y grows upwards in a
 * ByteGrid. The outline tests follow the path from blocks through a grid and a traced, rounded
 * outline to a line mesh, with the single stages also tested alone. The seed and the display
 * metrics are static, so the fixture resets the tool and the screen around each test.
 */
#include "game_helpers/KWTool.h"

#include "tests/foundation/FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/ui/CanvasScaler.h"

#include <climits>
#include <set>
#include <string>
#include <vector>

using engine::Color32;
using engine::LogLevel;
using engine::Vector3;
using KWCommon::ByteGrid;
using KWCommon::KWTool;
using KWCommon::LineOffset;

namespace {

class KWToolTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The screen is reset as well, because many expected lengths depend on its size or DPI and
        // a value left by another test would change them.
        engine::Screen::Reset();
        KWTool::Reset();
    }
    void TearDown() override {
        KWTool::Reset();
        engine::Screen::Reset();
        FoundationTest::TearDown();
    }
    // Looks for an exact match of both level and text among the captured lines, so a partial
    // message does not count.
    bool Logged(LogLevel level, const std::string& text) const {
        for (const Line& l : lines) {
            if (l.first == level && l.second == text) {
                return true;
            }
        }
        return false;
    }
};

// Rows given from the top down, as the grid is printed; '1'..'9' are cell values, anything else 0.
ByteGrid GridOf(const std::vector<std::string>& rows) {
    const int ySize = static_cast<int>(rows.size());
    // The first row sets the width, so no later row may be shorter.
    const int xSize = ySize > 0 ? static_cast<int>(rows[0].size()) : 0;
    ByteGrid grid(xSize, ySize);
    for (int r = 0; r < ySize; ++r) {
        for (int x = 0; x < xSize; ++x) {
            const char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            // Row 0 lands on the highest y. For {"10", "11"} the single cell of the first row
            // becomes (0, 1) and the second row fills (0, 0) and (1, 0).
            grid.Set(x, ySize - 1 - r, static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0));
        }
    }
    return grid;
}

// Lists the filled cells from the bottom row up and from left to right; the digit itself is
// dropped, so any value above 0 makes a block.
std::vector<Point> BlocksOf(const std::vector<std::string>& rows) {
    std::vector<Point> blocks;
    const ByteGrid grid = GridOf(rows);
    for (int y = 0; y < grid.ySize(); ++y) {
        for (int x = 0; x < grid.xSize(); ++x) {
            if (grid.Get(x, y) != 0) {
                blocks.emplace_back(x, y);
            }
        }
    }
    return blocks;
}

// Collects the distinct labels and leaves out 0, which marks empty cells. The set is ordered, so
// its last element is the highest label.
std::set<int> LabelsIn(const ByteGrid& grid) {
    std::set<int> out;
    for (int y = 0; y < grid.ySize(); ++y) {
        for (int x = 0; x < grid.xSize(); ++x) {
            if (grid.Get(x, y) != 0) {
                out.insert(grid.Get(x, y));
            }
        }
    }
    return out;
}

} // namespace

TEST_F(KWToolTest, SeededGeneratorFollowsTheKnownSequence) {
    int state = 0;
    // The state is passed by reference and advanced. From 0 it becomes 2531011, and the result is
    // taken from above the low 16 bits: 2531011 / 65536 = 38, rounded down.
    EXPECT_EQ(KWTool::MS_Rand(state), 38);
    EXPECT_EQ(state, 2531011);

    // The well-known opening of this generator from state 1.
    KWTool::SetSeed(1);
    EXPECT_TRUE(KWTool::UseSeed());
    std::vector<int> outputs;
    for (int i = 0; i < 5; ++i) {
        // A span of 32768 covers the whole 15-bit output, so the raw sequence comes through
        // unreduced.
        outputs.push_back(KWTool::Rand(0, 32768));
    }
    EXPECT_EQ(outputs, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    // The same state again gives the same draws, reduced into the range.
    KWTool::SetSeed(1);
    // The raw draws are again 41, 18467 and 6334. Their remainders are 1, 7 and 1, which gives 1,
    // then -5 + 7 = 2, then 101.
    EXPECT_EQ(KWTool::Rand(0, 10), 1);
    EXPECT_EQ(KWTool::Rand(-5, 5), -5 + 18467 % 10);
    EXPECT_EQ(KWTool::Rand(100, 103), 100 + 6334 % 3);
}

TEST_F(KWToolTest, SeededRandOnEqualReversedAndExtremeBounds) {
    KWTool::SetSeed(0);
    EXPECT_EQ(KWTool::Rand(5, 5), 5);
    EXPECT_EQ(KWTool::Seed(), 0) << "equal bounds leave the state alone";
    EXPECT_EQ(KWTool::Rand(9, 2), 9);
    EXPECT_EQ(KWTool::Seed(), 0) << "reversed bounds answer min and leave the state alone";

    // The span of the widest range does not fit an int.
    const int wide = KWTool::Rand(INT_MIN, INT_MAX);
    // The draw of 38 is below the span, so it is added to the minimum unreduced. The state
    // afterwards is the first one after 0, which confirms that the earlier calls consumed no draw.
    EXPECT_EQ(wide, INT_MIN + 38);
    EXPECT_EQ(KWTool::Seed(), 2531011);

    KWTool::Reset();
    EXPECT_FALSE(KWTool::UseSeed());
    EXPECT_EQ(KWTool::Seed(), 0);
}

TEST_F(KWToolTest, UnseededRandDrawsFromTheEngineWithTheUpperBoundExcluded) {
    std::set<int> seen;
    // With ten values, 400 draws miss a given one with a chance of 0.9 to the power of 400, so the
    // check for all ten is not at the mercy of luck.
    for (int i = 0; i < 400; ++i) {
        const int v = KWTool::Rand(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(KWTool::Seed(), 0) << "the seeded state is not touched";
}

TEST_F(KWToolTest, ExecuteForEachRandomIndexVisitsEachIndexOnceUntilTheActionStops) {
    std::vector<int> visited;
    KWTool::ExecuteForEachRandomIndex(3, 9, [&](int i) {
        visited.push_back(i);
        return true;
    });
    // Both bounds are included. The set shows that no index is missing and the count of 7 that
    // none came twice.
    EXPECT_EQ(std::set<int>(visited.begin(), visited.end()), (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(visited.size(), 7u);

    visited.clear();
    KWTool::ExecuteForEachRandomIndex(0, 99, [&](int i) {
        visited.push_back(i);
        // Returns false during the third visit; that visit still counts and no further one
        // follows.
        return visited.size() < 3;
    });
    EXPECT_EQ(visited.size(), 3u);
}

TEST_F(KWToolTest, DpiFallsBackTo160WhenTheScreenReportsNone) {
    EXPECT_FLOAT_EQ(KWTool::GetScreenDPI(), 160.0f);
    EXPECT_TRUE(Logged(LogLevel::Info, "This device is not supported. Default DPI Return."));

    auto* camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    // 160 pixels at 160 DPI are one inch, which is 25.4 millimetres. At 320 DPI the same pixels
    // cover half of that.
    EXPECT_FLOAT_EQ(KWTool::ConvertPixelToMillimeter(camera, 160.0f), 25.4f);
    engine::Screen::SetDpi(320.0f);
    // Cleared so that the later emptiness check speaks for the reported DPI alone, without the
    // message of the fallback.
    lines.clear();
    EXPECT_FLOAT_EQ(KWTool::GetScreenDPI(), 320.0f);
    EXPECT_FLOAT_EQ(KWTool::ConvertPixelToMillimeter(camera, 160.0f), 12.7f);
    EXPECT_TRUE(lines.empty());

    // One millimetre at 320 DPI is 320 / 25.4 pixels of 0.01 world units (6.4 half height over 1280 pixels).
    EXPECT_NEAR(KWTool::ConvertMillimeterToWorldLength(camera, 2.0f), 2.0f * 320.0f / 25.4f * 0.01f, 1e-5f);

    // Without a camera the three conversions answer -1, a value that no real length can have.
    for (float v : {KWTool::ConvertPixelToMillimeter(nullptr, 1.0f), KWTool::ConvertPixelToWorldLength(nullptr, 1.0f),
                    KWTool::ConvertMillimeterToWorldLength(nullptr, 1.0f)}) {
        EXPECT_FLOAT_EQ(v, -1.0f);
    }
}

TEST_F(KWToolTest, DisplayMetricsAreTakenFromTheScreenOnceAndKept) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(440.0f);
    // The first request takes the snapshot, so the screen has to be set up before it.
    const KWCommon::DisplayMetrics& metrics = KWTool::DisplayMetrics();
    EXPECT_EQ(metrics.widthPixels, 1080);
    EXPECT_EQ(metrics.heightPixels, 1920);
    EXPECT_FLOAT_EQ(metrics.ydpi, 440.0f);
    EXPECT_FLOAT_EQ(metrics.xdpi, 440.0f);
    engine::Screen::SetSize(720, 1280);
    EXPECT_EQ(KWTool::DisplayMetrics().widthPixels, 1080);
    // This one reads the screen at the time of the call and so sees the new size, unlike the kept
    // metrics.
    EXPECT_EQ(KWTool::GetScreenPixelSize(), engine::Vector2(720.0f, 1280.0f));
}

TEST_F(KWToolTest, PixelToWorldLengthThroughTheCameraKinds) {
    struct Case {
        const char* what;
        int screenHeight;
        bool toolkit;
        float orthographicSize;
        float worldPer100Pixels;
    };
    // A plain camera shows twice its orthographic size over the screen height: 2 * 6.4 / 1280 *
    // 100 = 1 unit per 100 pixels. In the toolkit cases the camera's own size of 1 would give
    // about 0.16, so the expected 1 and 0.5 show that the toolkit camera decides the scale.
    const Case cases[] = {
        {"plain camera at design size", 1280, false, 6.4f, 1.0f},
        {"plain camera, half the view", 1280, false, 3.2f, 0.5f},
        {"plain camera, twice the pixels", 2560, false, 6.4f, 0.5f},
        {"toolkit camera at design size", 1280, true, 1.0f, 1.0f},
        {"toolkit camera fits the native height on a taller screen", 2560, true, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the objects of the case before, so that a single camera exists when the
        // conversion runs.
        engine::Engine::Reset();
        engine::Screen::SetSize(c.screenHeight * 9 / 16, c.screenHeight);
        auto* object = engine::GameObject::Create("cam");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(c.orthographicSize);
        if (c.toolkit) {
            object->AddComponent<engine::ToolkitCamera>();
        }
        EXPECT_NEAR(KWTool::ConvertPixelToWorldLength(camera, 100.0f), c.worldPer100Pixels, 1e-5f);
    }
}

TEST_F(KWToolTest, CanvasPixelRateFollowsTheLongSide) {
    struct Case {
        int width, height;
        float rate;
    };
    // The rate is the long side of the screen over the long side of the reference, as in 1920 /
    // 1280 = 1.5 and 2560 / 1280 = 2. The square screen is not wider than high and therefore uses
    // the portrait reference.
    const Case cases[] = {{720, 1280, 1.0f}, {1080, 1920, 1.5f}, {1000, 1000, 1000.0f / 1280.0f}, {2560, 1440, 2.0f}};
    auto* scaler = engine::GameObject::Create("canvas")->AddComponent<engine::CanvasScaler>();
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        scaler->SetReferenceResolution(c.width > c.height ? engine::Vector2(1280.0f, 720.0f)
                                                          : engine::Vector2(720.0f, 1280.0f));
        EXPECT_FLOAT_EQ(KWTool::GetRateZGUICanvasPixel(*scaler), c.rate) << c.width << " x " << c.height;
    }
}

TEST_F(KWToolTest, ColoursPackAsAlphaRedGreenBlue) {
    const Color32 c = KWTool::UIntToColor(0x80FF0000u);
    // The constructor takes red, green, blue, alpha, but the packed number has alpha in its top
    // byte: 0x80 becomes the last argument, 128.
    EXPECT_EQ(c, Color32(255, 0, 0, 128));
    EXPECT_EQ(KWTool::ColorToUInt(c), 0x80FF0000u);
    EXPECT_EQ(KWTool::ColorToUInt(Color32(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    EXPECT_EQ(KWTool::UIntToColor(0x78123456u), Color32(0x12, 0x34, 0x56, 0x78));
}

TEST_F(KWToolTest, LineMeshOfTwoPointsByOffset) {
    struct Case {
        LineOffset offset;
        bool flipY;
        float lowY, highY; // the y of a point's first and second vertex
        float firstV;
    };
    // With a width of 1, Centered spreads half to both sides of the path, Outer puts the whole
    // width on the side of the normal and Inner on the other side. Flipping swaps v between the
    // two edges.
    const Case cases[] = {
        {LineOffset::Centered, false, -0.5f, 0.5f, 0.0f},
        {LineOffset::Outer, false, 0.0f, 1.0f, 0.0f},
        {LineOffset::Inner, true, -1.0f, 0.0f, 1.0f},
    };
    // 2.6 long: u runs to round(2.6) x uvScale = 3 x 2.
    const std::vector<Vector3> path{{0.0f, 0.0f, 0.0f}, {2.6f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.offset));
        auto mesh = KWTool::CreateLineMesh(path, 1.0f, 2.0f, c.flipY, false, c.offset);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->positions.size(), 4u);
        // Each path point yields two vertices, so 0 and 1 belong to the start and 2 and 3 to the
        // end.
        EXPECT_EQ(mesh->triangles, (std::vector<std::uint32_t>{0, 3, 2, 0, 1, 3}));
        const std::vector<engine::MeshVec3> positions{
            {0.0f, c.lowY, 0.0f}, {0.0f, c.highY, 0.0f}, {2.6f, c.lowY, 0.0f}, {2.6f, c.highY, 0.0f}};
        EXPECT_EQ(mesh->positions, positions);
        const float secondV = 1.0f - c.firstV;
        const std::vector<engine::MeshVec2> uvs{{0.0f, c.firstV}, {0.0f, secondV}, {6.0f, c.firstV}, {6.0f, secondV}};
        EXPECT_EQ(mesh->uvs, uvs);
        EXPECT_FLOAT_EQ(mesh->bounds.size.x, 2.6f);
        EXPECT_FLOAT_EQ(mesh->bounds.size.y, 1.0f);
    }
}

TEST_F(KWToolTest, LineMeshJointsPathsWithoutLengthAndRepeatedPoints) {
    // A right-angle joint: the inner point moves along the bisector of the two normals.
    auto corner =
        KWTool::CreateLineMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1.0f, 1.0f, false, false, LineOffset::Outer);
    ASSERT_NE(corner, nullptr);
    const float h = 0.70710677f;
    // The normals of the two segments are (0, 1) and (-1, 0), so the bisector is (-h, h). The
    // joint vertex moves by the plain width along it and ends at (1 - h, h); the line is not
    // lengthened at the corner.
    EXPECT_NEAR(corner->positions[3].x, 1.0f - h, 1e-6f);
    EXPECT_NEAR(corner->positions[3].y, h, 1e-6f);
    EXPECT_NEAR(corner->positions[5].x, 0.0f, 1e-6f) << "the end point takes the last segment's own normal";
    EXPECT_NEAR(corner->positions[5].y, 1.0f, 1e-6f);

    // A repeated point inside the path keeps the normal before it instead of collapsing.
    auto repeated = KWTool::CreateLineMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.0f, 1.0f, false, false,
                                           LineOffset::Centered);
    ASSERT_NE(repeated, nullptr);
    // Vertices 4 and 5 belong to the repeated point, whose segment has no direction of its own.
    EXPECT_EQ(repeated->positions[4], (engine::MeshVec3{1.0f, -0.5f, 0.0f}));
    EXPECT_EQ(repeated->positions[5], (engine::MeshVec3{1.0f, 0.5f, 0.0f}));

    EXPECT_EQ(KWTool::CreateLineMesh({{1, 1, 0}, {1, 1, 0}}, 1.0f, 1.0f, false, false, LineOffset::Centered), nullptr);
    EXPECT_EQ(KWTool::CreateLineMesh({{1, 1, 0}}, 1.0f, 1.0f, false, false, LineOffset::Centered), nullptr);
    // The two paths without length return null and log one message each; whether it is a warning
    // or an error is left open here.
    EXPECT_EQ(Count(LogLevel::Warning) + Count(LogLevel::Error), 2);
}

TEST_F(KWToolTest, MakeRoundReplacesSquareCornersOnly) {
    const std::vector<Vector3> square{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}};
    const std::vector<Vector3> round = KWTool::MakeRound(square, 0.5f);
    // Five points, with the start repeated at the end, are corners throughout and become three
    // each.
    ASSERT_EQ(round.size(), 15u);
    // The corner at (0, 2): from the previous point (0, 0) to the next (2, 2).
    EXPECT_EQ(round[3], Vector3(0.0f, 1.5f, 0.0f));
    // The arc is approximated by one middle point, 0.3 of the radius away from both sides. That is
    // 0.15 here, close to the 0.146 of a true quarter circle.
    EXPECT_EQ(round[4], Vector3(0.15f, 1.85f, 0.0f));
    EXPECT_EQ(round[5], Vector3(0.5f, 2.0f, 0.0f));

    const std::vector<Vector3> straight{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}};
    const std::vector<Vector3> kept = KWTool::MakeRound(straight, 0.5f);
    // Equal indices also show that the start point was not tripled, since extra points before it
    // would shift these.
    EXPECT_EQ(kept[1], straight[1]);
    EXPECT_EQ(kept[2], straight[2]);
    EXPECT_TRUE(KWTool::MakeRound({}, 1.0f).empty());

    auto rect = KWTool::CreateBoundMeshFromRect(engine::Rect(0, 0, 2, 2), 0.2f, 0.0f, 1.0f, LineOffset::Inner);
    ASSERT_NE(rect, nullptr) << "a radius of 0 repeats each corner three times, which the line mesh rides over";
    // Five corners times three points times two vertices.
    EXPECT_EQ(rect->positions.size(), 30u);
    for (const engine::MeshVec3& p : rect->positions) {
        // The inner offset keeps the line within the rectangle; the small margin absorbs rounding.
        EXPECT_TRUE(p.x >= -1e-5f && p.x <= 2.00001f && p.y >= -1e-5f && p.y <= 2.00001f);
    }
}

TEST_F(KWToolTest, LabellingJoinsGroupsBy8Or4Connectivity) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool use8Way;
        std::size_t groups;
    };
    const Case cases[] = {
        {"empty", {"000", "000"}, true, 0},
        {"diagonal pair, 8-way", {"10", "01"}, true, 1},
        {"diagonal pair, 4-way", {"10", "01"}, false, 2},
        {"U open upwards: two arms met at the bottom", {"101", "101", "111"}, false, 1},
        {"W needing the merging pass", {"10101", "10101", "11111"}, false, 1},
        {"two bars", {"110", "000", "011"}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteGrid data = GridOf(c.rows);
        // Left empty, because the labelling gives the output grid its size.
        ByteGrid label;
        const int highest = KWTool::ConnectedComponentLabeling(data, label, data.xSize(), data.ySize(), c.use8Way);
        const std::set<int> labels = LabelsIn(label);
        EXPECT_EQ(labels.size(), c.groups);
        // Compared with the highest label in use and not with the number of groups, so this test
        // does not demand numbering without gaps.
        EXPECT_EQ(highest, labels.empty() ? 0 : *labels.rbegin());
        for (int y = 0; y < data.ySize(); ++y) {
            for (int x = 0; x < data.xSize(); ++x) {
                // Labels cover exactly the filled cells: a filled cell may not stay 0 and an empty
                // one may not receive a label.
                EXPECT_EQ(data.Get(x, y) != 0, label.Get(x, y) != 0) << x << "," << y;
            }
        }
    }
}

TEST_F(KWToolTest, LabellingRefusesMoreLabelsThanAByteHolds) {
    // A checkerboard of 32 x 16 cells has 256 separate cells under 4-connectivity.
    ByteGrid data(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            data.Set(x, y, (x + y) % 2 == 0 ? 1 : 0);
        }
    }
    ByteGrid label;
    // Label 0 is reserved for empty cells, so a byte can name 255 groups and the 256th does not
    // fit. The call then answers -1, leaves no labels behind and logs one error.
    EXPECT_EQ(KWTool::ConnectedComponentLabeling(data, label, 32, 16, false), -1);
    EXPECT_TRUE(LabelsIn(label).empty());
    EXPECT_EQ(Count(LogLevel::Error), 1);
    // 8-way the whole board is one group.
    EXPECT_EQ(KWTool::ConnectedComponentLabeling(data, label, 32, 16, true), 1);
}

TEST_F(KWToolTest, OutlineTraceOfSmallGrids) {
    const ByteGrid single = GridOf({"1"});
    // Outline points are cell corners: point (x, y) is the upper right corner of cell (x, y),
    // which is why the walk around cell (0, 0) starts at (-1, -1). The start is repeated at the
    // end to close the loop.
    EXPECT_EQ(KWTool::CreateEdgePointsForLabel(single, 1),
              (std::vector<Point>{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}, {-1, -1}}));

    // An L of three cells: the walk goes round counter-clockwise from below its first cell.
    const ByteGrid l = GridOf({"10", "11"});
    EXPECT_EQ(KWTool::CreateEdgePointsForLabel(l, 1),
              (std::vector<Point>{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}));

    // Diagonal neighbours (one 8-connected group) are traced through the saddle as one outline.
    const ByteGrid diagonal = GridOf({"01", "10"});
    const auto saddle = KWTool::CreateEdgePointsForLabel(diagonal, 1);
    ASSERT_TRUE(saddle.has_value());
    // Two cells with four edges each make eight steps, plus the repeated start.
    EXPECT_EQ(saddle->size(), 9u);
    EXPECT_EQ(saddle->front(), saddle->back());

    EXPECT_FALSE(KWTool::CreateEdgePointsForLabel(single, 2).has_value()) << "a label no cell holds";
    EXPECT_EQ(KWTool::FindFirstOccurance(l, 1), Point(0, 0));
    // (-1, -1) stands for not found and can never be a cell of the grid.
    EXPECT_EQ(KWTool::FindFirstOccurance(l, 7), Point(-1, -1));
    // The value adds one bit for each of four neighbouring cells that holds the label. Here (0,
    // 0), (1, 0) and (0, 1) do; the missing 4 belongs to the empty (1, 1).
    EXPECT_EQ(KWTool::MarchingSquareVal(l, 0, 0, 1), 1 + 2 + 8);
}

TEST_F(KWToolTest, BlockOutlinesFindHolesEnclosedByBlocksOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::size_t vertices; // two per point of the rounded outlines
    };
    // Every corner of an outline becomes three points; the start point (a corner) is counted twice.
    const Case cases[] = {
        {"one block: a square of 5 points, all corners", {"1"}, 2 * 15},
        {"ring of eight around a hole: 13 + 2 x 5 outside, 15 inside", {"111", "101", "111"}, 2 * 23 + 2 * 15},
        {"a gap on the edge is open to the outside: 17 + 2 x 9 outside only", {"111", "100", "111"}, 2 * 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = KWTool::CreateBoundMeshFromBlocks(BlocksOf(c.rows), 1.0f, 0.2f, 0.1f, 1.0f, LineOffset::Outer,
                                                      LineOffset::Inner);
        ASSERT_NE(mesh, nullptr);
        // For the ring, 13 outer points with five corners, counting the start twice, grow by two
        // each to 23, and the hole gives 15. Two vertices per point make 76.
        EXPECT_EQ(mesh->positions.size(), c.vertices);
        EXPECT_EQ(mesh->triangles.size() % 3, 0u);
        // Outer and hole outlines share one mesh, so the indices of the later one must be shifted
        // to stay within the joined vertex list.
        for (std::uint32_t index : mesh->triangles) {
            ASSERT_LT(index, mesh->positions.size());
        }
    }
    // One block of size 2: its outline runs through the corners at +-1 around its centre, the line across it.
    auto one =
        KWTool::CreateBoundMeshFromBlocks({{0, 0}}, 2.0f, 0.0f, 0.1f, 1.0f, LineOffset::Centered, LineOffset::Inner);
    ASSERT_NE(one, nullptr);
    // The outline is 2 wide and the centred line adds half of its 0.1 on either side.
    EXPECT_NEAR(one->bounds.size.x, 2.1f, 1e-5f);
    EXPECT_NEAR(one->bounds.center.x, 0.0f, 1e-5f);

    // A block with a negative coordinate is refused as a whole, with no mesh as the answer.
    EXPECT_EQ(
        KWTool::CreateBoundMeshFromBlocks({{-1, 0}}, 1.0f, 0.0f, 0.1f, 1.0f, LineOffset::Outer, LineOffset::Inner),
        nullptr);
}

TEST_F(KWToolTest, BitMapAndPrint) {
    // Blocks are written as 7 and the other cells as 1 in a grid of 3 x 2. The block at (5, 5)
    // does not fit; it is skipped with a warning and the rest is still set.
    const ByteGrid grid = KWTool::CreateBitMapFromBlocks({{0, 0}, {2, 1}, {5, 5}}, 7, 1, 3, 2);
    EXPECT_EQ(KWTool::Grid(grid, 0, 0), 7);
    EXPECT_EQ(KWTool::Grid(grid, Point(2, 1)), 7);
    EXPECT_EQ(KWTool::Grid(grid, 1, 0), 1);
    // Reading outside the grid gives 0, which differs from the filler 1 and so cannot be mistaken
    // for an empty cell inside.
    EXPECT_EQ(KWTool::Grid(grid, -1, 0), 0);
    EXPECT_EQ(KWTool::Grid(grid, 3, 0), 0);
    EXPECT_EQ(Count(LogLevel::Warning), 1) << "the block outside the grid";
    lines.clear();
    KWTool::Print(grid);
    ASSERT_EQ(lines.size(), 1u);
    // The upper row y = 1 is printed first, with its 7 at x = 2, and each row ends with a line
    // break.
    EXPECT_EQ(lines[0].second, "117\n711\n");
}

TEST_F(KWToolTest, MergeTextureTilesRowsFromTheTopWithNearestScaling) {
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // A 2 x 2 source: top row red, green; bottom row blue, white (texture rows run from the top).
    auto quad = std::make_shared<engine::Texture>(2, 2);
    quad->SetPixel(0, 0, red);
    quad->SetPixel(1, 0, green);
    quad->SetPixel(0, 1, blue);
    quad->SetPixel(1, 1, white);
    auto plain = KWTool::CreateDummyTexture(1, 1, blue);

    engine::Texture target(8, 8, white);
    // Two columns and two rows split the 8 x 8 target into cells of 4 x 4, so a source pixel
    // covers 2 x 2. Target (3, 1) therefore reads source (1, 0), which is green.
    KWTool::MergeTexture2D(target, {quad, plain}, 2, 2);
    // The first cell is the top-left 4 x 4, scaled by two.
    EXPECT_EQ(target.GetPixel(0, 0), red);
    EXPECT_EQ(target.GetPixel(3, 1), green);
    EXPECT_EQ(target.GetPixel(1, 3), blue);
    EXPECT_EQ(target.GetPixel(2, 2), white);
    EXPECT_EQ(target.GetPixel(5, 2), blue) << "the second cell is beside it";
    // The target was white before, so cells without a source are overwritten and not left alone.
    EXPECT_EQ(target.GetPixel(2, 6), Color32(0, 0, 0, 0)) << "cells without a texture are transparent";
    EXPECT_EQ(Count(LogLevel::Warning), 0);

    // One row makes the cells 4 wide and 8 high: the second covers the right half down to (7, 7),
    // and the third texture finds no cell.
    KWTool::MergeTexture2D(target, {plain, plain, quad}, 2, 1);
    EXPECT_EQ(target.GetPixel(7, 7), blue);
    EXPECT_EQ(Count(LogLevel::Warning), 1) << "a texture beyond the last cell";

    const std::vector<Color32> before = target.pixels();
    KWTool::MergeTexture2D(target, {quad}, 0, 2);
    KWTool::MergeTexture2D(target, {quad}, 2, -1);
    // A column or row count of zero or less leaves the target untouched and adds one warning per
    // call, three with the one before.
    EXPECT_EQ(target.pixels(), before);
    EXPECT_EQ(Count(LogLevel::Warning), 3);

    engine::Texture seeThrough(2, 1, Color32(10, 20, 30, 0));
    KWTool::ConvertToNonTransparent(seeThrough);
    // Alpha alone is raised to 255; the colour hidden behind the transparency stays.
    EXPECT_EQ(seeThrough.GetPixel(1, 0), Color32(10, 20, 30, 255));
}
