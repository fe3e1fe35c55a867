/*
 * Builds layered tile layouts from character masks or themed pictures and writes them out as text.
 * A tile fills two by two cells and is stored by its lower left cell, with y growing upwards, so a
 * step of one cell is half a tile. Build grows layers from a 7 by 7 mask. BuildPicture samples a
 * picture's inside test over u and v from -1 to 1, packs tiles onto the drawn cells and stacks
 * further layers by a Stack. Both return a flat list ordered by layer, row and column, which
 * TrimTo can shorten from the top layer down and ToText can print.
 */
#include "tools/content_generator/LayoutShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace content {

namespace {

using CellSet = std::set<std::pair<int, int>>;

// Turns each '#' of the mask into a tile. Columns and rows are spaced two cells apart because a
// tile is two cells wide and high, so neighbouring marks give tiles that touch without
// overlapping. Characters other than '#' leave a gap, and rows may differ in length.
CellSet Bottom(const ShapeMask& mask) {
    CellSet cells;
    const int rows = static_cast<int>(mask.rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& row = mask.rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[static_cast<size_t>(c)] == '#') {
                // The mask is written top row first while y grows upwards, so the row number is
                // flipped. In a mask of 7 rows, row 0 lands at y = 12 and row 6 at y = 0.
                cells.emplace(2 * c, 2 * (rows - 1 - r));
            }
        }
    }
    return cells;
}

// Puts a tile over each point where four tiles of the layer below meet, so it rests on a quarter
// of each. The new layer is shifted by one cell both ways: a full 7 by 7 layer carries 6 by 6
// tiles, then 5 by 5. An empty result means that nothing more can be stacked.
CellSet HalfPyramid(const CellSet& below) {
    CellSet above;
    for (const auto& [x, y] : below) {
        // The tile at (x, y) acts as the lower left of the four, so each group of four is found
        // once. Tiles at (0,0), (2,0), (0,2) and (2,2) carry one at (1,1).
        if (below.contains({x + 2, y}) && below.contains({x, y + 2}) && below.contains({x + 2, y + 2})) {
            above.emplace(x + 1, y + 1);
        }
    }
    return above;
}

// Keeps the tiles that have a direct neighbour on all four sides and repeats them at the same
// place, so columns stay straight while the rim drops away. Diagonal neighbours are not asked for.
// A full 7 by 7 layer gives 5 by 5, then 3 by 3.
CellSet Aligned(const CellSet& below) {
    CellSet above;
    for (const auto& [x, y] : below) {
        if (below.contains({x - 2, y}) && below.contains({x + 2, y}) && below.contains({x, y - 2}) &&
            below.contains({x, y + 2})) {
            above.emplace(x, y);
        }
    }
    return above;
}

// ---- pictures -------------------------------------------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

