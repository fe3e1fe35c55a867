/*
 * Turns an art recipe into a sprite atlas: one image with all frames and a JSON table of where
 * each one lies. Draw starts SDL_ttf, lets Pack choose the places, has FrameDrawer draw each frame
 * on a canvas of its own and copies that canvas to its place. Glyph frames take their fonts from a
 * FontSet, which has to be gone before SDL_ttf is shut down. The first failure ends the drawing
 * and its reason travels back through the error string. Write then saves the result of a
 * successful Draw.
 */
#include "tools/art_generator/ArtGenerator.h"

#include "engine/render/Texture.h"
#include "engine/storage/JsonText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Glyphs are first drawn at this size to measure their ink, then at the size that fits their box.
constexpr int kMeasureSize = 200;

// Stores the reason if the caller gave a place for it and returns false, so that a failing path is
// a single return statement.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// At least four hex digits: 0x41 becomes U+0041 and 0x1F004 becomes U+1F004. Even eight digits fit
// the buffer.
std::string CodePointText(std::uint32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// A glyph's coverage and the box of its ink.
struct GlyphImage {
    int width = 0;
    int height = 0;
    // One value from 0 to 1 for each pixel, row after row, without the padding that a surface may
    // have at its row ends.
    std::vector<float> alpha;
    int inkLeft = 0;
    int inkTop = 0;
    int inkRight = 0; // exclusive
    // Also exclusive, so the ink's height is inkBottom - inkTop.
    int inkBottom = 0;
};

// The fonts a drawing opens, by file and size, closed together.
class FontSet {
public:
    explicit FontSet(std::string dir) : dir_(std::move(dir)) {}
    // Needs SDL_ttf to be running still; the scope in ArtGenerator::Draw sees to that order.
    ~FontSet() {
        for (auto& [key, font] : fonts_) {
            TTF_CloseFont(font);
        }
    }
    // The set owns its fonts; a copy would close the same ones a second time.
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font stays owned by the set and lives as long as it does, so callers must not close it.
    // A font that fails to open is not remembered, and asking again tries again.
    TTF_Font* Get(const std::string& file, int size, std::string* error) {
        auto found = fonts_.find({file, size});
        if (found != fonts_.end()) {
            return found->second;
        }
        const std::string path = (std::filesystem::path(dir_) / file).string();
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (font == nullptr) {
            Fail(error, "font " + path + " cannot be opened: " + TTF_GetError());
            return nullptr;
        }
        fonts_[{file, size}] = font;
        return font;
    }

private:
    std::string dir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Draws one character in white, so that alpha alone carries its coverage. Nothing comes back when
// rendering fails or when the glyph has no ink, as with a space.
std::optional<GlyphImage> RenderGlyph(TTF_Font* font, std::uint32_t cp) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return std::nullopt;
    }
    // This format has its bytes in the order R, G, B, A in memory on every platform, which is why
    // the loop can take alpha from the fourth byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the conversion is checked, so the early return below does not leak it.
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    GlyphImage glyph;
    glyph.width = rgba->w;
    glyph.height = rgba->h;
    glyph.alpha.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    // The ink box starts inside out, with left and top at the far ends and right and bottom at 0.
    // The first inked pixel sets all four; if there is none, the box stays that way and the test
    // at the end finds it.
    glyph.inkLeft = rgba->w;
    glyph.inkTop = rgba->h;
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are pitch bytes apart, which can be more than 4 * w; the alpha array is packed,
            // so the two indexes differ.
            const std::uint8_t a = bytes[y * rgba->pitch + x * 4 + 3];
            glyph.alpha[static_cast<std::size_t>(y * rgba->w + x)] = a / 255.0f;
            // Even the faintest edge pixel counts as ink, so that none of the smooth edge is cut
            // off when only the ink box is copied.
            if (a > 0) {
                glyph.inkLeft = std::min(glyph.inkLeft, x);
                glyph.inkTop = std::min(glyph.inkTop, y);
                glyph.inkRight = std::max(glyph.inkRight, x + 1);
                glyph.inkBottom = std::max(glyph.inkBottom, y + 1);
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (glyph.inkRight <= glyph.inkLeft || glyph.inkBottom <= glyph.inkTop) {
        return std::nullopt;
    }
    return glyph;
}

// Draws single frames, choosing the method by the frame's kind. The tile kinds take their size
// from the recipe's tile style, the others from the frame itself. Colours are looked up by fixed
// names, so a frame must carry those its kind uses. The recipe and the fonts are held by reference
// and have to outlive the drawer.
class FrameDrawer {
public:
    FrameDrawer(const ArtRecipe& recipe, FontSet& fonts) : recipe_(recipe), fonts_(fonts) {}

    // Only frames that draw a glyph can report a failure. A kind without a branch here leaves the
    // canvas transparent and still returns true, so a new kind needs its own branch.
    bool Draw(const FrameRecipe& frame, ArtCanvas& canvas, std::string* error) {
        const std::string& kind = frame.kind;
        if (kind == "tile_face") {
            return DrawTileFace(frame, canvas, error);
        }
        if (kind == "tile_back") {
            DrawTileBack(frame, canvas);
        } else if (kind == "tile_bird") {
            DrawTileBird(frame, canvas);
        } else if (kind == "tile_gold") {
            DrawTileGold(frame, canvas);
        } else if (kind == "tile_shape") {
            DrawTileShape(frame, canvas);
        } else if (kind == "glow") {
            DrawGlow(frame, canvas);
        } else if (kind == "sparkle") {
            DrawSparkle(frame, canvas);
        } else if (kind == "dot") {
            DrawDot(frame, canvas);
        } else if (kind == "wheel") {
            DrawWheel(frame, canvas);
        } else if (kind == "bird") {
            DrawBird(frame, canvas);
        } else if (kind == "mascot") {
            DrawMascot(frame, canvas);
        } else if (kind == "panel") {
            DrawPanel(frame, canvas);
        } else if (kind == "button") {
            DrawButton(frame, canvas);
        } else if (kind == "star") {
            DrawStar(frame, canvas);
        } else if (kind == "icon") {
            // An icon with a code point is a glyph of the symbols font, kept 8% off each side: in
            // a 100-pixel frame it fits the box from 8 to 92. One without is drawn from its shape
            // name.
            if (frame.glyph != 0) {
                const float w = static_cast<float>(frame.width);
                const float h = static_cast<float>(frame.height);
                return DrawGlyph(recipe_.symbolsFont, frame.glyph, frame.colors.at("fill"), canvas, w * 0.08f,
                                 h * 0.08f, w * 0.84f, h * 0.84f, frame.name, error);
            }
            DrawIcon(frame, canvas);
        }
        return true;
    }

private:
    // The raised tile: a side that shows at the left and bottom, an edge line round the face, the face itself.
    void DrawTileBody(ArtCanvas& c, const ArtColor& side, const ArtColor& faceTop, const ArtColor& faceBottom) const {
        const TileStyle& s = recipe_.tile;
        const float w = static_cast<float>(s.width);
        const float h = static_cast<float>(s.height);
        const float t = static_cast<float>(s.thickness);
        const float r = s.radius;
        const ArtColor sideDark = side.Scaled(0.78f);
        // The side and the face are the same size, moved apart by the thickness. For a 100 x 120
        // tile of thickness 10 the side covers x 0 to 90 and y 10 to 120, the face x 10 to 100 and
        // y 0 to 110, so 10 pixels of side stay visible at the left and bottom.
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(0, t, w - t, h - t, r),
               [=](float, float y) { return ArtColor::Mix(side, sideDark, y / h); });
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(t, 0, w - t, h - t, r), s.edge);
        // Set in by 2 pixels all round, which leaves the edge colour as a line. Taking the same 2
        // off the radius keeps the line even round the corners.
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(t + 2, 2, w - t - 4, h - t - 4, std::max(r - 2, 0.0f)),
               [=](float, float y) { return ArtColor::Mix(faceTop, faceBottom, y / (h - t)); });
    }

    // The face's inner box, where symbols go.
    void FaceBox(float margin, float& x, float& y, float& w, float& h) const {
        const TileStyle& s = recipe_.tile;
        // The 2 is the edge line that DrawTileBody leaves round the face. With width 100,
        // thickness 10 and margin 6, x is 18 and w is 74, so the box ends at 92, 6 pixels short of
        // the face's own end at 98.
        x = static_cast<float>(s.thickness) + 2 + margin;
        y = 2 + margin;
        w = static_cast<float>(s.width - s.thickness) - 4 - 2 * margin;
        h = static_cast<float>(s.height - s.thickness) - 4 - 2 * margin;
    }

    // The body has to come first, since the glyph is blended over it. This is the one tile kind
    // that can fail, when the symbols font or the glyph is not to be had.
    bool DrawTileFace(const FrameRecipe& frame, ArtCanvas& c, std::string* error) {
        const TileStyle& s = recipe_.tile;
        DrawTileBody(c, s.side, s.face, s.face.Scaled(0.93f));
        float x, y, w, h;
        FaceBox(6, x, y, w, h);
        return DrawGlyph(recipe_.symbolsFont, frame.glyph, frame.colors.at("ink"), c, x, y, w, h, frame.name, error);
    }

    void DrawTileBack(const FrameRecipe& frame, ArtCanvas& c) const {
        const TileStyle& s = recipe_.tile;
        const ArtColor back = frame.colors.at("back");
        const ArtColor pattern = frame.colors.at("pattern");
        DrawTileBody(c, s.side, back, back.Scaled(0.85f));
        float x, y, w, h;
        FaceBox(8, x, y, w, h);
        const auto inner = ArtCanvas::RoundRect(x, y, w, h, s.radius * 0.6f);
        // The frame line is the 4-pixel band between this box and the same box set in by 4.
        c.Fill(x, y, x + w, y + h,
               ArtCanvas::Outline(inner, ArtCanvas::RoundRect(x + 4, y + 4, w - 8, h - 8, s.radius * 0.5f)), pattern);
        // A lattice of diamonds inside the frame line.
        const auto lattice = [=](float px, float py) {
            // Two sets of diagonal lines, repeating every 22 pixels, cross to make the diamonds.
            // fmod keeps the sign of its first argument, and px - x - (py - y) turns negative
            // towards the lower left, where each negative result would count as a line. Adding ten
            // whole cells keeps it positive for a box up to 220 pixels tall and does not move the
            // pattern.
            const float cell = 22.0f;
            const float a = std::fmod(px - x + py - y, cell);
            const float b = std::fmod(px - x - (py - y) + 10 * cell, cell);
            return a < 2.5f || b < 2.5f;
        };
        // Set in by 10, which leaves a gap of 6 pixels between the frame line and the lattice.
        const auto field = ArtCanvas::RoundRect(x + 10, y + 10, w - 20, h - 20, s.radius * 0.4f);
        c.Fill(
            x, y, x + w, y + h, [=](float px, float py) { return field(px, py) && lattice(px, py); },
            pattern.WithAlpha(pattern.a * 0.8f));
    }

    void DrawTileBird(const FrameRecipe& frame, ArtCanvas& c) const {
        const TileStyle& s = recipe_.tile;
        DrawTileBody(c, s.side, s.face, s.face.Scaled(0.93f));
        float x, y, w, h;
        FaceBox(6, x, y, w, h);
        const float u = std::min(w, h) / 130.0f; // the bird is drawn on a 130-pixel square
        const float cx = x + w * 0.5f;
        const float cy = y + h * 0.5f;
        const float W = static_cast<float>(s.width);
        const float H = static_cast<float>(s.height);
        const ArtColor body = frame.colors.at("body");
        const ArtColor wing = frame.colors.at("wing");
        const ArtColor beak = frame.colors.at("beak");
        const ArtColor eye = frame.colors.at("eye");
        // Painted from back to front. The legs begin at 40 units below the centre and the body
        // reaches down to 46, so the body hides their upper ends; the tail is tucked under it in
        // the same way.
        c.Fill(0, 0, W, H, ArtCanvas::Capsule(cx - 8 * u, cy + 40 * u, cx - 12 * u, cy + 54 * u, 5 * u), beak);
        c.Fill(0, 0, W, H, ArtCanvas::Capsule(cx + 10 * u, cy + 40 * u, cx + 12 * u, cy + 54 * u, 5 * u), beak);
        c.Fill(0, 0, W, H,
               ArtCanvas::Polygon({cx - 34 * u, cy + 4 * u, cx - 62 * u, cy - 12 * u, cx - 54 * u, cy + 24 * u}),
               body.Scaled(0.85f));
        c.Fill(0, 0, W, H, ArtCanvas::Ellipse(cx, cy + 12 * u, 42 * u, 34 * u), body);
        c.Fill(0, 0, W, H, ArtCanvas::Circle(cx + 22 * u, cy - 24 * u, 25 * u), body);
        // The wing lies on the body and so has to follow it; the beak, the eye and the glint come
        // after the head for the same reason.
        c.Fill(0, 0, W, H, ArtCanvas::Ellipse(cx - 8 * u, cy + 16 * u, 26 * u, 15 * u), wing);
        c.Fill(0, 0, W, H,
               ArtCanvas::Polygon({cx + 42 * u, cy - 34 * u, cx + 64 * u, cy - 24 * u, cx + 42 * u, cy - 15 * u}),
               beak);
        c.Fill(0, 0, W, H, ArtCanvas::Circle(cx + 30 * u, cy - 30 * u, 6 * u), eye);
        c.Fill(0, 0, W, H, ArtCanvas::Circle(cx + 32 * u, cy - 32 * u, 2 * u), ArtColor{1, 1, 1, 1});
    }

    void DrawTileGold(const FrameRecipe& frame, ArtCanvas& c) const {
        const TileStyle& s = recipe_.tile;
        const ArtColor gold = frame.colors.at("gold");
        const ArtColor shine = frame.colors.at("shine");
        const ArtColor mark = frame.colors.at("mark");
        // The gold itself makes the tile: 62% of it for the side, and a face that runs from the
        // shine colour at the top to plain gold at the bottom.
        DrawTileBody(c, gold.Scaled(0.62f), shine, gold);
        float x, y, w, h;
        FaceBox(8, x, y, w, h);
        c.Fill(x, y, x + w, y + h,
               ArtCanvas::Outline(ArtCanvas::RoundRect(x, y, w, h, s.radius * 0.6f),
                                  ArtCanvas::RoundRect(x + 3, y + 3, w - 6, h - 6, s.radius * 0.5f)),
               mark);
        const float r = std::min(w, h) * 0.36f;
        const float cx = x + w * 0.5f;
        const float cy = y + h * 0.5f;
        // The star is drawn twice, first with its tips 4 pixels further out in the mark colour, so
        // that the second one is left with a border.
        c.Fill(x, y, x + w, y + h, ArtCanvas::Polygon(StarPoints(cx, cy + r * 0.06f, r + 4, 0.46f)), mark);
        c.Fill(x, y, x + w, y + h, ArtCanvas::Polygon(StarPoints(cx, cy + r * 0.06f, r, 0.46f)), shine);
    }

    // The outline of a whole tile (side and face) in one colour: a veil that a tint darkens.
    void DrawTileShape(const FrameRecipe& frame, ArtCanvas& c) const {
        const TileStyle& s = recipe_.tile;
        const float w = static_cast<float>(s.width);
        const float h = static_cast<float>(s.height);
        const float t = static_cast<float>(s.thickness);
        // The same two rectangles as in DrawTileBody, so that the veil lies exactly over a drawn
        // tile. A change to the outline there has to be made here as well.
        const auto side = ArtCanvas::RoundRect(0, t, w - t, h - t, s.radius);
        const auto face = ArtCanvas::RoundRect(t, 0, w - t, h - t, s.radius);
        // Both parts go into one fill. Two fills would blend a see-through colour twice where side
        // and face overlap, and the veil would show a darker patch.
        c.Fill(
            0, 0, w, h, [=](float px, float py) { return side(px, py) || face(px, py); }, frame.colors.at("fill"));
    }

    // Signed distance from a rounded rectangle's edge (negative inside).
    static float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
        // qx and qy measure how far the point lies beyond the rectangle's core, the part left
        // after taking r off each side. For a 100 x 60 rectangle with r 10, the centre gives -40
        // and -20, hence -20 - 10 = -30, the depth below the nearest edge. A point 10 pixels to
        // the right of it at half height gives 20 and -20, hence 20 - 10 = 10.
        const float qx = std::abs(px - (x + w * 0.5f)) - (w * 0.5f - r);
        const float qy = std::abs(py - (y + h * 0.5f)) - (h * 0.5f - r);
        const float ox = std::max(qx, 0.0f);
        const float oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }

    // A soft light round a rounded rectangle set in from the frame's edges by the light's spread: brightest on the
    // rectangle's edge, fading out both ways; filled, a faint wash covers the inside too.
    void DrawGlow(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        // 9% of the shorter side, but at least 4 pixels: a 200 x 100 frame gets 9. The rectangle
        // is set in by the same amount, so the light has just faded out where the frame ends.
        const float spread = std::max(4.0f, std::min(w, h) * 0.09f);
        const float x = spread;
        const float y = spread;
        const float r = frame.radius;
        const ArtColor fill = frame.colors.at("fill");
        const bool filled = frame.filled;
        // The shape accepts every point, because the fading is done by the paint's alpha and not
        // by coverage.
        c.Fill(
            0, 0, w, h, [](float, float) { return true; },
            [=](float px, float py) {
                const float d = RoundRectDistance(px, py, x, y, w - 2 * x, h - 2 * y, r);
                // Falls evenly from 1 on the edge to 0 at the spread; squaring it makes the tail
                // softer, so halfway out 0.25 is left.
                float a = std::max(0.0f, 1.0f - std::abs(d) / spread);
                a = a * a;
                if (filled && d < 0) {
                    // The wash starts at 0.15 just inside the edge and reaches 0.3 at three
                    // spreads deep. Taking the larger of the two keeps the bright edge where it is
                    // stronger.
                    a = std::max(a, 0.15f + 0.15f * std::min(1.0f, -d / (3 * spread)));
                }
                return fill.WithAlpha(fill.a * a);
            });
    }

    // A four-pointed twinkle with a round bright core.
    void DrawSparkle(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        const float rx = w * 0.48f;
        const float ry = h * 0.48f;
        // How far the inner corners between the points lie from the centre on each axis. A smaller
        // share makes the four points thinner.
        const float n = std::min(w, h) * 0.09f;
        c.Fill(0, 0, w, h,
               ArtCanvas::Polygon({cx, cy - ry, cx + n, cy - n, cx + rx, cy, cx + n, cy + n, cx, cy + ry, cx - n,
                                   cy + n, cx - rx, cy, cx - n, cy - n}),
               frame.colors.at("fill"));
        const ArtColor core = frame.colors.at("detail");
        const float coreR = std::min(w, h) * 0.16f;
        // The core is solid up to a fifth of this circle's radius, then fades to a fifth of its
        // strength at the rim, since 1.2 - 1 leaves 0.2.
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, coreR * 1.6f), [=](float px, float py) {
            const float d = std::hypot(px - cx, py - cy) / (coreR * 1.6f);
            return core.WithAlpha(core.a * std::clamp(1.2f - d, 0.0f, 1.0f));
        });
    }

    // A prize wheel: eight sectors in `fill` and `detail` by turns, bounded at every multiple of 45 degrees (sector k
    // is centred at 22.5 + 45 k degrees), inside a rim of `edge` with a hub in the middle.
    void DrawWheel(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        // One pixel is kept free so that the smooth edge is not cut by the frame.
        const float r = std::min(w, h) * 0.5f - 1;
        const float rim = r * 0.08f;
        const ArtColor fill = frame.colors.at("fill");
        const ArtColor detail = frame.colors.at("detail");
        const ArtColor edge = frame.colors.at("edge");
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, r), edge);
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, r - rim), [=](float px, float py) {
            // cy - py turns the downward y axis round, so degrees run counterclockwise from the
            // right. atan2 gives -180 to 180; adding 360 makes that positive, and the modulo takes
            // the full turn out again. Straight up is 450, sector 10 % 8 = 2, in `fill`; 10
            // degrees below the right is 350, sector 7, in `detail`.
            const float degrees = std::atan2(cy - py, px - cx) * 57.29578f + 360.0f;
            const int sector = static_cast<int>(degrees / 45.0f) % 8;
            // Darkens towards the outside, by 12% at radius r.
            const float shade = 1.0f - 0.12f * std::hypot(px - cx, py - cy) / r;
            return (sector % 2 == 0 ? fill : detail).Scaled(shade);
        });
        // The spokes lie on the sector boundaries, k times 45 degrees in radians, with the sine
        // subtracted for the same downward y axis. They have to follow the sectors, which would
        // otherwise cover them.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785398f;
            c.Fill(0, 0, w, h,
                   ArtCanvas::Capsule(cx, cy, cx + std::cos(a) * (r - rim), cy - std::sin(a) * (r - rim), r * 0.025f),
                   ArtColor::Mix(edge, ArtColor{1, 1, 1, 1}, 0.25f));
        }
        // The hub comes last, because all eight spokes meet in the middle and it hides their
        // joint.
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, r * 0.16f), edge);
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, r * 0.11f), ArtColor::Mix(fill, ArtColor{1, 1, 1, 1}, 0.3f));
    }

    // A round particle, solid in the middle and fading to its rim.
    void DrawDot(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        const float r = std::min(w, h) * 0.5f - 1;
        const ArtColor fill = frame.colors.at("fill");
        c.Fill(0, 0, w, h, ArtCanvas::Circle(cx, cy, r), [=](float px, float py) {
            // The factor 1.6 keeps the dot solid up to 0.375 of the radius, where 1.6 * 0.625 is
            // 1; from there alpha falls evenly to 0 at the rim.
            const float d = std::hypot(px - cx, py - cy) / r;
            return fill.WithAlpha(fill.a * std::clamp(1.6f * (1.0f - d), 0.0f, 1.0f));
        });
    }

    // The mascot facing the viewer: a round body with a pale belly, two wings, two eyes, a beak and feet.
    void DrawMascot(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float u = std::min(w, h) / 100.0f; // laid out on a 100-pixel square
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        const ArtColor body = frame.colors.at("body");
        const ArtColor belly = frame.colors.at("belly");
        const ArtColor wing = frame.colors.at("wing");
        const ArtColor beak = frame.colors.at("beak");
        const ArtColor eye = frame.colors.at("eye");
        // Each part is tested over the whole frame, so no box has to be kept in step when a part
        // is moved or resized.
        auto fill_ = [&](const ArtCanvas::Shape& s, const ArtColor& color) { c.Fill(0, 0, w, h, s, color); };
        // Feet, then the wings behind the body, the body, the belly, the tuft, the face.
        fill_(ArtCanvas::Capsule(cx - 14 * u, cy + 38 * u, cx - 18 * u, cy + 46 * u, 4 * u), beak);
        fill_(ArtCanvas::Capsule(cx + 14 * u, cy + 38 * u, cx + 18 * u, cy + 46 * u, 4 * u), beak);
        fill_(ArtCanvas::Ellipse(cx - 36 * u, cy + 6 * u, 12 * u, 20 * u), wing);
        fill_(ArtCanvas::Ellipse(cx + 36 * u, cy + 6 * u, 12 * u, 20 * u), wing);
        // The shading runs from 40 units above the centre to 40 below. The body reaches down to
        // 42, so the share is clamped to keep its lowest rows from going darker than 85%.
        c.Fill(0, 0, w, h, ArtCanvas::Ellipse(cx, cy + 2 * u, 38 * u, 40 * u), [=](float, float py) {
            return ArtColor::Mix(body, body.Scaled(0.85f), std::clamp((py - cy + 40 * u) / (80 * u), 0.0f, 1.0f));
        });
        fill_(ArtCanvas::Ellipse(cx, cy + 16 * u, 24 * u, 22 * u), belly);
        // The tuft's base lies just below the body's upper edge and has the body's colour, so no
        // seam shows between the two.
        fill_(ArtCanvas::Polygon({cx - 6 * u, cy - 36 * u, cx, cy - 48 * u, cx + 6 * u, cy - 36 * u}), body);
        // One pass for each eye, mirrored by the sign. The offsets shrink from 13 to 12 to 11
        // units, which puts the pupils and glints a little towards the beak.
        for (float side : {-1.0f, 1.0f}) {
            fill_(ArtCanvas::Circle(cx + side * 13 * u, cy - 12 * u, 8 * u), ArtColor{1, 1, 1, 1});
            fill_(ArtCanvas::Circle(cx + side * 12 * u, cy - 11 * u, 4.5f * u), eye);
            fill_(ArtCanvas::Circle(cx + side * 11 * u, cy - 13 * u, 1.5f * u), ArtColor{1, 1, 1, 1});
        }
        fill_(ArtCanvas::Polygon({cx - 7 * u, cy - 3 * u, cx + 7 * u, cy - 3 * u, cx, cy + 7 * u}), beak);
    }

    // The rescued bird in flight, seen from the side and heading up to the right; the frames differ in the wing.
    void DrawBird(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float u = std::min(w, h) / 100.0f; // laid out on a 100-pixel square
        const float cx = w * 0.5f;
        // Placed below the middle to leave room for the raised wing: in a 100-pixel frame the
        // centre is at 55 and the wing's tip at 9.
        const float cy = h * 0.55f;
        const ArtColor body = frame.colors.at("body");
        const ArtColor wing = frame.colors.at("wing");
        const ArtColor beak = frame.colors.at("beak");
        const ArtColor eye = frame.colors.at("eye");
        auto fill_ = [&](const ArtCanvas::Shape& s, const ArtColor& color) { c.Fill(0, 0, w, h, s, color); };
        // Tail, body, head.
        fill_(ArtCanvas::Polygon({cx - 20 * u, cy + 4 * u, cx - 44 * u, cy + 16 * u, cx - 38 * u, cy - 4 * u}),
              body.Scaled(0.85f));
        // The head's circle overlaps the body in the same colour, so the two run together; the
        // tail is darker and was drawn before, so the body covers its root.
        fill_(ArtCanvas::Ellipse(cx - 2 * u, cy, 26 * u, 18 * u), body);
        fill_(ArtCanvas::Circle(cx + 20 * u, cy - 14 * u, 15 * u), body);
        fill_(ArtCanvas::Polygon({cx + 32 * u, cy - 20 * u, cx + 46 * u, cy - 14 * u, cx + 32 * u, cy - 8 * u}), beak);
        fill_(ArtCanvas::Circle(cx + 24 * u, cy - 18 * u, 4 * u), eye);
        fill_(ArtCanvas::Circle(cx + 25 * u, cy - 19 * u, 1.5f * u), ArtColor{1, 1, 1, 1});
        // The wing from the shoulder: raised, level or lowered.
        const float tipY = frame.shape == "up" ? cy - 46 * u : frame.shape == "down" ? cy + 34 * u : cy - 6 * u;
        const float tipX = frame.shape == "level" ? cx - 30 * u : cx - 14 * u;
        fill_(ArtCanvas::Polygon({cx - 12 * u, cy - 4 * u, cx + 10 * u, cy - 4 * u, tipX, tipY}), wing);
    }

    void DrawPanel(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float r = frame.radius;
        // The border's width follows the corner radius, a fifth of it but at least 3 pixels: a
        // radius of 24 gives 4.8. The inner radius is reduced by the same amount to keep the
        // border even at the corners.
        const float e = std::max(3.0f, r * 0.2f);
        const ArtColor fill = frame.colors.at("fill");
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(0, 0, w, h, r), frame.colors.at("edge"));
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(e, e, w - 2 * e, h - 2 * e, std::max(r - e, 0.0f)),
               [=](float, float y) { return ArtColor::Mix(fill, fill.Scaled(0.92f), y / h); });
    }

    void DrawButton(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float r = frame.radius;
        // An eighth of the height, rounded so that the bottom of the face falls on a whole pixel:
        // 12 for a button 96 high. The lip is a copy of the face moved down by this much, so only
        // its lowest strip shows.
        const float lip = std::round(h / 8.0f);
        const ArtColor fill = frame.colors.at("fill");
        const ArtColor top = ArtColor::Mix(fill, ArtColor{1, 1, 1, 1}, 0.25f);
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(0, lip, w, h - lip, r), frame.colors.at("lip"));
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(0, 0, w, h - lip, r),
               [=](float, float y) { return ArtColor::Mix(top, fill, y / (h - lip)); });
        // A see-through white band across the upper part as a highlight. It starts half a radius
        // in and is a full radius narrower than the button, so both sides keep the same margin.
        c.Fill(0, 0, w, h, ArtCanvas::RoundRect(r * 0.5f, 3, w - r, (h - lip) * 0.38f, r * 0.5f),
               ArtColor{1, 1, 1, 0.22f});
    }

    // The corners of a five-pointed star as the x, y pairs that Polygon takes: tips at `outer` and
    // notches at `outer` times `innerRatio` by turns, 36 degrees apart. The first angle is -90
    // degrees, which points up because y grows downwards; with `outer` 10 the first tip is 10
    // above the centre.
    static std::vector<float> StarPoints(float cx, float cy, float outer, float innerRatio) {
        std::vector<float> points;
        for (int i = 0; i < 10; ++i) {
            const float radius = i % 2 == 0 ? outer : outer * innerRatio;
            const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            points.push_back(cx + radius * std::cos(angle));
            points.push_back(cy + radius * std::sin(angle));
        }
        return points;
    }

    void DrawStar(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float outer = std::min(w, h) * 0.5f - 1;
        const float edge = std::max(2.0f, outer * 0.1f);
        const float cx = w * 0.5f;
        // The top tip reaches `outer` above the centre but the two lower tips only about 0.81 of
        // it below, so the star is moved down a little to look centred.
        const float cy = h * 0.5f + outer * 0.06f;
        const auto outside = ArtCanvas::Polygon(StarPoints(cx, cy, outer, 0.48f));
        // The inner star has shorter tips but the same proportions, so its slanted sides move in
        // by less than the tips do: shortening by 2 * edge leaves a border about 0.84 * edge wide
        // along the sides.
        const auto inside = ArtCanvas::Polygon(StarPoints(cx, cy, outer - 2 * edge, 0.48f));
        // Filled, the inner star is laid over a whole star in the edge colour. Otherwise the edge
        // is drawn as a band of its own, so that a see-through inside shows what is behind the
        // sprite and not the edge colour.
        if (frame.filled) {
            c.Fill(0, 0, w, h, outside, frame.colors.at("edge"));
            const ArtColor fill = frame.colors.at("fill");
            c.Fill(0, 0, w, h, inside, [=](float, float y) {
                return ArtColor::Mix(ArtColor::Mix(fill, ArtColor{1, 1, 1, 1}, 0.35f), fill, y / h);
            });
        } else {
            c.Fill(0, 0, w, h, inside, frame.colors.at("fill"));
            c.Fill(0, 0, w, h, ArtCanvas::Outline(outside, inside), frame.colors.at("edge"));
        }
    }

    // Draws the shape the frame names. Each branch builds its picture from back to front, and a
    // name that no branch knows leaves the canvas empty.
    void DrawIcon(const FrameRecipe& frame, ArtCanvas& c) const {
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        const float u = std::min(w, h) / 100.0f; // shapes are laid out on a 100-pixel square
        const ArtColor fill = frame.colors.at("fill");
        const ArtColor detail = frame.colors.at("detail");
        const std::string& shape = frame.shape;
        auto fill_ = [&](const ArtCanvas::Shape& s, const ArtColor& color) { c.Fill(0, 0, w, h, s, color); };
        if (shape == "heart") {
            const float scale = 38 * u;
            fill_(
                [=](float px, float py) {
                    const float x = (px - cx) / scale;
                    // The heart is the curve (x² + y² - 1)³ = x²y³, whose y axis points up, hence
                    // the minus. One unit of the curve is 38 units of the icon. The added 4 units
                    // raise it, so that its lower tip lies 34 units below the centre.
                    const float y = -(py - cy + 4 * u) / scale;
                    const float a = x * x + y * y - 1;
                    return a * a * a - x * x * y * y * y <= 0;
                },
                fill);
            fill_(ArtCanvas::Ellipse(cx - 18 * u, cy - 18 * u, 8 * u, 5 * u), detail);
        } else if (shape == "coin") {
            // The darker disc reaches 6 units further than the one laid over it, and that is the
            // coin's rim.
            fill_(ArtCanvas::Circle(cx, cy, 44 * u), fill.Scaled(0.8f));
            fill_(ArtCanvas::Circle(cx, cy, 38 * u), fill);
            fill_(ArtCanvas::Ring(cx, cy, 28 * u, 32 * u), detail);
            fill_(ArtCanvas::Capsule(cx, cy - 16 * u, cx, cy + 16 * u, 10 * u), detail);
        } else if (shape == "hint") {
            // The bulb's circle ends 20 units below the centre and the neck starts at 8, so they
            // overlap and read as one glass; the base then joins on at 28, where the neck stops.
            fill_(ArtCanvas::Circle(cx, cy - 10 * u, 30 * u), fill);
            fill_(ArtCanvas::Polygon({cx - 20 * u, cy + 8 * u, cx + 20 * u, cy + 8 * u, cx + 12 * u, cy + 28 * u,
                                      cx - 12 * u, cy + 28 * u}),
                  fill);
            fill_(ArtCanvas::RoundRect(cx - 14 * u, cy + 28 * u, 28 * u, 18 * u, 5 * u), detail);
            fill_(ArtCanvas::Ellipse(cx - 11 * u, cy - 20 * u, 7 * u, 10 * u), ArtColor{1, 1, 1, 0.55f});
        } else if (shape == "bomb") {
            // The fuse comes first because its lower end lies inside the bomb's circle, which then
            // covers it.
            fill_(ArtCanvas::Capsule(cx + 14 * u, cy - 20 * u, cx + 26 * u, cy - 36 * u, 8 * u), detail);
            fill_(ArtCanvas::Circle(cx - 4 * u, cy + 8 * u, 36 * u), fill);
            fill_(ArtCanvas::RoundRect(cx + 4 * u, cy - 32 * u, 18 * u, 14 * u, 3 * u), fill);
            fill_(ArtCanvas::Polygon(StarPoints(cx + 30 * u, cy - 40 * u, 12 * u, 0.45f)), ArtColor{1, 0.8f, 0.2f, 1});
            fill_(ArtCanvas::Ellipse(cx - 16 * u, cy - 6 * u, 8 * u, 11 * u), ArtColor{1, 1, 1, 0.35f});
        } else if (shape == "shuffle") {
            const float t = 10 * u;
            // Both strokes end at 26 units, past the back of the arrowheads at 22, so the head and
            // the stroke join without a gap.
            fill_(ArtCanvas::Capsule(cx - 36 * u, cy + 26 * u, cx + 26 * u, cy - 26 * u, t), fill);
            fill_(ArtCanvas::Capsule(cx - 36 * u, cy - 26 * u, cx + 26 * u, cy + 26 * u, t), fill);
            fill_(ArtCanvas::Polygon({cx + 22 * u, cy - 42 * u, cx + 44 * u, cy - 26 * u, cx + 22 * u, cy - 10 * u}),
                  fill);
            fill_(ArtCanvas::Polygon({cx + 22 * u, cy + 10 * u, cx + 44 * u, cy + 26 * u, cx + 22 * u, cy + 42 * u}),
                  fill);
        } else if (shape == "clock") {
            // The dial is laid over a larger disc, leaving a rim of 8 units in the colour of the
            // hands.
            fill_(ArtCanvas::Circle(cx, cy, 44 * u), detail);
            fill_(ArtCanvas::Circle(cx, cy, 36 * u), fill);
            fill_(ArtCanvas::Capsule(cx, cy, cx, cy - 26 * u, 7 * u), detail);
            fill_(ArtCanvas::Capsule(cx, cy, cx + 18 * u, cy + 6 * u, 7 * u), detail);
        } else if (shape == "pause") {
            fill_(ArtCanvas::Circle(cx, cy, 44 * u), fill);
            // The bars run from -20 to -7 and from 7 to 20 units, so they mirror each other about
            // the centre.
            fill_(ArtCanvas::RoundRect(cx - 20 * u, cy - 22 * u, 13 * u, 44 * u, 4 * u), detail);
            fill_(ArtCanvas::RoundRect(cx + 7 * u, cy - 22 * u, 13 * u, 44 * u, 4 * u), detail);
        } else if (shape == "close") {
            fill_(ArtCanvas::Circle(cx, cy, 44 * u), fill);
            fill_(ArtCanvas::Capsule(cx - 18 * u, cy - 18 * u, cx + 18 * u, cy + 18 * u, 12 * u), detail);
            fill_(ArtCanvas::Capsule(cx - 18 * u, cy + 18 * u, cx + 18 * u, cy - 18 * u, 12 * u), detail);
        } else if (shape == "lock") {
            // Only the upper half of the ring is used as the bow. The two legs below are 11 units
            // wide, the ring's own width from 16 to 27, and start 2 units above the cut so that no
            // seam shows.
            const auto shackle = ArtCanvas::Ring(cx, cy - 14 * u, 16 * u, 27 * u);
            fill_([=](float px, float py) { return py <= cy - 14 * u && shackle(px, py); }, detail);
            fill_(ArtCanvas::RoundRect(cx - 27 * u, cy - 16 * u, 11 * u, 12 * u, 0), detail);
            fill_(ArtCanvas::RoundRect(cx + 16 * u, cy - 16 * u, 11 * u, 12 * u, 0), detail);
            // The body starts 2 units above the legs' lower ends and hides them, so it has to be
            // drawn after the shackle and before the keyhole.
            fill_(ArtCanvas::RoundRect(cx - 36 * u, cy - 6 * u, 72 * u, 52 * u, 8 * u), fill);
            fill_(ArtCanvas::Circle(cx, cy + 14 * u, 8 * u), detail);
            fill_(ArtCanvas::Polygon({cx - 4 * u, cy + 16 * u, cx + 4 * u, cy + 16 * u, cx + 6 * u, cy + 34 * u,
                                      cx - 6 * u, cy + 34 * u}),
                  detail);
        }
    }

    // Draws a glyph of the font centred on the box, its ink scaled to fit the box's width or height.
    bool DrawGlyph(const std::string& fontFile, std::uint32_t cp, const ArtColor& ink, ArtCanvas& c, float x, float y,
                   float w, float h, const std::string& frameName, std::string* error) {
        // Draws the character twice: once at a large fixed size to learn the proportions of its
        // ink, then at the size worked out from them. The font set keeps the measuring font, so
        // further glyphs from the same file do not open it again.
        TTF_Font* measure = fonts_.Get(fontFile, kMeasureSize, error);
        if (measure == nullptr) {
            return false;
        }
        // Asked before rendering, because a font usually draws a substitute box for a character it
        // lacks, and that would pass as a proper glyph.
        if (!TTF_GlyphIsProvided32(measure, cp)) {
            return Fail(error, "frame \"" + frameName + "\": font " + fontFile + " has no glyph " + CodePointText(cp));
        }
        auto probe = RenderGlyph(measure, cp);
        if (!probe) {
            return Fail(error, "frame \"" + frameName + "\": glyph " + CodePointText(cp) + " draws nothing");
        }
        const float inkW = static_cast<float>(probe->inkRight - probe->inkLeft);
        const float inkH = static_cast<float>(probe->inkBottom - probe->inkTop);
        // The tighter direction decides: ink of 100 x 160 in a box of 80 x 80 gives the smaller of
        // 0.8 and 0.5, so size 100. Rounding down favours ink that stays within the box, and very
        // small boxes still get size 4.
        const int size = std::max(4, static_cast<int>(std::floor(kMeasureSize * std::min(w / inkW, h / inkH))));
        TTF_Font* font = fonts_.Get(fontFile, size, error);
        if (font == nullptr) {
            return false;
        }
        // Rendered afresh at the final size, which gives cleaner edges than shrinking the large
        // image. The ink is checked again, since this is a different rendering.
        auto glyph = RenderGlyph(font, cp);
        if (!glyph) {
            return Fail(error, "frame \"" + frameName + "\": glyph " + CodePointText(cp) + " draws nothing");
        }
        // Centres the ink and not the glyph's whole image, whose empty margins differ from side to
        // side. With x 8, w 84 and ink 60 wide that begins at column 5, this is 8 + 12 - 5 = 15,
        // so the ink lies at 20 to 80, 12 pixels from either side of the box.
        const int offsetX =
            static_cast<int>(std::lround(x + (w - static_cast<float>(glyph->inkRight - glyph->inkLeft)) * 0.5f)) -
            glyph->inkLeft;
        const int offsetY =
            static_cast<int>(std::lround(y + (h - static_cast<float>(glyph->inkBottom - glyph->inkTop)) * 0.5f)) -
            glyph->inkTop;
        // Only the ink box is walked. Blend ignores points off the canvas, so ink that reaches
        // past the frame is cut there.
        for (int gy = glyph->inkTop; gy < glyph->inkBottom; ++gy) {
            for (int gx = glyph->inkLeft; gx < glyph->inkRight; ++gx) {
                c.Blend(gx + offsetX, gy + offsetY, ink,
                        glyph->alpha[static_cast<std::size_t>(gy * glyph->width + gx)]);
            }
        }
        return true;
    }

    const ArtRecipe& recipe_;
    FontSet& fonts_;
};

