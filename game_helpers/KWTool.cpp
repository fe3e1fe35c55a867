/*
 * Converts between pixels, millimetres and world units, supplies repeatable random numbers, and
 * builds line meshes and packed textures. The largest path turns a set of grid blocks into a
 * border mesh: the blocks become a bitmap, connected cells get labels, each label's edge is walked
 * into a closed outline, and the outline is rounded and widened into a strip. Enclosed gaps go
 * through the same steps on the inverted bitmap, and all strips end up in one mesh. The cached
 * display metrics and the random seed share one static state, which Reset clears.
 */
#include "game_helpers/KWTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <map>
#include <string>

namespace KWCommon {

namespace {

constexpr float kDefaultDpi = 160.0f;
constexpr float kMillimetersPerInch = 25.4f;
// Labels are stored in bytes and 0 means no label, which leaves 1 to 255.
constexpr int kMaxLabels = 255;

// A quarter turn to the left of the segment's direction in the xy plane: (b - a) x (0, 0, -1), made unit length.
engine::Vector3 SegmentNormal(engine::Vector3 a, engine::Vector3 b) {
    // For a direction (dx, dy) this gives (-dy, dx), so a segment running right gets a normal
    // pointing up. CreateLineMesh treats a zero result as a segment without direction.
    return engine::Vector3::Cross(b - a, engine::Vector3(0.0f, 0.0f, -1.0f)).normalized();
}

bool IsZero(engine::Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

engine::MeshVec3 ToMesh(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

} // namespace

KWTool::State& KWTool::state() {
    static State s;
    return s;
}

void KWTool::Reset() {
    state() = State{};
}

const DisplayMetrics& KWTool::DisplayMetrics() {
    State& s = state();
    // Filled on the first call and kept, so a later change of screen size shows only after Reset.
    // The reference points into the shared state, and the dpi is stored as reported, without the
    // fallback of GetScreenDPI.
    if (!s.displayMetrics) {
        KWCommon::DisplayMetrics metrics;
        metrics.widthPixels = engine::Screen::width();
        metrics.heightPixels = engine::Screen::height();
        metrics.xdpi = engine::Screen::dpi();
        metrics.ydpi = engine::Screen::dpi();
        s.displayMetrics = metrics;
    }
    return *s.displayMetrics;
}

float KWTool::GetScreenDPI() {
    const float dpi = engine::Screen::dpi();
    if (dpi == 0.0f) {
        engine::Log::Info("This device is not supported. Default DPI Return.");
        return kDefaultDpi;
    }
    return dpi;
}

float KWTool::ConvertPixelToMillimeter(const engine::Camera* camera, float pixel) {
    if (camera == nullptr) {
        return -1.0f;
    }
    // Dots per inch over millimetres per inch is pixels per millimetre: at 254 dpi that is 10, so
    // 50 pixels make 5 mm. The camera takes no part beyond the null check, whose -1 callers must
    // tell from a length.
    return pixel / (GetScreenDPI() / kMillimetersPerInch);
}

float KWTool::ConvertPixelToWorldLength(const engine::Camera* camera, float pixel) {
    if (camera == nullptr) {
        return -1.0f;
    }
    const float pixelHeight = camera->pixelHeight();
    if (const auto* toolkit = camera->GetComponent<engine::ToolkitCamera>(); toolkit != nullptr) {
        return toolkit->screenExtents().height / pixelHeight * pixel;
    }
    // The orthographic size is half the view's height, hence the 2: size 5 over 1000 pixels is
    // 0.01 units per pixel. With a toolkit camera, its own screen extents give the full height
    // instead.
    return 2.0f * camera->orthographicSize() / pixelHeight * pixel;
}

float KWTool::ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter) {
    if (camera == nullptr) {
        return -1.0f;
    }
    // World units per pixel times pixels per millimetre: with 0.01 units per pixel at 254 dpi, 3
    // mm become 0.01 x 10 x 3 = 0.3 units.
    return ConvertPixelToWorldLength(camera, 1.0f) * (GetScreenDPI() / kMillimetersPerInch) * millimeter;
}

float KWTool::GetRateZGUICanvasPixel(const engine::CanvasScaler& scaler) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const engine::Vector2 reference = scaler.referenceResolution();
    // Portrait and square screens scale by height, landscape ones by width: 1080 x 1920 against a
    // reference height of 960 gives 2.
    if (height >= width) {
        return static_cast<float>(height) / reference.y;
    }
    return static_cast<float>(width) / reference.x;
}

engine::Vector2 KWTool::GetScreenPixelSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void KWTool::SetSeed(int seed) {
    state().seed = seed;
    // Switches Rand to the repeatable sequence until Reset; the same seed followed by the same
    // calls gives the same numbers.
    state().useSeed = true;
}

int KWTool::MS_Rand(int& seed) {
    // The state wraps modulo 2^32; the output is bits 16 to 30 of the new state.
    const std::uint32_t next = static_cast<std::uint32_t>(seed) * 214013u + 2531011u;
    // The new state is written back through the reference, so each call moves the sequence on.
    // From seed 0 the state becomes 2531011 and the output 38. The arithmetic is unsigned because
    // overflow of a signed int is undefined.
    seed = static_cast<int>(next);
    return static_cast<int>((next >> 16) & 0x7fffu);
}

int KWTool::Rand(int min, int max) {
    if (!state().useSeed) {
        return engine::Random::Range(min, max);
    }
    // Equal or reversed bounds return without drawing, so such calls do not advance the seeded
    // sequence.
    if (max == min) {
        return max;
    }
    if (max < min) {
        return min;
    }
    // The span in 64 bits: max - min overflows an int for bounds far apart.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const std::int64_t output = MS_Rand(state().seed);
    // The upper bound is left out: with seed 0, min 5 and max 8, the draw of 38 leaves remainder 2
    // and gives 7.
    return static_cast<int>(min + output % span);
}

void KWTool::ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& action) {
    std::vector<int> indices;
    // Both ends are included, and a begin beyond the end runs nothing. The counter is 64-bit so
    // that the loop can also end when endIndex is the largest int.
    for (std::int64_t i = beginIndex; i <= endIndex; ++i) {
        indices.push_back(static_cast<int>(i));
    }
    while (!indices.empty()) {
        // Draws from the engine's generator even after SetSeed, so a seed does not repeat this
        // order. Each index is removed after its turn and so comes up at most once; an action that
        // returns false ends the run, and an empty action counts as true.
        const int at = engine::Random::Range(0, static_cast<int>(indices.size()));
        const int index = indices[static_cast<std::size_t>(at)];
        const bool goOn = action ? action(index) : true;
        indices.erase(indices.begin() + at);
        if (!goOn) {
            return;
        }
    }
}