// The rim counts as inside. u and v both run from -1 to 1 whatever the grid's proportions, so a
// disc is round on the grid just where the picture's aspect is 1; pictures that want a round one
// otherwise multiply v by their aspect first.
bool Disc(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

// Scales the offset by the half-axes and compares with the unit circle. Both a and b are divisors,
// so a caller that computes one has to keep it away from zero.
bool Oval(double u, double v, double cx, double cy, double a, double b) {
    const double du = (u - cx) / a;
    const double dv = (v - cy) / b;
    return du * du + dv * dv <= 1.0;
}

// An oval turned by `angle` (radians, anticlockwise).
bool TurnedOval(double u, double v, double cx, double cy, double a, double b, double angle) {
    // Instead of turning the oval, the point is turned back by the same angle about the centre,
    // after which the plain upright test applies with its centre at 0, 0.
    const double du = u - cx;
    const double dv = v - cy;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Oval(du * c + dv * s, -du * s + dv * c, 0, 0, a, b);
}

bool Box(double u, double v, double x0, double y0, double x1, double y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

// Each side value tells by its sign on which side of an edge the point lies. The point is inside
// when the three signs agree, so the corners may be given clockwise or anticlockwise. Zero fits
// both cases, which makes the edges part of the triangle and lets two triangles that share an edge
// join without a gap.
bool Triangle(double u, double v, double ax, double ay, double bx, double by, double cx, double cy) {
    const auto side = [&](double px, double py, double qx, double qy) {
        return (qx - px) * (v - py) - (qy - py) * (u - px);
    };
    const double d1 = side(ax, ay, bx, by);
    const double d2 = side(bx, by, cx, cy);
    const double d3 = side(cx, cy, ax, ay);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The angle from straight up, clockwise, 0 to 2 pi.
double Bearing(double u, double v) {
    // The arguments are swapped from the usual atan2(y, x), which moves zero to straight up and
    // makes the angle grow clockwise. A point to the right gives pi / 2; one to the left gives -pi
    // / 2, which is lifted to 3 pi / 2.
    const double a = std::atan2(u, v);
    return a < 0 ? a + 2 * kPi : a;
}

// A star of `points` straight-edged points, the valleys at `inner` of the radius.
bool Star(double u, double v, int points, double inner, double turn = 0) {
    const double sector = 2 * kPi / points;
    // Half a sector is added so that a point of the star falls in the middle of its sector. The 4
    // pi is a whole number of sectors, so it changes nothing but the sign: it keeps the argument
    // of fmod from going negative for a positive turn.
    double t = std::fmod(Bearing(u, v) + sector / 2 - turn + 4 * kPi, sector) / sector; // 0.5 at a point
    const double w = 1.0 - std::abs(2 * t - 1);
    // w is 1 at a point and 0 in a valley, and the permitted radius falls evenly with the angle
    // between them. With 5 points and inner 0.5 the limit is 1 straight up, 0.75 at 18 degrees and
    // 0.5 at 36 degrees.
    return std::hypot(u, v) <= inner + (1 - inner) * w;
}

// A flower of `petals` round petals reaching from `core` to the rim.
bool Flower(double u, double v, int petals, double core, double turn = 0) {
    // The halved angle together with abs gives one hump for each petal, and the humps meet without
    // a jump at bearing 0 for odd and even counts alike. The first petal points along turn. With 5
    // petals w drops to 0 at 36 degrees, where just the core radius is left.
    const double w = std::abs(std::cos(petals * (Bearing(u, v) - turn) / 2));
    // The square root lifts the middle values, which makes the petals broad and the gaps narrow:
    // halfway to a gap, w is 0.71 but the factor is 0.84.
    return std::hypot(u, v) <= core + (1 - core) * std::sqrt(w);
}

// Six arms with a tick on each, and a hub.
bool Snowflake(double u, double v, double arm, double tick, double hub) {
    const double r = std::hypot(u, v);
    if (r > 1.0) {
        return false;
    }
    if (r <= hub) {
        return true;
    }
    const double sector = kPi / 3;
    // Folds the bearing onto the nearest of the six arms, giving -30 to 30 degrees from its axis,
    // so that one arm is enough to describe them all. Bearing does not go below zero, which the
    // fmod relies on to give that range.
    const double a = std::fmod(Bearing(u, v) + sector / 2, sector) - sector / 2;
    // Distance from the arm's axis, with along the distance out along it. Past the plain arm the
    // permitted half-width swells to a peak at 0.62 and shrinks again: with arm 0.14 and tick 0.16
    // it is 0.30 there and 0.22 at 0.53.
    const double across = std::abs(r * std::sin(a));
    const double along = r * std::cos(a);
    if (across <= arm) {
        return true;
    }
    // Ticks leave the arm at 60 degrees two thirds of the way out.
    return along > 0.45 && along < 0.8 && across <= arm + tick * (1 - std::abs(along - 0.62) / 0.18);
}

using Test = std::function<bool(double, double)>;

Picture Make(std::string name, double aspect, Test inside) {
    return Picture{std::move(name), aspect, std::move(inside)};
}

// The wrapper keeps its own copy of the test, because the returned function outlives this call.
// Flipping the sign of u before asking the inner test mirrors the picture left to right;
// UpsideDown does the same with v.
Test Mirrored(Test inside) {
    return [inside](double u, double v) { return inside(-u, v); };
}

Test UpsideDown(Test inside) {
    return [inside](double u, double v) { return inside(u, -v); };
}

std::vector<Picture> Meadow() {
    return {
        Make("clover", 1.05,
             [](double u, double v) {
                 // Pictures are unions of simple shapes, so the parts are made to overlap
                 // slightly. A crack between two of them could fall on a row or column of cell
                 // centres and split the layout.
                 return Disc(u, v, -0.45, 0.3, 0.45) || Disc(u, v, 0.45, 0.3, 0.45) || Disc(u, v, 0, 0.68, 0.4) ||
                        Disc(u, v, 0, -0.1, 0.4) || Box(u, v, -0.12, -1, 0.12, -0.2);
             }),
        Make("sprout", 1.0,
             [](double u, double v) {
                 return TurnedOval(u, v, -0.45, 0.35, 0.55, 0.3, 0.5) ||
                        TurnedOval(u, v, 0.45, 0.35, 0.55, 0.3, -0.5) || Box(u, v, -0.14, -1, 0.14, 0.3) ||
                        Oval(u, v, 0, -0.95, 0.8, 0.2);
             }),
        Make("mushroom", 1.0,
             [](double u, double v) {
                 // The cap is the upper part of an oval, cut flat at v = 0.1. The stem reaches up
                 // to 0.15, past the cut, so that the two stay joined at any grid size.
                 return (Oval(u, v, 0, 0.1, 1, 0.85) && v >= 0.1) || Box(u, v, -0.3, -1, 0.3, 0.15);
             }),
        Make("daisy", 1.0, [](double u, double v) { return Flower(u, v, 8, 0.35) && !Disc(u, v, 0, 0, 0.18); }),
        Make("ladybird", 1.15,
             [](double u, double v) {
                 // The slit down the back shows only where a column of cell centres falls within
                 // 0.07 of the middle. With width 13 one column lies at u = 0 and is left out;
                 // with width 14 the nearest lie at 0.071 on either side and the body stays whole.
                 return (Oval(u, v, 0, -0.15, 0.9, 0.85) && std::abs(u) > 0.07) || Disc(u, v, 0, 0.72, 0.3);
             }),
        Make("snail", 0.8,
             [](double u, double v) {
                 return Disc(u, v, 0.15, 0.15, 0.65) || Box(u, v, -1, -1, 1, -0.55) || Box(u, v, -1, -1, -0.7, 0.1);
             }),
        Make("oak", 1.1,
             [](double u, double v) {
                 return Disc(u, v, 0, 0.35, 0.65) || Disc(u, v, -0.5, 0.05, 0.45) || Disc(u, v, 0.5, 0.05, 0.45) ||
                        Box(u, v, -0.2, -1, 0.2, 0);
             }),
        Make("sun", 1.0, [](double u, double v) { return Disc(u, v, 0, 0, 0.55) || Star(u, v, 8, 0.5); }),
        Make("caterpillar", 0.5,
             [](double u, double v) {
                 for (int i = 0; i < 5; ++i) {
                     const double cx = -0.78 + 0.39 * i;
                     // Five body discs sit 0.39 apart, from -0.78 to 0.78, with radius 0.26, so
                     // neighbours overlap. The sine moves them up and down a little. Halving v
                     // matches the aspect of 0.5 and keeps the discs round on the grid.
                     if (Disc(u / 1.0, v * 0.5, cx, 0.12 * std::sin(i * 1.6), 0.26)) {
                         return true;
                     }
                 }
                 return false;
             }),
        Make("rainbow", 0.6,
             [](double u, double v) {
                 // The ring is centred on the middle of the lower edge, and v is scaled by the
                 // aspect of 0.6 so that the arch is circular on the grid. Its outer edge tops out
                 // at v = 1 / 0.6 - 1, about 0.67.
                 const double r = std::hypot(u, (v + 1) * 0.6);
                 return r <= 1.0 && r >= 0.45;
             }),
    };
}

std::vector<Picture> Orchard() {
    return {
        Make("apple", 1.05,
             [](double u, double v) {
                 return Disc(u, v, -0.35, -0.1, 0.65) || Disc(u, v, 0.35, -0.1, 0.65) ||
                        Box(u, v, -0.08, 0.5, 0.1, 1) || TurnedOval(u, v, 0.35, 0.8, 0.3, 0.14, 0.4);
             }),
        Make("pear", 1.3,
             [](double u, double v) {
                 return Disc(u, v, 0, -0.35, 0.65) || Disc(u, v, 0, 0.3, 0.42) || Box(u, v, -0.08, 0.6, 0.08, 1);
             }),
        Make("cherries", 1.0,
             [](double u, double v) {
                 // The stalks are slanted strips: u may differ by less than 0.12 from a line that
                 // shifts with v. The left one runs from u = -0.5 at v = -0.1 to 0.1 at v = 0.9,
                 // the right one from 0.5 to -0.05, so they cross near the top, where the small
                 // box covers the crossing.
                 return Disc(u, v, -0.5, -0.5, 0.45) || Disc(u, v, 0.5, -0.55, 0.45) ||
                        (std::abs(u + 0.5 - (v + 0.1) * 0.6) < 0.12 && v > -0.2 && v < 0.9) ||
                        (std::abs(u - 0.5 + (v + 0.1) * 0.55) < 0.12 && v > -0.2 && v < 0.9) ||
                        Box(u, v, -0.1, 0.75, 0.12, 1);
             }),
        Make("strawberry", 1.15,
             [](double u, double v) {
                 // The tall oval trims the sharp upper corners off the triangle. In the star,
                 // factors above 1 shrink the shape: 1.2 and 2.5 give half-sizes of about 0.83 and
                 // 0.4 around v = 0.7.
                 return (Triangle(u, v, -1, 0.45, 1, 0.45, 0, -1) && Oval(u, v, 0, 0, 1.0, 1.4)) ||
                        Oval(u, v, 0, 0.4, 0.95, 0.35) || Star(u * 1.2, (v - 0.7) * 2.5, 5, 0.5);
             }),
        Make("lemon", 0.72, [](double u, double v) { return Oval(u, v, 0, 0, 0.85, 1) || Oval(u, v, 0, 0, 1, 0.25); }),
        Make("grapes", 1.25,
             [](double u, double v) {
                 // Each row holds a height and a number of grapes, both as double, which is why
                 // the number is cast back to int below.
                 const double rows[4][2] = {{0.55, 3}, {0.15, 3}, {-0.25, 2}, {-0.62, 1}};
                 for (const auto& row : rows) {
                     const int n = static_cast<int>(row[1]);
                     for (int i = 0; i < n; ++i) {
                         // Subtracting (n - 1) / 2.0 centres the row: three grapes sit at -0.62, 0
                         // and 0.62, two at -0.31 and 0.31. The divisor must stay a double, or a
                         // row of two would lose its half step. The radius 0.34 exceeds half the
                         // spacing, so grapes in a row overlap.
                         if (Disc(u, v, (i - (n - 1) / 2.0) * 0.62, row[0] - 0.15, 0.34)) {
                             return true;
                         }
                     }
                 }
                 return Box(u, v, -0.08, 0.6, 0.08, 1);
             }),
        Make("melon_slice", 0.6,
             [](double u, double v) {
                 // A half disc hanging from the upper edge, with v scaled by the aspect. The sine
                 // cuts slots inside radius 0.5 where it exceeds 0.7 in size, which is for u from
                 // about 0.13 to 0.39 on either side of the middle.
                 const double r = std::hypot(u, (v - 1) * 0.6);
                 return v <= 1 && r <= 1.0 && !(r < 0.5 && std::abs(std::sin(6 * u)) > 0.7);
             }),
        Make("banana", 0.75,
             [](double u, double v) { return Disc(u, v, 0, 0.6, 1.4) && !Disc(u, v, 0, 1.05, 1.45) && v > -1; }),
        Make("pineapple", 1.4,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.3, 0.75, 0.7) || Triangle(u, v, -0.45, 0.3, 0, 1, 0.1, 0.3) ||
                        Triangle(u, v, -0.1, 0.3, 0.35, 0.95, 0.45, 0.3) ||
                        Triangle(u, v, -0.7, 0.2, -0.55, 0.75, -0.2, 0.35);
             }),
        Make("plum", 1.0,
             [](double u, double v) {
                 return Disc(u, v, 0, -0.05, 0.92) && !(std::abs(u - 0.15 * v) < 0.08 && v > 0.1);
             }),
    };
}

std::vector<Picture> Blossoms() {
    return {
        Make("blossom5", 1.0, [](double u, double v) { return Flower(u, v, 5, 0.3); }),
        Make("blossom6", 1.0, [](double u, double v) { return Flower(u, v, 6, 0.25) && !Disc(u, v, 0, 0, 0.2); }),
        Make("tulip", 1.3,
             [](double u, double v) {
                 return (Oval(u, v, 0, 0.25, 0.75, 0.6) && v <= 0.45) ||
                        Triangle(u, v, -0.75, 0.2, -0.4, 0.9, 0, 0.3) || Triangle(u, v, -0.3, 0.3, 0, 0.95, 0.3, 0.3) ||
                        Triangle(u, v, 0, 0.3, 0.4, 0.9, 0.75, 0.2) || Box(u, v, -0.1, -1, 0.1, -0.2) ||
                        TurnedOval(u, v, 0.35, -0.6, 0.35, 0.14, 0.6);
             }),
        Make("heart", 0.95,
             [](double u, double v) {
                 // This is the well-known heart curve (x² + y² - 1)³ - x²y³ <= 0, with u and v
                 // scaled and shifted to fit it into the square. Down the middle, where x is 0, it
                 // spans y from -1 to 1, which is v from about -0.96 to 0.58.
                 const double x = u * 1.25;
                 const double y = v * 1.3 + 0.25;
                 const double a = x * x + y * y - 1;
                 return a * a * a - x * x * y * y * y <= 0;
             }),
        Make("bellflower", 1.2,
             [](double u, double v) {
                 return (Oval(u, v, 0, -0.05, 0.7, 0.75) && v > -0.55) ||
                        Triangle(u, v, -0.9, -0.75, -0.3, -0.55, -0.7, -0.2) ||
                        Triangle(u, v, 0.9, -0.75, 0.3, -0.55, 0.7, -0.2) || Box(u, v, -0.45, -0.75, 0.45, -0.5) ||
                        Box(u, v, -0.08, 0.6, 0.08, 1);
             }),
        Make("butterfly", 0.85,
             [](double u, double v) {
                 return TurnedOval(u, v, -0.5, 0.35, 0.5, 0.4, -0.4) || TurnedOval(u, v, 0.5, 0.35, 0.5, 0.4, 0.4) ||
                        TurnedOval(u, v, -0.4, -0.45, 0.38, 0.3, 0.4) ||
                        TurnedOval(u, v, 0.4, -0.45, 0.38, 0.3, -0.4) || Box(u, v, -0.1, -0.8, 0.1, 0.7);
             }),
        Make("bouquet", 1.3,
             [](double u, double v) {
                 return Disc(u, v, 0, 0.65, 0.35) || Disc(u, v, -0.55, 0.4, 0.33) || Disc(u, v, 0.55, 0.4, 0.33) ||
                        Disc(u, v, 0, 0.15, 0.3) || Triangle(u, v, -0.45, 0.05, 0.45, 0.05, 0, -1);
             }),
        Make("sakura", 1.0,
             [](double u, double v) {
                 const double a = Bearing(u, v);
                 // Angular distance from the middle of the nearest petal. Adding half a sector
                 // before fmod and taking it off afterwards puts zero on the petal's axis, so the
                 // cut below nicks the tip of each petal: within 0.12 radians of the axis and
                 // beyond radius 0.75.
                 const double notch = std::abs(std::fmod(a + 2 * kPi / 10, 2 * kPi / 5) - kPi / 5);
                 return Flower(u, v, 5, 0.2) && !(notch < 0.12 && std::hypot(u, v) > 0.75);
             }),
        Make("blossom4", 1.0,
             [](double u, double v) { return Flower(u, v, 4, 0.2, kPi / 4) || Disc(u, v, 0, 0, 0.35); }),
        Make("wreath", 1.0, [](double u, double v) { return Flower(u, v, 10, 0.75) && !Disc(u, v, 0, 0, 0.42); }),
    };
}

std::vector<Picture> Shore() {
    return {
        Make("scallop", 0.9,
             [](double u, double v) {
                 // Polar coordinates around the middle of the lower edge, so the shell is a fan
                 // opening 0.95 radians to each side. The rim is 1.85 from there straight up and
                 // dips by up to 0.12 between the ribs, first at an angle of about 0.35.
                 const double r = std::hypot(u, v + 1);
                 const double a = std::atan2(u, v + 1);
                 const double rim = 1.85 - 0.12 * std::abs(std::sin(4.5 * a));
                 return (r <= rim && std::abs(a) <= 0.95) || Box(u, v, -0.4, -1, 0.4, -0.7);
             }),
        Make("starfish", 1.0, [](double u, double v) { return Star(u, v, 5, 0.42); }),
        Make("wave", 0.7,
             [](double u, double v) {
                 // Both edges of the band follow the same sine, so it is 0.8 high at each u, from
                 // 0.55 below the crest line to 0.25 above it.
                 const double crest = 0.35 * std::sin(3.0 * u + 1.0);
                 return v <= crest + 0.25 && v >= crest - 0.55;
             }),
        Make("fish", 0.62,
             [](double u, double v) {
                 return Oval(u, v, -0.2, 0, 0.7, 0.8) || Triangle(u, v, 0.35, 0, 1, 0.75, 1, -0.75);
             }),
        Make("crab", 0.7,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.25, 0.6, 0.5) || Disc(u, v, -0.72, 0.55, 0.28) ||
                        Disc(u, v, 0.72, 0.55, 0.28) || Box(u, v, -0.85, -0.35, -0.55, 0.3) ||
                        Box(u, v, 0.55, -0.35, 0.85, 0.3) || Box(u, v, -1, -0.95, 1, -0.7);
             }),
        Make("sailboat", 1.1,
             [](double u, double v) {
                 // The sails are one triangle each. The hull is a four-cornered shape, wider at
                 // the top than at the bottom, made of two triangles that share the diagonal from
                 // (-1, -0.5) to (0.7, -1).
                 return Triangle(u, v, -0.05, -0.35, -0.05, 1, -0.85, -0.35) ||
                        Triangle(u, v, 0.08, -0.35, 0.08, 0.75, 0.7, -0.35) ||
                        Triangle(u, v, -1, -0.5, 1, -0.5, 0.7, -1) || Triangle(u, v, -1, -0.5, 0.7, -1, -0.7, -1);
             }),
        Make("parasol", 1.0,
             [](double u, double v) {
                 const double r = std::hypot(u, v - 0.05);
                 // The hem touches v = 0.05 at u = -1, -0.5, 0, 0.5 and 1 and arches up by 0.08
                 // between them, which gives four scallops.
                 const double scallop = 0.08 * std::abs(std::sin(4 * kPi * u / 2));
                 return (r <= 1 && v >= 0.05 + scallop) || Box(u, v, -0.08, -1, 0.1, 0.1);
             }),
        Make("conch", 1.25,
             [](double u, double v) {
                 return Triangle(u, v, -0.7, -0.3, 0.7, -0.3, 0, 1) || Oval(u, v, 0, -0.35, 0.75, 0.4) ||
                        Triangle(u, v, -0.3, -0.5, 0.3, -0.5, 0, -1);
             }),
        Make("lighthouse", 1.5,
             [](double u, double v) {
                 // && binds tighter than ?:, so the tower is tested first and the other parts are
                 // tried when that fails. Its triangle aims at v = 1.3, above the picture, and is
                 // cut at 0.45, which leaves a blunt top about 0.43 wide. From there to 0.55
                 // nothing is drawn, so the upper part stands clear of the tower.
                 return Triangle(u, v, -0.55, -0.85, 0.55, -0.85, 0, 1.3) && v < 0.45
                            ? true
                            : Box(u, v, -0.4, 0.55, 0.4, 0.8) || Triangle(u, v, -0.45, 0.8, 0.45, 0.8, 0, 1) ||
                                  Box(u, v, -1, -1, 1, -0.8);
             }),
        Make("shell_spiral", 1.0,
             [](double u, double v) {
                 const double r = std::hypot(u, v);
                 // Runs from 0 to 2 pi anticlockwise, starting at the left. The permitted radius
                 // grows with it: about 0.51 at the bottom, 0.68 on the right, 0.84 at the top and
                 // 1 back at the left, where it drops to 0.35 in one step and forms the shell's
                 // mouth.
                 const double a = std::atan2(v, u) + kPi;
                 return r <= 0.35 + 0.65 * a / (2 * kPi) || r < 0.3;
             }),
    };
}