// Shelves of frames at one image width: tallest first, each shelf filled left to right, a new shelf when the next
// frame does not fit the width. Frames keep their recipe order in the table; the image's height comes back.
int PackShelves(const ArtRecipe& recipe, const std::vector<std::size_t>& order, int width,
                std::vector<SpriteFrame>& frames) {
    // With padding 2 and width 100, frames of 60 x 40, 50 x 30 and 30 x 20 go to (2, 2), (2, 44)
    // and (54, 44): the second would need 116 pixels on the first shelf, the third needs 86 on the
    // second. The height is 44 + 30 + 2 = 76.
    const int pad = recipe.padding;
    int x = pad;
    int y = pad;
    int shelfHeight = 0;
    for (std::size_t index : order) {
        const FrameRecipe& f = recipe.frames[index];
        // The second condition lets a frame onto an empty shelf even if it is too wide; without
        // it, such a frame would open another shelf below an empty one.
        if (x + f.width + pad > width && x > pad) {
            x = pad;
            y += shelfHeight + pad;
            shelfHeight = 0;
        }
        frames[index].x = x;
        frames[index].y = y;
        x += f.width + pad;
        // With the tallest frames first this is set by the first frame of the shelf, and taking
        // the maximum keeps it right for any other order.
        shelfHeight = std::max(shelfHeight, f.height);
    }
    return y + shelfHeight + pad;
}