std::shared_ptr<engine::Mesh> KWTool::CreateLineMesh(const std::vector<engine::Vector3>& pos, float lineWidth,
                                                     float uvScale, bool flipY, bool closed, LineOffset Loffset) {
    const std::size_t n = pos.size();
    if (n < 2) {
        engine::Log::Error("CreateLineMesh needs at least two points, got " + std::to_string(n));
        return nullptr;
    }
    std::vector<float> d(n, 0.0f);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        d[k + 1] = d[k] + (pos[k + 1] - pos[k]).magnitude();
    }
    const float length = d[n - 1];
    // Written as a negation so that a length that is not a number is turned away too; the division
    // below needs a positive length.
    if (!(length > 0.0f)) {
        engine::Log::Warning("CreateLineMesh: the path has no length, no mesh made");
        return nullptr;
    }
    // Stretches the texture to a whole number of repeats: with uvScale 1, a path 9.7 long runs u
    // from 0 to 10, so the pattern of a closed line meets itself at the seam.
    const float rounded = std::floor(length + 0.5f);
    for (float& walked : d) {
        walked = walked * (rounded * uvScale) / length;
    }

    // A segment of no length has no direction of its own: it takes the normal before it, or the first one after
    // it at the start of the path.
    std::vector<engine::Vector3> normals(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        normals[k] = SegmentNormal(pos[k], pos[k + 1]);
    }
    // The forward pass must come first: it leaves zero normals only at the start of the path, and
    // the backward pass then fills those from the first real one.
    for (std::size_t k = 1; k < normals.size(); ++k) {
        if (IsZero(normals[k])) {
            normals[k] = normals[k - 1];
        }
    }
    for (std::size_t k = normals.size() - 1; k > 0; --k) {
        if (IsZero(normals[k - 1])) {
            normals[k - 1] = normals[k];
        }
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions.resize(2 * n);
    mesh->uvs.resize(2 * n);
    const float vFirst = flipY ? 1.0f : 0.0f;
    const float vSecond = flipY ? 0.0f : 1.0f;
    auto place = [&](std::size_t k, engine::Vector3 direction) {
        const engine::Vector3 p = pos[k];
        engine::Vector3 first;
        engine::Vector3 second;
        // The sides follow the direction of travel, not the shape: Outer widens to the left of the
        // path and Inner to the right. On the clockwise path of CreateBoundMeshFromRect left is
        // outside, but on the counterclockwise outlines of CreateEdgePointsForLabel it is inside
        // the labelled cells.
        switch (Loffset) {
        case LineOffset::Outer:
            first = p;
            second = p + lineWidth * direction;
            break;
        case LineOffset::Inner:
            first = p - lineWidth * direction;
            second = p;
            break;
        case LineOffset::Centered:
        default:
            first = p - (lineWidth / 2.0f) * direction;
            second = p + (lineWidth / 2.0f) * direction;
            break;
        }
        mesh->positions[2 * k] = ToMesh(first);
        mesh->positions[2 * k + 1] = ToMesh(second);
        mesh->uvs[2 * k] = {d[k], vFirst};
        mesh->uvs[2 * k + 1] = {d[k], vSecond};
    };

    // Each inner point is offset along the mean direction of the two segments meeting there. A
    // closed path starts with its last segment as the one before; an open path starts with zero,
    // which leaves the first segment's normal unchanged.
    engine::Vector3 previous = closed ? normals.back() : engine::Vector3::zero();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const engine::Vector3 normal = normals[k];
        place(k, (previous + normal).normalized());
        previous = normal;
    }
    place(n - 1, normals.back());

    mesh->triangles.reserve(6 * (n - 1));
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        // Point k owns vertices 2k and 2k + 1, so each segment joins two neighbouring pairs with
        // two triangles. Three points give 6 vertices and 12 indices.
        for (std::uint32_t index : {2 * k, 2 * k + 3, 2 * k + 2, 2 * k, 2 * k + 1, 2 * k + 3}) {
            mesh->triangles.push_back(index);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::vector<engine::Vector3> KWTool::MakeRound(const std::vector<engine::Vector3>& vec, float radius) {
    const std::size_t m = vec.size();
    if (m == 0) {
        return {};
    }
    if (m < 2) {
        engine::Log::Error("MakeRound needs a closed path of at least two points");
        return vec;
    }
    std::vector<engine::Vector3> out;
    out.reserve(m * 3);
    for (std::size_t i = 0; i < m; ++i) {
        const engine::Vector3 p = vec[i];
        // The path must repeat its first point at the end. The neighbours at both ends therefore
        // skip that copy: the point before the first is m - 2, and the one after the last is 1.
        const engine::Vector3 previous = vec[i == 0 ? m - 2 : i - 1];
        const engine::Vector3 next = vec[i == m - 1 ? 1 : i + 1];
        const engine::Vector3 a = (previous - p).normalized();
        const engine::Vector3 b = (next - p).normalized();
        // Only corners within about 6 degrees of a right angle are cut. With p at the origin, arms
        // along +y and +x and radius 1, the corner becomes (0, 1), (0.3, 0.3), (1, 0). Straight
        // runs have a dot product near -1 and stay as they are.
        if (std::fabs(engine::Vector3::Dot(a, b)) < 0.1f) {
            out.push_back(p + a * radius);
            out.push_back(p + (a + b) * radius * 0.3f);
            out.push_back(p + b * radius);
        } else {
            out.push_back(p);
        }
    }
    return out;
}

std::shared_ptr<engine::Mesh> KWTool::CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius,
                                                              float uvScale, LineOffset Loffset) {
    // Runs clockwise with y up and repeats the first corner, as MakeRound expects; reversing the
    // order would swap the sides that Loffset picks.
    const std::vector<engine::Vector3> path{
        {rc.xMin(), rc.yMin(), 0.0f}, {rc.xMin(), rc.yMax(), 0.0f}, {rc.xMax(), rc.yMax(), 0.0f},
        {rc.xMax(), rc.yMin(), 0.0f}, {rc.xMin(), rc.yMin(), 0.0f},
    };
    return CreateLineMesh(MakeRound(path, radius), lineWidth, uvScale, false, true, Loffset);
}

