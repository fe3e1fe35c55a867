#pragma once
// The SDL2 back end. Offscreen: SDL's software renderer on a surface of the window's size, which needs no display
// (the screenshot path). Windowed: a window sized to fit the desktop. Either way the screen (the game's view) is
// scaled into the output, aspect kept and centred, and the bars beside or above it are cleared black. Frames
// are drawn with SDL_RenderGeometry, each camera clipped to its view rectangle and cleared as its flags say.
// With SDL's software renderer (offscreen, or a window where SDL chooses it) the back end maps the screen into the
// output pixels itself and draws each upright rectangle as a copy: a one-texel one as a filled rectangle, an
// unscaled untinted one straight from its texture, and a scaled or tinted one from a copy of its source rectangle
// scaled and tinted once to the size it has in output pixels (a cache bounded in bytes, least recently used copies
// dropped first, a copy redone when its texture's pixels change). SDL's own scaled or tinted blended copies cost
// several times more per pixel. Turned or mirrored quads and other triangles stay with SDL_RenderGeometry.
// The software renderer's picture stays in its surface between frames, so a frame is drawn again only inside the
// boxes of the items that changed, appeared, disappeared or moved in the drawing order (RedrawRegions): a pair
// flying over a still board redraws the pixels around the pair, and petals of one particle effect drifting apart
// redraw the pixels around each petal, not the box between them. A new output size or mapping, changed cameras,
// a lost picture (Invalidate) or a change over much of the picture draw it whole. A window is then sent only the
// rectangles drawn again, not its whole surface.
#include "engine/render/RedrawRegions.h"
#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;
struct SDL_Window;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Null (and *error set) when SDL cannot make the surface or its renderer.
    // The frame is width x height screen pixels; outputWidth x outputHeight (when given) is the surface it is scaled
    // into, aspect kept and centred, as a window of that size shows it.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, std::string* error = nullptr,
                                                             int outputWidth = 0, int outputHeight = 0);
    // Null (and *error set) when there is no display or the window cannot open. The frame is width x height screen
    // pixels, shown in a window of windowWidth x windowHeight (the screen's size when not given) scaled to fit the
    // usable desktop with a margin, never beyond that size. The renderer's logical size is the screen's, so SDL
    // hands the pointer's places over in screen pixels (WindowEventHandler).
    static std::unique_ptr<SdlRenderBackend> CreateWindowed(const std::string& title, int width, int height,
                                                            std::string* error = nullptr, int windowWidth = 0,
                                                            int windowHeight = 0);
    // The window size for a screen of width x height on a desktop area of desktopWidth x desktopHeight: the
    // screen scaled down (never up) to fit 90% of that area, aspect kept.
    static void FitWindow(int width, int height, int desktopWidth, int desktopHeight, int* windowWidth,
                          int* windowHeight);

    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    const char* name() const override { return window_ != nullptr ? "sdl-window" : "sdl-offscreen"; }
    void Present(const DrawList& frame) override;
    void Upload(const std::shared_ptr<const Texture>& texture) override { TextureFor(texture, false); }
    void DropReleased() override;
    // The last frame's pixels: Screen-sized, or the output surface's size when that was given.
    std::shared_ptr<Texture> ReadPixels() const override;
    // The picture kept from the last frame may be gone: the next frame is drawn whole.
    void Invalidate() override { kept_ = false; }
    // Frames drawn whole, and frames drawn again only where they changed (the software renderer's).
    int wholeFrames() const { return wholeFrames_; }
    int partialFrames() const { return partialFrames_; }
    // The rectangles of the window's surface (output pixels) that the last frame put on the screen: the whole
    // surface, or only the redrawn rectangles of a frame drawn in part. None offscreen.
    const std::vector<SDL_Rect>& shownRectangles() const { return pushed_; }

    // The software renderer's scaled and tinted copies may take up to twice the output's pixels, and at
    // least 8 MB: a frame of the game draws about three outputs' worth of them. Past the budget the least recently
    // drawn go first (a bar's every width, a sparkle's every fade), but never one that the frame being drawn draws,
    // and a frame that draws more than the budget keeps a share of the budget (1 / kScaledCopyMargin) beyond what it
    // draws: the copies of the frames just before it, which the next ones draw again (a drifting petal one pixel
    // wider or narrower as it moves, a panel's edge that only some of the frames drawn in part touch).
    static constexpr std::size_t kScaledCopyOutputs = 2;
    static constexpr std::size_t kLeastScaledCopyBudget = 8u << 20;
    static constexpr std::size_t kScaledCopyMargin = 4;
    // A budget of its own instead (0: none; such rectangles are then drawn by SDL as triangles, as by the other
    // renderers).
    void SetScaledCopyBudget(std::size_t bytes);
    std::size_t scaledCopyBytes() const { return scaledBytes_; }
    std::size_t scaledCopyCount() const { return scaled_.size(); }
    // Scaled copies made so far (a copy drawn again from the cache does not count).
    int scaledCopiesMade() const { return scaledMade_; }
    // Whether frames are drawn through the software renderer's rectangle paths.
    bool software() const { return software_; }

    // The window's SDL id (0 offscreen), so the app can match window events.
    std::uint32_t windowId() const;