// The frames packed into the least image area no taller than kTallest: every width from the widest frame's to the
// recipe's limit is tried (in steps of 8 pixels), and the image is cut to the frames' right edge.
constexpr int kTallest = 4096;
// Returns the frames with their places and sets the image's size. Entry i belongs to recipe frame
// i, which Draw relies on when it copies the pixels.
std::vector<SpriteFrame> Pack(const ArtRecipe& recipe, int& width, int& height) {
    std::vector<SpriteFrame> frames(recipe.frames.size());
    std::vector<std::size_t> order(recipe.frames.size());
    int widest = 1;
    for (std::size_t i = 0; i < recipe.frames.size(); ++i) {
        const FrameRecipe& f = recipe.frames[i];
        frames[i].name = f.name;
        frames[i].width = f.width;
        frames[i].height = f.height;
        frames[i].border = f.border;
        order[i] = i;
        // Counts the padding on both sides, so each frame fits on a shelf at every width that is
        // tried.
        widest = std::max(widest, f.width + 2 * recipe.padding);
    }
    // Frames of equal height keep their recipe order, so the same recipe gives the same atlas on
    // each run.
    std::stable_sort(order.begin(), order.end(), [&recipe](std::size_t a, std::size_t b) {
        return recipe.frames[a].height > recipe.frames[b].height;
    });
    long long bestArea = -1;
    int bestWidth = widest;
    int bestHeight = 0;
    // If the widest frame is wider than the recipe's limit, its width is the only one tried. The
    // limit itself may be stepped over: from 100 up to 128 the widths are 100, 108, 116 and 124.
    for (int candidate = widest; candidate <= std::max(widest, recipe.maxWidth); candidate += 8) {
        const int tried = std::min(candidate, std::max(widest, recipe.maxWidth));
        // Each trial places a copy, and just the width, height and area of the best one are kept.
        std::vector<SpriteFrame> placed = frames;
        const int h = PackShelves(recipe, order, tried, placed);
        int w = 1;
        for (const SpriteFrame& f : placed) {
            // The image is as wide as its frames need, which can be less than the width tried, so
            // the area is measured on that.
            w = std::max(w, f.x + f.width + recipe.padding);
        }
        // Widened before multiplying, so that a large width times height does not overflow an int.
        const long long area = static_cast<long long>(w) * h;
        // Taller than any width tried would be an image some renderers cannot take.
        if (h > kTallest && bestArea >= 0) {
            continue;
        }
        // The first layout is taken whatever its height, so there is always a result. The first
        // one within kTallest then replaces a taller one even if its area is larger, and after
        // that only a smaller area wins. If each width gives too tall an image, the narrowest
        // stays.
        if (bestArea < 0 || area < bestArea || (h <= kTallest && bestHeight > kTallest)) {
            bestArea = area;
            bestWidth = tried;
            bestHeight = h;
        }
    }
    // Packing again at the chosen width repeats that trial exactly, this time into the frames that
    // are returned.
    height = PackShelves(recipe, order, bestWidth, frames);
    width = 1;
    for (const SpriteFrame& f : frames) {
        width = std::max(width, f.x + f.width + recipe.padding);
    }
    return frames;
}

} // namespace