std::vector<engine::Vector3> KWTool::OutlineVertices(const std::vector<Point>& outline, float blockSize) {
    std::vector<engine::Vector3> vertices;
    vertices.reserve(outline.size());
    for (const Point& p : outline) {
        // Block centres lie at multiples of blockSize, so an outline point falls on the corner
        // between four cells: (-1, -1) with size 1 becomes (-0.5, -0.5), the lower-left corner of
        // block (0, 0).
        vertices.emplace_back(blockSize / 2.0f + blockSize * static_cast<float>(p.x),
                              blockSize / 2.0f + blockSize * static_cast<float>(p.y), 0.0f);
    }
    return vertices;
}

std::shared_ptr<engine::Mesh> KWTool::CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize,
                                                                float round, float lineWidth, float lineUVScale,
                                                                LineOffset outsideLineOffset,
                                                                LineOffset insideLineOffset) {
    int xSize = 0;
    int ySize = 0;
    for (const Point& b : blks) {
        if (b.x < 0 || b.y < 0) {
            engine::Log::Error("CreateBoundMeshFromBlocks: block " + b.ToString() + " lies below the grid");
            return nullptr;
        }
        xSize = std::max(xSize, b.x + 1);
        ySize = std::max(ySize, b.y + 1);
    }
    std::vector<std::shared_ptr<engine::Mesh>> parts;

    const ByteGrid blocks = CreateBitMapFromBlocks(blks, 1, 0, xSize, ySize);
    ByteGrid labels;
    // Blocks join across corners while the gaps below join only across sides. If both joined
    // diagonally, a block pair and a gap pair could cross at the same corner.
    const int highest = ConnectedComponentLabeling(blocks, labels, xSize, ySize, true);
    if (highest < 0) {
        return nullptr;
    }
    for (int label = 1; label <= highest; ++label) {
        const auto outline = CreateEdgePointsForLabel(labels, label);
        // Merging can leave unused numbers below the highest label; those yield no outline and are
        // passed over.
        if (outline) {
            if (auto part = CreateLineMesh(MakeRound(OutlineVertices(*outline, blockSize), round), lineWidth,
                                           lineUVScale, false, true, outsideLineOffset)) {
                parts.push_back(std::move(part));
            }
        }
    }

    const ByteGrid gaps = CreateBitMapFromBlocks(blks, 0, 1, xSize, ySize);
    ByteGrid gapLabels;
    const int highestGap = ConnectedComponentLabeling(gaps, gapLabels, xSize, ySize, false);
    if (highestGap < 0) {
        return nullptr;
    }
    std::set<int> holes;
    for (int label = 1; label <= highestGap; ++label) {
        holes.insert(label);
    }
    // A gap that reaches the grid's edge is open to the outside: not a hole.
    for (int y = 0; y < ySize; ++y) {
        // Block cells read 0 in the gap labels, and erasing 0 changes nothing because the set
        // starts at 1.
        holes.erase(Grid(gapLabels, 0, y));
        holes.erase(Grid(gapLabels, xSize - 1, y));
    }
    for (int x = 0; x < xSize; ++x) {
        holes.erase(Grid(gapLabels, x, 0));
        holes.erase(Grid(gapLabels, x, ySize - 1));
    }
    for (int label : holes) {
        const auto outline = CreateEdgePointsForLabel(gapLabels, label);
        if (outline) {
            // The walk keeps the labelled cells on its left, which here is the hole instead of the
            // blocks. Flipping v makes up for that, so the same edge of the texture faces the
            // blocks on both kinds of border.
            if (auto part = CreateLineMesh(MakeRound(OutlineVertices(*outline, blockSize), round), lineWidth,
                                           lineUVScale, true, true, insideLineOffset)) {
                parts.push_back(std::move(part));
            }
        }
    }

    auto combined = std::make_shared<engine::Mesh>();
    for (const auto& part : parts) {
        const auto offset = static_cast<std::uint32_t>(combined->positions.size());
        combined->positions.insert(combined->positions.end(), part->positions.begin(), part->positions.end());
        combined->uvs.insert(combined->uvs.end(), part->uvs.begin(), part->uvs.end());
        for (std::uint32_t index : part->triangles) {
            // Each part counts its vertices from 0, so its indices move up by the number already
            // combined: after a part of 10 vertices, index 3 becomes 13. The offset must be taken
            // before the positions are appended.
            combined->triangles.push_back(index + offset);
        }
    }
    combined->RecalculateBounds();
    return combined;
}