private:
    SdlRenderBackend(int width, int height);
    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture, bool grey);
    // The screen-to-output mapping of this frame (software renderer only; otherwise SDL's logical size does it).
    void UpdateOutputMapping();
    // Draws six vertices ordered as an upright rectangle by a copy or a fill; false when it must go as triangles.
    bool DrawRectangle(const std::shared_ptr<const Texture>& source, bool grey, SDL_Texture* texture,
                       const SDL_Vertex* v);
    // The source rectangle `from` of the texture at dw x dh pixels with the tint applied, from the cache or made
    // now; null when it does not fit the budget.
    SDL_Texture* ScaledCopy(const std::shared_ptr<const Texture>& source, bool grey, SDL_Texture* texture,
                            const SDL_Rect& from, int dw, int dh, SDL_Color tint);
    void DropScaledCopiesOver(std::size_t bytes);
    // What the copies may take beside those the frame being drawn draws: the budget, or past it those and the
    // margin.
    std::size_t KeptCopyBytes() const;
    // The pixels of `rect` of the software renderer's copy of `source`, as RGBA; false when there is none.
    bool ReadBack(const Texture& source, const SDL_Rect& rect, std::vector<Color32>& out);
    // Sets the texture's pixels from RGBA bytes, converted to the textures' format.
    void UploadPixels(SDL_Texture* texture, const void* rgba, int w, int h);

    // One item of the frame being drawn: its vertices in output pixels (in vertices_, rectangles ordered and
    // marked in rectangles_ six vertices at a time) and the box of pixels it can touch.
    struct PreparedItem {
        const DrawItem* item = nullptr;
        std::size_t camera = 0;
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t firstGroup = 0; // in rectangles_
        SDL_Texture* texture = nullptr;
    };
    void Prepare(const DrawList& frame);
    // The boxes to draw again, or false when the frame is drawn whole.
    bool FindRegions(const DrawList& frame);
    // Draws the frame inside `region` of the output (whole: all of it).
    void DrawRegion(const DrawList& frame, const SDL_Rect& region, bool whole);
    void DrawPrepared(const PreparedItem& prepared);
    // Keeps what the output now shows, for the next frame's compare.
    void Keep(const DrawList& frame);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
    };

    int width_;
    int height_;
    bool ownsVideo_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Keyed by texture id times two, plus one for the grey copy.
    std::unordered_map<std::uint64_t, CachedTexture> textures_;

    bool software_ = false;
    // The pixel format of the textures made here: the output's order where SDL blends that faster.
    std::uint32_t textureFormat_; // RGBA bytes unless the window's order is set
    std::vector<std::uint32_t> converted_;
    float outputScale_ = 1.0f;
    float outputX_ = 0.0f;
    float outputY_ = 0.0f;
    int outputWidth_ = 0;
    int outputHeight_ = 0;

    struct ScaledKey {
        std::uint64_t texture; // as the textures_ key
        int sx, sy, sw, sh, dw, dh;
        std::uint32_t tint; // r, g, b, a from the high byte down
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopyEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::size_t bytes = 0;
        std::weak_ptr<const Texture> source;
        std::list<ScaledKey>::iterator use; // place in scaledUse_
        long long frame = 0;                // the last present that drew it
    };
    std::size_t scaledBudget_ = kLeastScaledCopyBudget;
    bool budgetSet_ = false; // by SetScaledCopyBudget; otherwise it follows the output's size
    std::size_t scaledBytes_ = 0;
    int scaledMade_ = 0;
    long long presents_ = 0;
    std::size_t drawnBytes_ = 0; // of the copies the frame being drawn draws (so far, or marked to draw)
    std::unordered_map<ScaledKey, ScaledCopyEntry, ScaledKeyHash> scaled_;
    std::list<ScaledKey> scaledUse_; // most recently used first
    static ScaledKey KeyOf(const Texture& source, bool grey, const SDL_Rect& from, int dw, int dh, SDL_Color tint);
    // A copy drawn by the frame being drawn: the most recently used, and counted in drawnBytes_ once.
    void MarkDrawn(ScaledCopyEntry& entry);
    // Marks the copies that the frame is to draw, whole or inside its regions, among those already made.
    void MarkCopiesToDraw(bool whole);
    // Whether an item of that camera with that box is drawn inside some of the frame's regions.
    bool InRegions(std::size_t camera, const RedrawRegions::Box& box) const;

    // The frame being drawn.
    std::vector<SDL_Vertex> vertices_;
    std::vector<bool> rectangles_;
    std::vector<PreparedItem> prepared_;
    std::vector<RedrawRegions::Item> boxes_;
    // The boxes of the parts of items scattered over their box, as boxes_ names them.
    std::vector<RedrawRegions::Box> parts_;
    std::vector<SDL_Rect> cameraClips_;
    std::vector<RedrawRegions::Box> regions_;
    std::vector<SDL_Vertex> triangles_;
    std::vector<SDL_Rect> pushed_;

    // What the output shows (software renderer): the mapping, the cameras and the items it was drawn with.
    struct KeptCamera {
        Rect pixelRect;
        CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
        Color backgroundColor;
    };
    struct KeptItem {
        std::size_t camera = 0;
        std::uint64_t texture = 0; // as the textures_ key; 0 untextured
        std::uint64_t version = 0;
        bool grey = false;
        std::vector<DrawVertex> vertices;
    };
    bool kept_ = false;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    float keptScale_ = 0.0f;
    float keptX_ = 0.0f;
    float keptY_ = 0.0f;
    std::vector<KeptCamera> keptCameras_;
    std::vector<KeptItem> keptItems_;
    std::vector<RedrawRegions::Item> keptBoxes_;
    std::vector<RedrawRegions::Box> keptParts_;
    int wholeFrames_ = 0;
    int partialFrames_ = 0;
};

} // namespace engine