std::vector<Picture> Fireflies() {
    return {
        Make("round_lantern", 1.2,
             [](double u, double v) {
                 return Oval(u, v, 0, 0, 0.9, 0.65) || Box(u, v, -0.45, 0.55, 0.45, 0.8) ||
                        Box(u, v, -0.45, -0.8, 0.45, -0.55) || Box(u, v, -0.08, -1, 0.08, 1);
             }),
        Make("tall_lantern", 1.5,
             [](double u, double v) {
                 return Box(u, v, -0.6, -0.6, 0.6, 0.55) || Triangle(u, v, -0.85, 0.55, 0.85, 0.55, 0, 1) ||
                        Box(u, v, -0.8, -0.8, 0.8, -0.6) || Box(u, v, -0.25, -1, 0.25, -0.8);
             }),
        Make("crescent", 1.0, [](double u, double v) { return Disc(u, v, 0, 0, 1) && !Disc(u, v, 0.42, 0.18, 0.78); }),
        Make("star5", 1.0, [](double u, double v) { return Star(u, v, 5, 0.5); }),
        Make("sparkle", 1.0, [](double u, double v) { return Star(u, v, 4, 0.3) || Disc(u, v, 0, 0, 0.3); }),
        Make("firefly", 1.0,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.2, 0.35, 0.75) || TurnedOval(u, v, -0.5, 0.4, 0.5, 0.3, 0.6) ||
                        TurnedOval(u, v, 0.5, 0.4, 0.5, 0.3, -0.6) || Disc(u, v, 0, 0.65, 0.25);
             }),
        Make("jar", 1.2,
             [](double u, double v) { return Oval(u, v, 0, -0.2, 0.9, 0.8) || Box(u, v, -0.5, 0.5, 0.5, 1); }),
        Make("moon_star", 0.9,
             [](double u, double v) {
                 return (Disc(u, v, -0.2, 0, 0.8) && !Disc(u, v, 0.15, 0.15, 0.62)) ||
                        Star((u - 0.62) * 2.6, (v - 0.45) * 2.6, 5, 0.45);
             }),
        Make("candle", 1.6,
             [](double u, double v) {
                 return Box(u, v, -0.45, -0.85, 0.45, 0.35) || Oval(u, v, 0, 0.7, 0.3, 0.32) ||
                        Box(u, v, -0.9, -1, 0.9, -0.8);
             }),
        Make("cloud", 0.6,
             [](double u, double v) {
                 // The puffs are discs in scaled coordinates: v is multiplied by the aspect of
                 // 0.6, so their centre heights are in that scale too. The first, at -0.2, sits at
                 // v = -0.33. The flat base is a plain box in unscaled v.
                 return Disc(u, v * 0.6, -0.5, -0.2, 0.45) || Disc(u, v * 0.6, 0.1, 0.05, 0.55) ||
                        Disc(u, v * 0.6, 0.6, -0.15, 0.4) || Box(u, v, -0.85, -1, 0.9, -0.4);
             }),
    };
}