ByteGrid KWTool::CreateBitMapFromBlocks(const std::vector<Point>& blocks, std::uint8_t posVal, std::uint8_t negVal,
                                        int xmax, int ymax) {
    ByteGrid grid(xmax, ymax, negVal);
    for (const Point& b : blocks) {
        if (!grid.Contains(b.x, b.y)) {
            engine::Log::Warning("CreateBitMapFromBlocks: block " + b.ToString() + " lies outside the grid");
            continue;
        }
        grid.Set(b.x, b.y, posVal);
    }
    return grid;
}

std::set<std::uint8_t> KWTool::Get5Neighbors(const ByteGrid& label, Point cur) {
    std::set<std::uint8_t> out;
    // Labelling scans rows from the highest y down and each row from left to right, so the left
    // cell and the three in the row above are the neighbours already visited. Another scan order
    // would need another set here.
    for (const Point& p :
         {Point(cur.x - 1, cur.y), Point(cur.x - 1, cur.y + 1), Point(cur.x, cur.y + 1), Point(cur.x + 1, cur.y + 1)}) {
        if (const std::uint8_t v = Grid(label, p); v != 0) {
            out.insert(v);
        }
    }
    return out;
}

std::set<std::uint8_t> KWTool::Get3Neighbors(const ByteGrid& label, Point cur) {
    std::set<std::uint8_t> out;
    for (const Point& p : {Point(cur.x - 1, cur.y), Point(cur.x, cur.y + 1)}) {
        if (const std::uint8_t v = Grid(label, p); v != 0) {
            out.insert(v);
        }
    }
    return out;
}

