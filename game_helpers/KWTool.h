#pragma once
// The common tool library: lengths between screen pixels, millimetres and world units by the device's DPI; a
// reproducible seeded random generator; line meshes along a path, around a rounded rectangle or around the outline
// of a set of grid blocks (with the grid labelling and outline tracing behind them); small texture and colour
// utilities.
//
// Grid words: a block (x, y) is the grid cell (x, y) and, in world space, the square of side blockSize centred at
// (blockSize * x, blockSize * y). A window (x, y) is the 2 x 2 group of cells whose lower-left cell is (x, y); the
// outline tracer walks from window to window, and a window's point stands for the corner the four cells share.
#include "board_rules/Point.h"
#include "engine/core/Color32.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/storage/Mesh.h"
#include "foundation/ByteGrid.h"
#include "foundation/DisplayMetrics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class Camera;
class CanvasScaler;
} // namespace engine

namespace KWCommon {

// Where CreateLineMesh lays the line relative to its path.
enum class LineOffset {
    Centered = 0, // half the width on each side
    Inner = 1,    // the whole width on the side opposite the path's normal
    Outer = 2,    // the whole width on the normal's side
};

class KWTool {
public:
    // Device and units.

    // The display metrics, made from the screen on first use and kept.
    static const KWCommon::DisplayMetrics& DisplayMetrics();
    // The screen's DPI; a screen that reports none logs "This device is not supported. Default DPI Return." and
    // counts as 160.
    static float GetScreenDPI();
    // -1 without a camera.
    static float ConvertPixelToMillimeter(const engine::Camera* camera, float pixel);
    // The world length that `pixel` screen pixels cover: through the toolkit camera's shown rectangle when the
    // camera's object has one, else through the orthographic size. -1 without a camera.
    static float ConvertPixelToWorldLength(const engine::Camera* camera, float pixel);
    // -1 without a camera.
    static float ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter);
    // Screen pixels per canvas unit of the scaler's reference resolution: by height on portrait and square
    // screens, by width on landscape ones.
    static float GetRateZGUICanvasPixel(const engine::CanvasScaler& scaler);
    static engine::Vector2 GetScreenPixelSize();

    // Random numbers.

    static bool UseSeed() { return state().useSeed; }
    static void SetUseSeed(bool use) { state().useSeed = use; }
    static int Seed() { return state().seed; }
    // Also turns UseSeed on.
    static void SetSeed(int seed);
    // Without UseSeed the engine's draw on [min, max). With it: max when max equals min, min when max is below min
    // (the state is left alone in both), otherwise min + the next seeded output mod (max - min).
    static int Rand(int min, int max);
    // Advances the caller's state once and returns the output, 0..32767.
    static int MS_Rand(int& seed);
    // Calls `action` with beginIndex..endIndex (both included) in a random order of the engine's generator until
    // the action answers false or every index has been passed.
    static void ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& action);

    // Meshes. Each returns null, with the reason in the log, when it makes no mesh.

    // A strip of quads along the path: two vertices per point, two triangles per segment, u running from 0 to
    // round(length) * uvScale in proportion to the length walked, v 0 on the first vertex of a point and 1 on the
    // second (reversed by flipY). Needs at least two points and a path of some length.
    static std::shared_ptr<engine::Mesh> CreateLineMesh(const std::vector<engine::Vector3>& pos, float lineWidth,
                                                        float uvScale, bool flipY, bool closed, LineOffset Loffset);
    // Each corner of a closed path (its last point repeating its first) within about 6 degrees of square is
    // replaced by three points rounding it off by `radius`; other points stay.
    static std::vector<engine::Vector3> MakeRound(const std::vector<engine::Vector3>& vec, float radius);
    static std::shared_ptr<engine::Mesh> CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius,
                                                                 float uvScale, LineOffset Loffset);
    // One mesh outlining every 8-connected group of blocks from outside and every hole enclosed by blocks from
    // inside (outer outlines first). Blocks need x and y of at least 0.
    static std::shared_ptr<engine::Mesh> CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize,
                                                                   float round, float lineWidth, float lineUVScale,
                                                                   LineOffset outsideLineOffset,
                                                                   LineOffset insideLineOffset);

    // Grid analysis: the steps of CreateBoundMeshFromBlocks.

    // xmax x ymax cells of negVal with posVal at every block inside the grid.
    static ByteGrid CreateBitMapFromBlocks(const std::vector<Point>& blocks, std::uint8_t posVal, std::uint8_t negVal,
                                           int xmax, int ymax);
    // 0 outside the grid.
    static std::uint8_t Grid(const ByteGrid& grid, Point p) { return grid.Get(p.x, p.y); }
    static std::uint8_t Grid(const ByteGrid& grid, int x, int y) { return grid.Get(x, y); }
    // The non-zero labels of the neighbours the labelling scan has already passed: (x-1, y), (x-1, y+1), (x, y+1)
    // and (x+1, y+1) for 8-connectivity; (x-1, y) and (x, y+1) for 4-connectivity.
    static std::set<std::uint8_t> Get5Neighbors(const ByteGrid& label, Point cur);
    static std::set<std::uint8_t> Get3Neighbors(const ByteGrid& label, Point cur);
    // Makes `label` an xmax x ymax grid holding one label per connected group of the non-zero cells of `data` (0
    // elsewhere) and returns the highest label used (0 for none); labels need not be consecutive. A labelling that
    // would need more than 255 provisional labels is refused: an error in the log, a grid of zeros, and -1.
    static int ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& label, int xmax, int ymax, bool use8Way);
    // The first cell holding `val`, rows from y = 0 up and each row from x = 0; (-1, -1) when none.
    static Point FindFirstOccurance(const ByteGrid& grid, std::uint8_t val);
    // The window at (x, y): bit 0 for (x, y) holding v, bit 1 for (x+1, y), bit 2 for (x+1, y+1), bit 3 for (x, y+1).
    static int MarchingSquareVal(const ByteGrid& grid, int x, int y, std::uint8_t v);
    // The outline of the cells holding the label as a closed walk of window points (the last equals the first);
    // nullopt when no cell holds it or the walk fails (logged).
    static std::optional<std::vector<Point>> CreateEdgePointsForLabel(const ByteGrid& label, int labelIndex);
    // One log entry: a line per row from the top row down to y = 0, the row's values written without separators.
    static void Print(const ByteGrid& grid);

    // Textures and colours.

    static std::shared_ptr<engine::Texture> CreateDummyTexture(int width, int height, engine::Color32 color);
    // Tiles the textures into the target's xCount x yCount cells, row by row from the top, each scaled to its cell
    // by nearest pixels; the rest stays transparent black. Textures beyond the last cell are left out (warned);
    // counts below 1 write nothing (warned). A missing texture leaves its cell empty.
    static void MergeTexture2D(engine::Texture& _this,
                               const std::vector<std::shared_ptr<const engine::Texture>>& textures, int xCount,
                               int yCount);
    static void ConvertToNonTransparent(engine::Texture& _this);
    // 0xAARRGGBB.
    static engine::Color32 UIntToColor(std::uint32_t color);
    static std::uint32_t ColorToUInt(engine::Color32 color);

    // The generator back to state 0 with UseSeed off, and the display metrics forgotten; for tests.
    static void Reset();

private:
    struct State {
        int seed = 0;
        bool useSeed = false;
        std::optional<KWCommon::DisplayMetrics> displayMetrics;
    };
    static State& state();
    static std::vector<engine::Vector3> OutlineVertices(const std::vector<Point>& outline, float blockSize);
};

} // namespace KWCommon