std::vector<Picture> Tropics() {
    return {
        Make("palm", 1.2,
             [](double u, double v) {
                 // Four turned ovals form the crown. The trunk is a strip around the curve u =
                 // 0.05 (v + 1)², which stands at 0 at the foot and leans to about 0.14 at v =
                 // 0.7.
                 return TurnedOval(u, v, -0.45, 0.6, 0.55, 0.18, 0.35) ||
                        TurnedOval(u, v, 0.45, 0.6, 0.55, 0.18, -0.35) ||
                        TurnedOval(u, v, -0.35, 0.3, 0.5, 0.16, 0.9) || TurnedOval(u, v, 0.35, 0.3, 0.5, 0.16, -0.9) ||
                        (std::abs(u - 0.2 * (v + 1) * (v + 1) * 0.25) < 0.14 && v < 0.7);
             }),
        Make("hibiscus", 1.0, [](double u, double v) { return Flower(u, v, 5, 0.35, 0.3) && !Disc(u, v, 0, 0, 0.12); }),
        Make("turtle", 0.85,
             [](double u, double v) {
                 return Oval(u, v, 0, 0, 0.65, 0.6) || Disc(u, v, 0, 0.78, 0.22) || Disc(u, v, -0.7, 0.5, 0.2) ||
                        Disc(u, v, 0.7, 0.5, 0.2) || Disc(u, v, -0.65, -0.55, 0.2) || Disc(u, v, 0.65, -0.55, 0.2);
             }),
        Make("coconut", 1.0, [](double u, double v) { return Disc(u, v, 0, 0, 1) && !Disc(u, v, 0, 0, 0.5); }),
        Make("volcano", 0.85,
             [](double u, double v) {
                 return (Triangle(u, v, -1, -1, 1, -1, 0, 1.1) && v < 0.35) || Disc(u, v, -0.2, 0.6, 0.2) ||
                        Disc(u, v, 0.25, 0.8, 0.2);
             }),
        Make("parrot", 1.4,
             [](double u, double v) {
                 return Disc(u, v, 0.1, 0.55, 0.4) || Oval(u, v, 0, 0, 0.5, 0.55) ||
                        Triangle(u, v, -0.2, -0.3, 0.3, -0.3, 0.15, -1) ||
                        Triangle(u, v, 0.45, 0.7, 0.45, 0.4, 0.85, 0.45);
             }),
        Make("angelfish", 1.1,
             [](double u, double v) {
                 return Triangle(u, v, -0.8, 0, 0.4, 1, 0.4, -1) || Triangle(u, v, 0.35, 0, 1, 0.45, 1, -0.45);
             }),
        Make("pineapple_top", 1.3,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.35, 0.7, 0.65) || Star(u * 1.4, (v - 0.55) * 1.6, 5, 0.3);
             }),
        Make("seashore_sun", 0.8,
             [](double u, double v) {
                 return (Disc(u, v * 0.8, 0, -0.1, 0.7) && v > -0.45) || Box(u, v, -1, -1, 1, -0.6);
             }),
        Make("flamingo", 1.4,
             [](double u, double v) {
                 return Oval(u, v, 0.1, 0.05, 0.65, 0.35) || Box(u, v, -0.1, -1, 0.08, -0.2) ||
                        (std::abs(u + 0.45) < 0.12 && v > 0 && v < 0.85) || Disc(u, v, -0.35, 0.85, 0.18);
             }),
    };
}

std::vector<Picture> Maples() {
    return {
        Make("maple_leaf", 1.0,
             [](double u, double v) {
                 // The lowest part of the star is cleared around the middle, and the thin box then
                 // puts the stalk back into that gap. The box has to be joined after the cut, or
                 // it would be cut away with the rest.
                 return (Star(u, v - 0.1, 5, 0.45) && !(v < -0.35 && std::abs(u) < 0.3 && v > -0.9)) ||
                        Box(u, v, -0.08, -1, 0.08, -0.3);
             }),
        Make("oak_leaf", 1.4,
             [](double u, double v) {
                 // Narrows the oval by up to 0.15 as v changes, which draws the lobes; the full
                 // width returns at steps of 0.4 in v. The half-width stays between 0.6 and 0.75,
                 // so Oval does not divide by zero.
                 const double wiggle = 0.15 * std::abs(std::sin(4 * kPi * v / 1.6));
                 return Oval(u, v, 0, 0.1, 0.75 - wiggle, 0.9) || Box(u, v, -0.08, -1, 0.08, -0.5);
             }),
        Make("acorn", 1.25,
             [](double u, double v) {
                 return (Oval(u, v, 0, -0.15, 0.72, 0.85) && v < 0.3) || Oval(u, v, 0, 0.3, 0.95, 0.4) ||
                        Box(u, v, -0.08, 0.5, 0.12, 1);
             }),
        Make("pumpkin", 0.72,
             [](double u, double v) {
                 return Oval(u, v, -0.45, -0.1, 0.55, 0.85) || Oval(u, v, 0.45, -0.1, 0.55, 0.85) ||
                        Oval(u, v, 0, -0.1, 0.5, 0.9) || Box(u, v, -0.1, 0.65, 0.12, 1);
             }),
        Make("hedgehog", 0.7,
             [](double u, double v) {
                 // The name is also used by a Forest picture of a different shape, so a name tells
                 // pictures apart within a theme's list but not across themes.
                 return (Oval(u, v, 0, -0.5, 1, 1.2) && Star(u, v + 0.55, 14, 0.82)) || Disc(u, v, 0.9, -0.7, 0.15);
             }),
        Make("birch_leaf", 1.3,
             [](double u, double v) {
                 // The leaf is where two discs overlap, a pointed lens. Its half-width is 0.95 -
                 // 0.45 = 0.5 and its half-height is the root of 0.95² - 0.45², about 0.84.
                 return (Disc(u, v, -0.45, 0, 0.95) && Disc(u, v, 0.45, 0, 0.95)) || Box(u, v, -0.08, -1, 0.08, -0.6);
             }),
        Make("squirrel", 1.0,
             [](double u, double v) {
                 return Oval(u, v, 0.3, -0.3, 0.4, 0.6) || Disc(u, v, 0.35, 0.45, 0.28) ||
                        TurnedOval(u, v, -0.45, 0.1, 0.35, 0.85, -0.3);
             }),
        Make("twin_leaves", 0.9,
             [](double u, double v) {
                 return TurnedOval(u, v, -0.4, 0.1, 0.3, 0.85, 0.5) || TurnedOval(u, v, 0.4, 0.1, 0.3, 0.85, -0.5) ||
                        Box(u, v, -0.1, -1, 0.1, -0.5);
             }),
        Make("basket", 0.8,
             [](double u, double v) {
                 // Two triangles sharing a diagonal make the sloping body, as in the sailboat's
                 // hull. The handle is a ring kept just above the body's rim at v = 0.1, so the
                 // opening under it stays empty.
                 return Triangle(u, v, -1, 0.1, 1, 0.1, 0.6, -1) || Triangle(u, v, -1, 0.1, 0.6, -1, -0.6, -1) ||
                        (Disc(u, v, 0, 0.1, 0.9) && !Disc(u, v, 0, 0.1, 0.65) && v > 0.1);
             }),
        Make("pinecone", 1.4,
             [](double u, double v) { return Oval(u, v, 0, 0, 0.7, 1) && std::abs(std::sin(7 * v)) < 0.92; }),
    };
}