int KWTool::ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& label, int xmax, int ymax, bool use8Way) {
    label = ByteGrid(xmax, ymax, 0);
    // The equivalence table: for each provisional label (in the order made), the labels known to join it.
    std::map<std::uint8_t, std::set<std::uint8_t>> table;
    int next = 1;
    for (int y = ymax - 1; y >= 0; --y) {
        for (int x = 0; x < xmax; ++x) {
            if (Grid(data, x, y) == 0) {
                continue;
            }
            const Point cur(x, y);
            const std::set<std::uint8_t> neighbours = use8Way ? Get5Neighbors(label, cur) : Get3Neighbors(label, cur);
            if (neighbours.empty()) {
                // The count covers provisional labels, before merging, so a grid whose final parts
                // are few can still reach the limit. The labels are then cleared, and
                // CreateBoundMeshFromBlocks takes the -1 as a reason to return null.
                if (next > kMaxLabels) {
                    engine::Log::Error("ConnectedComponentLabeling needs more than " + std::to_string(kMaxLabels) +
                                       " labels; the grid is left unlabelled");
                    label = ByteGrid(xmax, ymax, 0);
                    return -1;
                }
                const auto fresh = static_cast<std::uint8_t>(next++);
                label.Set(x, y, fresh);
                table[fresh] = {fresh};
                continue;
            }
            // The set is sorted, so the cell takes the smallest label around it. With neighbours 2
            // and 5 it gets 2, and the entries of both labels then list 2 and 5 as joined.
            label.Set(x, y, *neighbours.begin());
            for (std::uint8_t n : neighbours) {
                table[n].insert(neighbours.begin(), neighbours.end());
            }
        }
    }
    // One merging pass in the order the labels were made.
    for (auto& [own, members] : table) {
        const std::set<std::uint8_t> snapshot = members;
        for (std::uint8_t m : snapshot) {
            if (m != own) {
                // Passes what a label knows to each label joined to it: if 1 meets 2 and 2 meets
                // 3, then 2 learns of 1 first and hands it on to 3.
                table[m].insert(table[own].begin(), table[own].end());
            }
        }
    }
    int highest = 0;
    for (int x = 0; x < xmax; ++x) {
        for (int y = 0; y < ymax; ++y) {
            const std::uint8_t v = label.Get(x, y);
            if (v == 0) {
                continue;
            }
            // The smallest joined label stands for the whole part, so the numbers in use may have
            // gaps up to the returned highest.
            const std::uint8_t merged = *table[v].begin();
            label.Set(x, y, merged);
            highest = std::max(highest, static_cast<int>(merged));
        }
    }
    return highest;
}