// Returns an atlas only if each frame was drawn; otherwise the result is empty and `error` holds
// the reason. Each call starts and stops SDL_ttf itself, so the caller need not.
std::optional<GeneratedAtlas> ArtGenerator::Draw(const ArtRecipe& recipe, const std::string& fontDir,
                                                 std::string* error) {
    if (TTF_Init() != 0) {
        Fail(error, std::string("SDL2_ttf does not start: ") + TTF_GetError());
        return std::nullopt;
    }
    std::optional<GeneratedAtlas> result;
    {
        // The scope round these objects closes the fonts before TTF_Quit runs below. TTF_CloseFont
        // must not be called after the library has shut down.
        FontSet fonts(fontDir);
        FrameDrawer drawer(recipe, fonts);
        int width = 0;
        int height = 0;
        GeneratedAtlas atlas;
        atlas.frames = Pack(recipe, width, height);
        // A new canvas is fully transparent, so the padding between the frames stays empty.
        atlas.image = ArtCanvas(width, height);
        bool ok = true;
        for (std::size_t i = 0; i < recipe.frames.size() && ok; ++i) {
            const FrameRecipe& f = recipe.frames[i];
            // A canvas of the frame's own size cuts off whatever a shape draws past its edges, so
            // it cannot spill onto a neighbour in the atlas. It also lets each drawing method
            // count from (0, 0).
            ArtCanvas canvas(f.width, f.height);
            ok = drawer.Draw(f, canvas, error);
            for (int y = 0; y < f.height && ok; ++y) {
                for (int x = 0; x < f.width; ++x) {
                    // Copies the pixel with its alpha as it is. Blending is not needed, since the
                    // places do not overlap.
                    atlas.image.SetPixel(atlas.frames[i].x + x, atlas.frames[i].y + y, canvas.GetPixel(x, y));
                }
            }
        }
        if (ok) {
            result = std::move(atlas);
        }
    }
    TTF_Quit();
    return result;
}