std::vector<Picture> Snow() {
    return {
        Make("snowflake", 1.0, [](double u, double v) { return Snowflake(u, v, 0.14, 0.16, 0.3); }),
        Make("snowflake_fine", 1.0, [](double u, double v) { return Snowflake(u, v, 0.1, 0.12, 0.2); }),
        Make("snowflake_bold", 1.0, [](double u, double v) { return Snowflake(u, v, 0.2, 0.1, 0.4); }),
        Make("snowman", 1.5,
             [](double u, double v) {
                 // v is multiplied by the aspect of 1.5 to keep the balls round, and their centres
                 // are given in that scale: -0.85 stands for v = -0.57 and 0.35 for v = 0.23. The
                 // box uses plain v.
                 return Disc(u, v * 1.5, 0, -0.85, 0.68) || Disc(u, v * 1.5, 0, 0.35, 0.5) ||
                        Box(u, v, -0.4, 0.8, 0.4, 1);
             }),
        Make("fir", 1.3,
             [](double u, double v) {
                 return Triangle(u, v, -0.55, 0.35, 0.55, 0.35, 0, 1) ||
                        Triangle(u, v, -0.8, -0.25, 0.8, -0.25, 0, 0.6) ||
                        Triangle(u, v, -1, -0.75, 1, -0.75, 0, 0.1) || Box(u, v, -0.15, -1, 0.15, -0.7);
             }),
        Make("mitten", 1.2,
             [](double u, double v) {
                 return Oval(u, v, 0.1, 0.1, 0.6, 0.8) || TurnedOval(u, v, -0.55, 0.05, 0.22, 0.4, 0.5) ||
                        Box(u, v, -0.45, -1, 0.65, -0.6);
             }),
        Make("igloo", 0.65,
             [](double u, double v) { return Disc(u, v, 0, -1, 1) && v >= -1 && !Box(u, v, -0.2, -1, 0.2, -0.55); }),
        Make("bell", 1.0,
             [](double u, double v) {
                 return (Oval(u, v, 0, 0, 0.65, 0.8) && v > -0.4) || Box(u, v, -0.95, -0.7, 0.95, -0.4) ||
                        Disc(u, v, 0, -0.8, 0.2) || Box(u, v, -0.1, 0.75, 0.1, 1);
             }),
        Make("icicles", 0.7,
             [](double u, double v) {
                 if (v > 0.55) {
                     return true;
                 }
                 // Position within one icicle, from 0 to 1 with the tip at 0.5. A period of 0.5 in
                 // u puts four icicles across the picture, and the solid band above v = 0.55 holds
                 // them together.
                 const double phase = std::fmod(u + 1 + 10, 0.5) / 0.5;
                 const double depth = 0.55 - (1.5 + 0.4 * std::sin(9 * u)) * std::abs(2 * phase - 1) * 0.0 -
                                      1.4 * (1 - std::abs(2 * phase - 1));
                 return v > depth && std::abs(2 * phase - 1) < 0.7;
             }),
        Make("snow_globe", 1.15,
             [](double u, double v) {
                 return Disc(u, v * 1.15, 0, 0.2, 0.85) || Box(u, v, -0.75, -1, 0.75, -0.7) ||
                        Box(u, v, -0.55, -0.75, 0.55, -0.55);
             }),
        Make("cabin", 0.9,
             [](double u, double v) {
                 // The door is taken out of the walls before the roof and the chimney are joined
                 // on, so the cut affects nothing but the walls.
                 const bool walls = Box(u, v, -0.8, -1, 0.8, 0.1) && !Box(u, v, -0.2, -1, 0.2, -0.45);
                 return walls || Triangle(u, v, -1, 0.05, 1, 0.05, 0, 1) || Box(u, v, 0.4, 0.3, 0.65, 0.95);
             }),
        Make("penguin", 1.4,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.2, 0.7, 0.75) || Disc(u, v * 1.4, 0, 0.95, 0.42) ||
                        TurnedOval(u, v, -0.72, -0.2, 0.15, 0.45, -0.35) ||
                        TurnedOval(u, v, 0.72, -0.2, 0.15, 0.45, 0.35) || Box(u, v, -0.5, -1, 0.5, -0.9);
             }),
        Make("star6", 1.0, [](double u, double v) { return Star(u, v, 6, 0.55) && !Disc(u, v, 0, 0, 0.2); }),
    };
}

std::vector<Picture> Pond() {
    return {
        Make("lotus", 0.75,
             [](double u, double v) {
                 return TurnedOval(u, v, 0, 0.1, 0.3, 0.8, 0) || TurnedOval(u, v, -0.45, -0.05, 0.25, 0.7, 0.6) ||
                        TurnedOval(u, v, 0.45, -0.05, 0.25, 0.7, -0.6) ||
                        TurnedOval(u, v, -0.7, -0.45, 0.2, 0.5, 1.2) || TurnedOval(u, v, 0.7, -0.45, 0.2, 0.5, -1.2) ||
                        Oval(u, v, 0, -0.75, 0.75, 0.25);
             }),
        Make("lily_pad", 0.8,
             [](double u, double v) {
                 // Bearing is zero straight up, so the notch straddles the point where it wraps
                 // and needs two comparisons: 0.35 radians to the right and 0.05 to the left.
                 const double a = Bearing(u, v);
                 return Disc(u, v, 0, 0, 1) && !(a < 0.35 || a > 2 * kPi - 0.05);
             }),
        Make("ripples", 1.0,
             [](double u, double v) {
                 const double r = std::hypot(u, v);
                 return r <= 0.3 || (r >= 0.55 && r <= 1);
             }),
        Make("droplet", 1.3,
             [](double u, double v) {
                 return Disc(u, v, 0, -0.35, 0.65) || Triangle(u, v, -0.58, -0.1, 0.58, -0.1, 0, 1);
             }),
        Make("frog", 0.8,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.2, 1, 0.6) || Disc(u, v, -0.55, 0.5, 0.35) || Disc(u, v, 0.55, 0.5, 0.35);
             }),
        Make("koi", 1.5,
             [](double u, double v) {
                 return Oval(u, v, 0, 0.2, 0.55, 0.75) || Triangle(u, v, 0, -0.3, -0.6, -1, 0.6, -1) ||
                        TurnedOval(u, v, -0.55, 0.1, 0.3, 0.15, -0.6) || TurnedOval(u, v, 0.55, 0.1, 0.3, 0.15, 0.6);
             }),
        Make("water_lily", 1.0, [](double u, double v) { return Flower(u, v, 12, 0.55) && !Disc(u, v, 0, 0, 0.15); }),
        Make("dragonfly", 1.1,
             [](double u, double v) {
                 return TurnedOval(u, v, -0.5, 0.45, 0.5, 0.16, 0.2) || TurnedOval(u, v, 0.5, 0.45, 0.5, 0.16, -0.2) ||
                        TurnedOval(u, v, -0.45, 0.05, 0.45, 0.15, -0.2) ||
                        TurnedOval(u, v, 0.45, 0.05, 0.45, 0.15, 0.2) || Box(u, v, -0.1, -1, 0.1, 0.8);
             }),
        Make("lotus_bud", 1.4,
             [](double u, double v) {
                 // The pointed bud is the overlap of two discs, cut off at v = -0.4. The oval
                 // beneath it reaches up to v = -0.25, past the cut, and the stalk starts inside
                 // the oval, so the three parts hang together.
                 return (Disc(u, v, -0.5, -0.1, 0.9) && Disc(u, v, 0.5, -0.1, 0.9) && v > -0.4) ||
                        Oval(u, v, 0, -0.55, 0.9, 0.3) || Box(u, v, -0.1, -1, 0.1, -0.5);
             }),
        Make("reeds", 1.2,
             [](double u, double v) {
                 return (std::abs(u + 0.5) < 0.14 && v < 0.9) || (std::abs(u) < 0.14 && v < 0.5) ||
                        (std::abs(u - 0.5) < 0.14 && v < 0.75) || Oval(u, v, -0.5, 0.55, 0.2, 0.35) ||
                        Oval(u, v, 0.5, 0.45, 0.2, 0.3) || Box(u, v, -1, -1, 1, -0.75);
             }),
    };
}