Point KWTool::FindFirstOccurance(const ByteGrid& grid, std::uint8_t val) {
    // Searches from the lowest row and from the left, so the cell found has no equal cell in the
    // row below or to its left in the same row. CreateEdgePointsForLabel relies on this for its
    // starting window.
    for (int y = 0; y < grid.ySize(); ++y) {
        for (int x = 0; x < grid.xSize(); ++x) {
            if (grid.Get(x, y) == val) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

int KWTool::MarchingSquareVal(const ByteGrid& grid, int x, int y, std::uint8_t v) {
    int value = 0;
    // The four cells of a window add 1 for lower left, 2 for lower right, 4 for upper right and 8
    // for upper left. Windows reach one cell past the grid, so this relies on Grid giving
    // something other than the label there.
    value |= Grid(grid, x, y) == v ? 1 : 0;
    value |= Grid(grid, x + 1, y) == v ? 2 : 0;
    value |= Grid(grid, x + 1, y + 1) == v ? 4 : 0;
    value |= Grid(grid, x, y + 1) == v ? 8 : 0;
    return value;
}

std::optional<std::vector<Point>> KWTool::CreateEdgePointsForLabel(const ByteGrid& label, int labelIndex) {
    if (labelIndex < 0 || labelIndex > kMaxLabels) {
        engine::Log::Error("CreateBoundMeshFromBlocks label " + std::to_string(labelIndex) + " is not a label");
        return std::nullopt;
    }
    const auto v = static_cast<std::uint8_t>(labelIndex);
    const Point first = FindFirstOccurance(label, v);
    if (first.x < 0) {
        return std::nullopt;
    }
    // Puts the found cell at the upper right of the window. The other three cells do not hold the
    // label, so the value is 4 and the walk sets off to the right.
    const Point start(first.x - 1, first.y - 1);
    const int initial = MarchingSquareVal(label, start.x, start.y, v);
    if (initial == 0 || initial == 15) {
        engine::Log::Error("CreateBoundMeshFromBlocks initialVal(" + std::to_string(initial) + ") is out of range " +
                           start.ToString());
        return std::nullopt;
    }
    enum class Step { None, Left, Down, Right, Up };
    std::vector<Point> points{start};
    Point cur = start;
    Step previous = Step::None;
    // A closed walk visits each window at most twice (saddles); more steps than that means it went astray.
    const std::int64_t limit = 2 * (static_cast<std::int64_t>(label.xSize()) + 2) * (label.ySize() + 2) + 4;
    for (std::int64_t steps = 0; steps < limit; ++steps) {
        const int value = MarchingSquareVal(label, cur.x, cur.y, v);
        Step step = Step::None;
        // Each step keeps the labelled cells on the left, which makes the walk counterclockwise
        // with y up. For a single block at (0, 0) it goes from (-1, -1) right to (0, -1), up to
        // (0, 0), left to (-1, 0) and down to the start.
        switch (value) {
        case 1:
        case 3:
        case 7:
            step = Step::Left;
            break;
        case 2:
        case 6:
        case 14:
            step = Step::Down;
            break;
        case 4:
        case 12:
        case 13:
            step = Step::Right;
            break;
        case 8:
        case 9:
        case 11:
            step = Step::Up;
            break;
        case 5:
            // A saddle has two labelled cells touching at a corner, and the direction of arrival
            // decides the turn. Coming up along the lower-left cell, the walk turns right along
            // the upper-right one, so both belong to one outline. Value 10 mirrors this.
            step = previous == Step::Up ? Step::Right : Step::Left;
            break;
        case 10:
            step = previous == Step::Left ? Step::Up : Step::Down;
            break;
        default:
            engine::Log::Error("CreateBoundMeshFromBlocks MarchingSquareVal for " + cur.ToString() + " is " +
                               std::to_string(value));
            return std::nullopt;
        }
        switch (step) {
        case Step::Left:
            --cur.x;
            break;
        case Step::Down:
            --cur.y;
            break;
        case Step::Right:
            ++cur.x;
            break;
        case Step::Up:
        case Step::None:
            ++cur.y;
            break;
        }
        previous = step;
        // Added before the test for the start, so a finished outline ends with a copy of its first
        // point, the closed form MakeRound needs.
        points.push_back(cur);
        if (cur == start) {
            return points;
        }
    }
    engine::Log::Error("CreateBoundMeshFromBlocks outline of label " + std::to_string(labelIndex) +
                       " does not close from " + start.ToString());
    return std::nullopt;
}

void KWTool::Print(const ByteGrid& grid) {
    std::string text;
    // Rows are written from the highest y down so that the log shows the grid with y pointing up.
    for (int y = grid.ySize() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.xSize(); ++x) {
            text += std::to_string(grid.Get(x, y));
        }
        text += '\n';
    }
    engine::Log::Info(text);
}

std::shared_ptr<engine::Texture> KWTool::CreateDummyTexture(int width, int height, engine::Color32 color) {
    return std::make_shared<engine::Texture>(width, height, color);
}

void KWTool::MergeTexture2D(engine::Texture& _this, const std::vector<std::shared_ptr<const engine::Texture>>& textures,
                            int xCount, int yCount) {
    if (xCount < 1 || yCount < 1) {
        engine::Log::Warning("MergeTexture2D needs at least one cell across and down, got " + std::to_string(xCount) +
                             " x " + std::to_string(yCount) + "; nothing written");
        return;
    }
    const int width = _this.width();
    const int height = _this.height();
    // Whole-number division can leave pixels over: 10 pixels in 3 columns make cells of 3. What
    // remains at the right and top edges stays transparent black, as do cells with no texture.
    const int cw = width / xCount;
    const int ch = height / yCount;
    const std::int64_t cells = static_cast<std::int64_t>(xCount) * yCount;
    if (static_cast<std::int64_t>(textures.size()) > cells) {
        engine::Log::Warning("MergeTexture2D: " + std::to_string(textures.size()) + " textures for " +
                             std::to_string(cells) + " cells; the rest are left out");
    }
    // Texture rows run from the top; the tiling is worked out with y up from the bottom, as texture
    // coordinates are.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                        engine::Color32(0, 0, 0, 0));
    for (std::int64_t cell = 0; cell < cells && cell < static_cast<std::int64_t>(textures.size()); ++cell) {
        const engine::Texture* source = textures[static_cast<std::size_t>(cell)].get();
        if (source == nullptr) {
            continue;
        }
        const int column = static_cast<int>(cell % xCount);
        const int row = static_cast<int>(cell / xCount);
        const int x0 = column * cw;
        // Cells fill from the top left, row by row. On a 100 x 100 target with 2 x 2 cells, the
        // second texture starts at x 50 and y 50, counted from the bottom.
        const int y0 = (yCount - 1 - row) * ch;
        const int w = source->width();
        const int h = source->height();
        for (int i = 0; i < ch; ++i) {
            // Takes the nearest source row without blending: a source 4 high in a cell 8 high maps
            // row 5 to 5 x 4 / 8, cut to 2. Source and target rows are both flipped afterwards, so
            // the image stays upright.
            const int sourceY = static_cast<int>(static_cast<std::int64_t>(i) * h / ch);
            const int targetRow = height - 1 - (y0 + i);
            for (int j = 0; j < cw; ++j) {
                const int sourceX = static_cast<int>(static_cast<std::int64_t>(j) * w / cw);
                pixels[static_cast<std::size_t>(targetRow) * width + static_cast<std::size_t>(x0 + j)] =
                    source->GetPixel(sourceX, h - 1 - sourceY);
            }
        }
    }
    _this.SetPixels(std::move(pixels));
}

void KWTool::ConvertToNonTransparent(engine::Texture& _this) {
    std::vector<engine::Color32> pixels = _this.pixels();
    for (engine::Color32& p : pixels) {
        p.a = 255;
    }
    _this.SetPixels(std::move(pixels));
}

engine::Color32 KWTool::UIntToColor(std::uint32_t color) {
    // The packed order is alpha, red, green, blue from the highest byte down, and ColorToUInt
    // reverses it: 0x80FF0000 is red 255 with alpha 128.
    return {static_cast<std::uint8_t>((color >> 16) & 0xffu), static_cast<std::uint8_t>((color >> 8) & 0xffu),
            static_cast<std::uint8_t>(color & 0xffu), static_cast<std::uint8_t>((color >> 24) & 0xffu)};
}

std::uint32_t KWTool::ColorToUInt(engine::Color32 color) {
    // Each byte is widened to unsigned 32 bits before the shift, since 255 shifted left by 24 does
    // not fit in the signed int it would otherwise become.
    return (static_cast<std::uint32_t>(color.a) << 24) | (static_cast<std::uint32_t>(color.r) << 16) |
           (static_cast<std::uint32_t>(color.g) << 8) | static_cast<std::uint32_t>(color.b);
}

} // namespace KWCommon