// Builds the table by hand, one frame to a line: a frame "a" of 60 x 40 at (2, 2) gives {"name":
// "a", "rect": [2, 2, 60, 40]}. The rectangle is counted from the image's top left corner.
std::string ArtGenerator::FrameTableJson(const GeneratedAtlas& atlas) {
    std::string out = "{\n  \"pixelsPerUnit\": 100,\n  \"frames\": [\n";
    for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
        const SpriteFrame& f = atlas.frames[i];
        out += "    {\"name\": ";
        // Names go through the JSON writer, because a quote or a backslash in one would otherwise
        // break the table.
        JsonText::WriteString(out, f.name);
        out += ", \"rect\": [" + std::to_string(f.x) + ", " + std::to_string(f.y) + ", " + std::to_string(f.width) +
               ", " + std::to_string(f.height) + "]";
        const SpriteBorder& b = f.border;
        // Written only if at least one side is set, in the order left, bottom, right, top. The
        // cast drops any fraction.
        if (b.left != 0 || b.bottom != 0 || b.right != 0 || b.top != 0) {
            out += ", \"border\": [" + std::to_string(static_cast<int>(b.left)) + ", " +
                   std::to_string(static_cast<int>(b.bottom)) + ", " + std::to_string(static_cast<int>(b.right)) +
                   ", " + std::to_string(static_cast<int>(b.top)) + "]";
        }
        // JSON allows no comma after the last entry.
        out += i + 1 < atlas.frames.size() ? "},\n" : "}\n";
    }
    out += "  ]\n}\n";
    return out;
}