std::vector<Picture> Forest() {
    return {
        Make("toadstool", 1.2,
             [](double u, double v) {
                 return (Oval(u, v, 0, 0.2, 1, 0.75) && v >= 0.2) || Box(u, v, -0.25, -1, 0.25, 0.25) ||
                        Oval(u, v, 0, -0.95, 0.6, 0.15);
             }),
        Make("owl", 1.3,
             [](double u, double v) {
                 return (Oval(u, v, 0, -0.1, 0.85, 0.9) && !Disc(u, v, -0.35, 0.3, 0.15) &&
                         !Disc(u, v, 0.35, 0.3, 0.15)) ||
                        Triangle(u, v, -0.85, 0.5, -0.3, 0.75, -0.75, 1) ||
                        Triangle(u, v, 0.85, 0.5, 0.3, 0.75, 0.75, 1);
             }),
        Make("fox", 0.9,
             [](double u, double v) {
                 return Triangle(u, v, -1, 0.3, 1, 0.3, 0, -1) || Triangle(u, v, -0.95, 0.3, -0.3, 0.3, -0.75, 1) ||
                        Triangle(u, v, 0.95, 0.3, 0.3, 0.3, 0.75, 1);
             }),
        Make("crystal", 1.4,
             [](double u, double v) {
                 // The upper band narrows as it rises: |u| may reach 1.2 - (v - 0.4), which cuts
                 // nothing up to v = 0.6 and leaves 0.8 at v = 0.8. The corners therefore look
                 // bevelled.
                 return Triangle(u, v, -1, 0.4, 1, 0.4, 0, -1) ||
                        (Box(u, v, -1, 0.4, 1, 0.8) && std::abs(u) < 1.2 - (v - 0.4));
             }),
        Make("crown", 0.75,
             [](double u, double v) {
                 // A zigzag with period 0.5 that is 1 at u = -1, -0.5, 0, 0.5 and 1 and 0 halfway
                 // between. The upper edge follows it from v = 1 at the points down to -0.1 in the
                 // valleys, which is where the solid band begins.
                 const double phase = std::abs(std::fmod(u + 1 + 2, 0.5) / 0.5 * 2 - 1);
                 return Box(u, v, -1, -1, 1, -0.1) || (v < 1 - 1.1 * (1 - phase) && v > -0.2);
             }),
        Make("castle", 1.0,
             [](double u, double v) {
                 const bool wall = Box(u, v, -0.7, -1, 0.7, 0.2) && !Disc(u, v, 0, -1, 0.35);
                 // The towers are joined after the gate has been cut, so a tower reaching into the
                 // opening would fill it. The middle one starts at v = 0 and the gate ends at
                 // -0.65, which keeps them apart.
                 const bool towers =
                     Box(u, v, -1, -1, -0.55, 0.75) || Box(u, v, 0.55, -1, 1, 0.75) || Box(u, v, -0.25, 0, 0.25, 1);
                 return wall || towers;
             }),
        Make("potion", 1.3,
             [](double u, double v) {
                 return Disc(u, v, 0, -0.3, 0.7) || Box(u, v, -0.25, 0.2, 0.25, 0.85) || Box(u, v, -0.4, 0.8, 0.4, 1);
             }),
        Make("cat", 1.0,
             [](double u, double v) {
                 return Oval(u, v, 0, -0.15, 0.95, 0.8) || Triangle(u, v, -0.95, 0.2, -0.25, 0.55, -0.85, 1) ||
                        Triangle(u, v, 0.95, 0.2, 0.25, 0.55, 0.85, 1);
             }),
        Make("bunny", 1.5,
             [](double u, double v) {
                 return Disc(u, v, 0, -0.5, 0.55) || TurnedOval(u, v, -0.3, 0.4, 0.2, 0.6, 0.15) ||
                        TurnedOval(u, v, 0.3, 0.4, 0.2, 0.6, -0.15);
             }),
        Make("hedgehog", 0.75,
             [](double u, double v) {
                 // A round back of spines over short legs, the snout to the right.
                 const bool back = Oval(u, v, -0.1, -0.1, 0.85, 0.85) && v > -0.6;
                 // The star is slightly larger than the oval back, so the tips of the spines show
                 // past it. Spines are left out below v = -0.3 and right of u = 0.5 to keep the
                 // legs and the snout clear.
                 const bool spines = Star((u + 0.1) / 0.95, (v + 0.1) / 0.95, 11, 0.82) && v > -0.3 && u < 0.5;
                 return back || spines || Triangle(u, v, 0.55, 0.1, 0.55, -0.55, 1, -0.4) ||
                        Box(u, v, -0.6, -1, -0.35, -0.5) || Box(u, v, 0.15, -1, 0.4, -0.5);
             }),
        Make("stump", 0.85,
             [](double u, double v) {
                 return Box(u, v, -0.6, -0.7, 0.6, 0.7) || Oval(u, v, 0, 0.7, 0.6, 0.25) ||
                        Triangle(u, v, -0.6, -0.2, -0.6, -0.7, -1, -1) || Triangle(u, v, 0.6, -0.2, 0.6, -0.7, 1, -1) ||
                        Box(u, v, -0.2, -1, 0.2, -0.7);
             }),
        Make("mushroom_house", 1.2,
             [](double u, double v) {
                 const bool cap = Oval(u, v, 0, 0.15, 1, 0.85) && v >= 0.15;
                 const bool house = Box(u, v, -0.6, -1, 0.6, 0.2) && !Box(u, v, -0.15, -1, 0.15, -0.55);
                 return cap || house;
             }),
        Make("wand_star", 1.0,
             [](double u, double v) {
                 // The factors of 1.6 shrink the star to a radius of 0.625 around (0.3, 0.3). The
                 // stick is measured along the two diagonals, 0.7071 being 1 / sqrt(2): it runs
                 // from -0.95 to 0.05 along the rising diagonal and stays within 0.1 of it, and u
                 // < 0 ends it at the middle.
                 return Star((u - 0.3) * 1.6, (v - 0.3) * 1.6, 5, 0.45) ||
                        (std::abs((u + v) * 0.7071 + 0.45) < 0.5 && std::abs((u - v) * 0.7071) < 0.1 && u < 0);
             }),
    };
}

// Each theme's own pictures, then a few borrowed from its neighbours turned about, so that every pack has enough.
std::vector<Picture> ThemePictures(int theme) {
    // The position in this table is the theme number, so reordering it changes which pictures a
    // theme gets. Pictures builds ten themes, which has to match the number of entries here.
    static const std::vector<std::vector<Picture> (*)()> themes = {Meadow,  Orchard, Blossoms, Shore, Fireflies,
                                                                   Tropics, Maples,  Snow,     Pond,  Forest};
    std::vector<Picture> pictures = themes[static_cast<size_t>(theme) % themes.size()]();
    const std::vector<Picture> neighbour = themes[static_cast<size_t>(theme + 3) % themes.size()]();
    // Takes each third picture of the theme three places on, wrapping round after the last. Theme
    // 0 borrows scallop, fish, parasol and shell_spiral from Shore, so with 10 pictures of its own
    // and 4 tumbled ones it ends up with 18.
    for (size_t i = 0; i < neighbour.size(); i += 3) {
        Picture turned = neighbour[i];
        turned.name += "_mirrored";
        turned.inside = Mirrored(turned.inside);
        pictures.push_back(std::move(turned));
    }
    // The first four entries are the theme's own, since each list holds more than four and the
    // borrowed ones were added behind them. The limit of 4 also stops the loop from running on
    // into what it appends.
    for (size_t i = 0; i < pictures.size() && i < 4; ++i) {
        // A copy, not a reference: push_back may move the vector's storage and leave a reference
        // into it dangling.
        Picture turned = pictures[i];
        turned.name += "_tumbled";
        turned.inside = UpsideDown(turned.inside);
        pictures.push_back(std::move(turned));
    }
    return pictures;
}

// The covered cells of a layer's tiles.
std::set<std::pair<int, int>> Covered(const CellSet& tiles) {
    // Expands each tile to its two by two cells. Layers are compared by cells because a tile may
    // rest on parts of several tiles below.
    std::set<std::pair<int, int>> cells;
    for (const auto& [x, y] : tiles) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                cells.emplace(x + dx, y + dy);
            }
        }
    }
    return cells;
}

// Tiles over the cells, row by row: each run of places where a tile may lie takes as many tiles as fit, centred
// in the run; of the two row phases the one giving more tiles.
CellSet Pack(const std::function<int(int, int)>& cellsIn, int width, int height, int needed) {
    // cellsIn tells how many of the four cells under a tile at (x, y) are usable, and needed is
    // how many it must have: BuildPicture asks for 3 for the bottom layer and passes 4 for packed
    // layers above. If no place qualifies, the result is empty.
    CellSet best;
    for (int phase = 0; phase < 2; ++phase) {
        CellSet tiles;
        // Rows are two cells apart, so tiles of different rows cannot overlap. The phase decides
        // whether they start at y = 0 or 1, which matters for shapes whose edge falls on an odd
        // row.
        for (int y = phase; y + 1 < height; y += 2) {
            int x = 0;
            while (x + 1 < width) {
                if (cellsIn(x, y) < needed) {
                    ++x;
                    continue;
                }
                int last = x; // the run of places x to last
                while (last + 2 < width && cellsIn(last + 1, y) >= needed) {
                    ++last;
                }
                // Places x to last are possible positions, and tiles take every second one. Places
                // 0 to 4 hold three tiles at 0, 2 and 4 with nothing to spare; places 0 to 3 hold
                // two, which can start at 0 or at 1. The start chosen above the loop compares the
                // free cells left and right of the run, x and width - 2 - last, so mirrored runs
                // get mirrored tiles.
                const int count = (last - x) / 2 + 1;
                // With a cell to spare, the tiles move towards the middle (a mirrored run moves the other way).
                const int start = (last - x) % 2 == 1 && x < width - 2 - last ? x + 1 : x;
                for (int i = 0; i < count; ++i) {
                    tiles.emplace(start + 2 * i, y);
                }
                // Place last + 1 has failed or does not fit, and a tile at last covers cells last
                // and last + 1, so last + 2 is the first place that cannot overlap this run.
                x = last + 2;
            }
        }
        // The comparison is strict, so phase 0 wins a tie.
        if (tiles.size() > best.size()) {
            best = std::move(tiles);
        }
    }
    return best;
}

} // namespace