// Saves the image and then its table, both named after the recipe's atlas. If the table fails, the
// image written before it stays on disk.
bool ArtGenerator::Write(const ArtRecipe& recipe, const GeneratedAtlas& atlas, const std::string& outDir,
                         std::string* error) {
    const std::filesystem::path dir = std::filesystem::path(outDir) / "atlases";
    std::error_code ec;
    // With an error code the call reports a failure instead of throwing, and a folder that is
    // already there is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return Fail(error, "cannot make " + dir.string() + ": " + ec.message());
    }
    Texture image(atlas.image.width(), atlas.image.height());
    image.SetPixels(atlas.image.pixels());
    const std::string png = (dir / (recipe.atlas + Texture::kPngExtension)).string();
    std::string why;
    if (!image.SavePng(png, &why)) {
        return Fail(error, png + ": " + why);
    }
    const std::string table = (dir / (recipe.atlas + ".json")).string();
    // Binary mode keeps the line ends as plain \n, so the table has the same bytes on every
    // platform.
    std::ofstream out(table, std::ios::binary | std::ios::trunc);
    out << FrameTableJson(atlas);
    // Closed before the check, because buffered text may only fail when it is flushed. A file that
    // could not be opened is caught by the same test.
    out.close();
    if (!out) {
        return Fail(error, table + ": cannot be written");
    }
    return true;
}

} // namespace engine