// The masks are built on the first call, and the reference stays valid for the rest of the
// program. Each is 7 by 7, written top row first with '#' for a tile; Bottom does the flip to y
// upwards.
const std::vector<ShapeMask>& LayoutShapes::Masks() {
    static const std::vector<ShapeMask> masks = {
        {"block", {"#######", "#######", "#######", "#######", "#######", "#######", "#######"}},
        {"diamond", {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}},
        {"heart", {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."}},
        {"cross", {"..###..", "..###..", "#######", "#######", "#######", "..###..", "..###.."}},
        {"butterfly", {"##...##", "###.###", "#######", ".#####.", "#######", "###.###", "##...##"}},
        {"fir", {"...#...", "..###..", ".#####.", "..###..", ".#####.", "#######", "...#..."}},
        {"chevron", {"#.....#", "##...##", "###.###", "#######", ".#####.", "..###..", "...#..."}},
        {"hourglass", {"#######", ".#####.", "..###..", "..###..", "..###..", ".#####.", "#######"}},
        {"towers", {"###.###", "###.###", "###.###", "#######", "###.###", "###.###", "###.###"}},
        {"bloom", {"..#.#..", ".#####.", "##.#.##", ".#####.", "##.#.##", ".#####.", "..#.#.."}},
        {"cottage", {"...#...", "..###..", ".#####.", "#######", "##.#.##", "##.#.##", "#######"}},
        {"ladder", {"##...##", "#######", "##...##", "#######", "##...##", "#######", "##...##"}},
        {"lantern", {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
        {"crown", {"#..#..#", "##.#.##", "#######", "#######", "#######", ".#####.", "......."}},
        {"anchor", {"..###..", "...#...", "#..#..#", "##.#.##", "#######", ".#####.", "..###.."}},
        {"kite", {"...#...", "..###..", ".#####.", "#######", "#######", ".#####.", "..###.."}},
    };
    return masks;
}

const char* LayoutShapes::RuleName(UpperRule rule) {
    switch (rule) {
    case UpperRule::HALF_PYRAMID:
        return "half pyramid";
    case UpperRule::ALIGNED:
        return "aligned";
    case UpperRule::DOUBLED:
        return "doubled";
    }
    return "";
}

// Fills the lists for the ten themes on the first call and hands out references into them
// afterwards. Nothing is added later, so those references stay valid. Numbers from 10 up wrap
// round: theme 12 gives the list of theme 2.
const std::vector<Picture>& LayoutShapes::Pictures(int theme) {
    static std::vector<std::vector<Picture>> pictures;
    if (pictures.empty()) {
        for (int t = 0; t < 10; ++t) {
            pictures.push_back(ThemePictures(t));
        }
    }
    return pictures[static_cast<size_t>(theme) % pictures.size()];
}

const char* LayoutShapes::StackName(Stack stack) {
    switch (stack) {
    case Stack::PYRAMID:
        return "pyramid";
    case Stack::DOUBLED:
        return "doubled";
    case Stack::TOWERS:
        return "towers";
    case Stack::STAIRS:
        return "stairs";
    case Stack::TIERS:
        return "tiers";
    case Stack::KEEP:
        return "keep";
    }
    return "";
}

// Draws the picture on a grid of width cells, packs the bottom layer and then adds layers until
// maxLayers is reached or a layer comes out empty. The bottom layer is made whatever maxLayers
// says.
std::vector<LayoutTile> LayoutShapes::BuildPicture(const Picture& picture, int width, Stack stack, int maxLayers) {
    // aspect is height over width: width 12 with aspect 0.5 gives 6 rows. The height stops at 15,
    // and since v is spread over whatever rows there are, a taller picture is squashed and not cut
    // off: width 12 with aspect 1.5 would need 18 rows and gets 15.
    const int height = std::min(15, static_cast<int>(std::lround(width * picture.aspect)));
    std::vector<std::vector<bool>> drawn(static_cast<size_t>(width), std::vector<bool>(static_cast<size_t>(height)));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Samples at the middle of the cell, so the grid is symmetrical about 0. With width 4,
            // u takes -0.75, -0.25, 0.25 and 0.75.
            const double u = (x + 0.5) / width * 2 - 1;
            const double v = (y + 0.5) / height * 2 - 1;
            drawn[static_cast<size_t>(x)][static_cast<size_t>(y)] = picture.inside(u, v);
        }
    }
    const auto in = [&](int x, int y) {
        // Cells outside the grid count as not drawn, and the bounds are tested before drawn is
        // indexed.
        return x >= 0 && y >= 0 && x < width && y < height && drawn[static_cast<size_t>(x)][static_cast<size_t>(y)];
    };
    // Three drawn cells out of four are enough for a bottom tile, so slanted and round edges keep
    // tiles that hang over the outline by one cell. Asking for four would thin out narrow parts
    // such as stalks.
    std::vector<CellSet> layers{Pack(
        [&](int x, int y) { return in(x, y) + in(x + 1, y) + in(x, y + 1) + in(x + 1, y + 1); }, width, height, 3)};
    while (static_cast<int>(layers.size()) < maxLayers) {
        // Refers into layers, so it holds until the push_back at the end of the round, which may
        // move the elements. It is taken afresh in each round.
        const CellSet& below = layers.back();
        const std::set<std::pair<int, int>> cells = Covered(below);
        const auto on = [&](int x, int y) { return cells.contains({x, y}) ? 1 : 0; };
        CellSet above;
        // Straight copies at the start of a stack. The size is the number of layers already there,
        // so DOUBLED gets three equal layers, TIERS four and KEEP five. After that they fall
        // through to the last branch and taper like a pyramid.
        if ((stack == Stack::DOUBLED && layers.size() <= 2) || (stack == Stack::TIERS && layers.size() <= 3) ||
            (stack == Stack::KEEP && layers.size() <= 4)) {
            above = below;
        } else if (stack == Stack::TOWERS) {
            // A tile stays on its column while a cell all round it is covered below.
            for (const auto& [x, y] : below) {
                // Checks the four by four block made of the tile and a ring one cell wide around
                // it, corners included. The tile is repeated at the same place when the whole
                // block is covered, so towers lose their outer tiles without shifting.
                bool inner = true;
                for (int dx = -1; dx <= 2 && inner; ++dx) {
                    for (int dy = -1; dy <= 2 && inner; ++dy) {
                        inner = on(x + dx, y + dy) == 1;
                    }
                }
                if (inner) {
                    above.emplace(x, y);
                }
            }
        } else if (stack == Stack::STAIRS) {
            // Each layer starts two cells further right, row by row, so that the rows rise as steps.
            above = Pack(
                [&](int x, int y) {
                    // A place counts when its four cells and the two cells to the left of both
                    // rows are covered; otherwise 4 is taken off, which puts it below the needed
                    // 4. Over cells 0 to 7 the tiles at 0, 2, 4 and 6 carry 2, 4 and 6, and those
                    // carry 4 and 6.
                    return on(x, y) + on(x + 1, y) + on(x, y + 1) + on(x + 1, y + 1) -
                           (on(x - 1, y) + on(x - 2, y) < 2 || on(x - 1, y + 1) + on(x - 2, y + 1) < 2 ? 4 : 0);
                },
                width, height + 1, 4);
        } else {
            // Half a tile in from every edge of the layer below.
            above = Pack(
                [&](int x, int y) {
                    // Counts the cells of the place whose four direct neighbours are covered as
                    // well, and all four must pass. In a wide enough block, a row of cells 0 to 7
                    // leaves 1 to 6, so four tiles at 0, 2, 4 and 6 carry three at 1, 3 and 5.
                    int count = 0;
                    for (int dx = 0; dx < 2; ++dx) {
                        for (int dy = 0; dy < 2; ++dy) {
                            const int cx = x + dx;
                            const int cy = y + dy;
                            count += on(cx, cy) && on(cx - 1, cy) && on(cx + 1, cy) && on(cx, cy - 1) && on(cx, cy + 1)
                                         ? 1
                                         : 0;
                        }
                    }
                    return count;
                },
                width, height + 1, 4);
        }
        // Every tile above lies on tiles below.
        for (auto it = above.begin(); it != above.end();) {
            // x and y refer into the set's node, so they are read before erase removes it. erase
            // returns the next position, which keeps the loop going without touching the removed
            // one.
            const auto& [x, y] = *it;
            it = on(x, y) + on(x + 1, y) + on(x, y + 1) + on(x + 1, y + 1) == 4 ? std::next(it) : above.erase(it);
        }
        // Without this stop, an empty layer would be added again and again until maxLayers, as
        // nothing can rest on it.
        if (above.empty()) {
            break;
        }
        layers.push_back(std::move(above));
    }
    std::vector<LayoutTile> tiles;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        for (const auto& [x, y] : layers[layer]) {
            tiles.push_back(LayoutTile{'o', x, y, static_cast<int>(layer)});
        }
    }
    // Bottom row up, left to right, layer by layer.
    std::stable_sort(tiles.begin(), tiles.end(), [](const LayoutTile& a, const LayoutTile& b) {
        // The sets order their tiles by x and then y, so the list has to be sorted again to run
        // row by row within a layer.
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return tiles;
}

// Grows layers from a mask until maxLayers is reached or nothing fits; the bottom layer is made in
// any case. For the full block and three layers, HALF_PYRAMID gives 49 + 36 + 25 = 110 tiles,
// ALIGNED 49 + 25 + 9 = 83 and DOUBLED 49 + 49 + 36 = 134.
std::vector<LayoutTile> LayoutShapes::Build(const ShapeMask& mask, UpperRule rule, int maxLayers) {
    std::vector<CellSet> layers{Bottom(mask)};
    while (static_cast<int>(layers.size()) < maxLayers) {
        const CellSet& below = layers.back();
        CellSet above;
        // Just the second layer is a copy; from the third on DOUBLED goes on as a half pyramid.
        // This differs from Stack::DOUBLED in BuildPicture, which makes two copies.
        if (rule == UpperRule::DOUBLED && layers.size() == 1) {
            above = below;
        } else if (rule == UpperRule::ALIGNED) {
            above = Aligned(below);
        } else {
            above = HalfPyramid(below);
        }
        if (above.empty()) {
            break;
        }
        layers.push_back(std::move(above));
    }
    std::vector<LayoutTile> tiles;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        std::vector<std::pair<int, int>> cells(layers[layer].begin(), layers[layer].end());
        // Bottom row up, left to right.
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        for (const auto& [x, y] : cells) {
            tiles.push_back(LayoutTile{'o', x, y, static_cast<int>(layer)});
        }
    }
    return tiles;
}

// Removes tiles in mirrored pairs from the highest layer until count are left, so the layout stays
// as symmetrical as the number allows. As the highest layer is the one that shrinks, no tile loses
// its support, and the order of the remaining tiles is kept. count is expected to be zero or more.
void LayoutShapes::TrimTo(std::vector<LayoutTile>& tiles, int count) {
    while (static_cast<int>(tiles.size()) > count) {
        // The top layer and the extent are measured again in each round, because the last removal
        // may have emptied a layer or narrowed the layout. The extent spans the tiles of all
        // layers, not just the top one.
        int top = 0;
        int minX = 1000, maxX = -1000;
        for (const LayoutTile& tile : tiles) {
            top = std::max(top, tile.layer);
            minX = std::min(minX, tile.x);
            maxX = std::max(maxX, tile.x);
        }
        const int mirror = minX + maxX; // x' = mirror - x
        // The top tile nearest the middle goes first, then its mirror image.
        size_t best = tiles.size();
        int bestDistance = 1 << 20;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].layer != top) {
                continue;
            }
            // Doubling x avoids the half that the middle would need when mirror is odd. The factor
            // of 100 lets closeness to the middle decide first and y break ties, lowest row first,
            // as long as y stays below 100. With mirror 6, a tile at x = 3 scores 0 + y and one at
            // x = 1 scores 400 + y.
            const int distance = std::abs(2 * tiles[i].x - mirror) * 100 + tiles[i].y;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        // Copied before the erase, since its layer, row and column are needed to find the partner.
        const LayoutTile removed = tiles[best];
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(best));
        // When one tile was enough, its partner stays, or the list would end up shorter than
        // count.
        if (static_cast<int>(tiles.size()) <= count) {
            break;
        }
        // A tile on the axis is its own mirror image and is already gone, so nothing matches and
        // the round removes one tile. The same happens where the layout has no partner at that
        // place.
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].layer == removed.layer && tiles[i].y == removed.y && tiles[i].x == mirror - removed.x) {
                tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// Writes a comment line, the origin and one character grid for each layer. tiles must hold at
// least one tile, because the grid size comes from their extent, and comment should be a single
// line, as the '#' is put in front of it once.
std::string LayoutShapes::ToText(const std::vector<LayoutTile>& tiles, const std::string& comment) {
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000, top = 0;
    for (const LayoutTile& tile : tiles) {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minY = std::min(minY, tile.y);
        maxY = std::max(maxY, tile.y);
        top = std::max(top, tile.layer);
    }
    std::ostringstream text;
    text << "# " << comment << "\n";
    text << "origin " << minX << " " << minY << "\n";
    // One extent serves all layers, so the grids have the same size and a single origin places
    // them. Tiles at x = 0 to 12 give 13 columns.
    const int width = maxX - minX + 1;
    const int height = maxY - minY + 1;
    for (int layer = 0; layer <= top; ++layer) {
        std::vector<std::string> grid(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        for (const LayoutTile& tile : tiles) {
            if (tile.layer == layer) {
                // A tile is written as one character at its lower left cell, and the other three
                // cells are not marked. The top line stands for maxY, which turns y upwards into
                // text downwards. A full bottom row reads o.o.o and a half pyramid row above it
                // .o.o. in the same columns.
                grid[static_cast<size_t>(maxY - tile.y)][static_cast<size_t>(tile.x - minX)] = tile.symbol;
            }
        }
        text << "layer " << layer << "\n";
        for (const std::string& row : grid) {
            text << row << "\n";
        }
    }
    return text.str();
}

} // namespace content
