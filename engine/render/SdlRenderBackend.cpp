#include "engine/render/SdlRenderBackend.h"

#include "engine/log/Log.h"
#include "engine/render/DisplayHold.h"
#include "engine/render/DisplayLoss.h"

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {

std::uint8_t Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
}

SDL_Color ToSdl(Color32 c, bool grey) {
    if (grey) {
        std::uint8_t l = Luminance(c.r, c.g, c.b);
        return {l, l, l, c.a};
    }
    return {c.r, c.g, c.b, c.a};
}

std::uint8_t Byte(float v) {
    return Color32::ToByte(v);
}

// SDL falls back to video drivers that show nothing when no display answers; a window there is only wanted when
// SDL_VIDEODRIVER asks for that driver by name.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") {
        return true;
    }
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested != nullptr && name == requested;
}

bool SamePlace(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

bool SameLook(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// SDL's software renderer copies a rectangle much faster than it fills two triangles, and it takes a pair of
// triangles as a rectangle only when their corners come in one order. Two triangles that cover an upright rectangle
// in one colour, with texture coordinates that run along its edges, are put in that order: (lower-left, lower-right,
// upper-left), (lower-right, upper-right, upper-left). Anything else stays as it is (false).
bool OrderAsRectangle(SDL_Vertex* v) {
    const SDL_Vertex* corners[4] = {};
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        if (!SameLook(v[i], v[0])) {
            return false;
        }
        bool known = false;
        for (int k = 0; k < count; ++k) {
            known = known || SamePlace(*corners[k], v[i]);
        }
        if (!known) {
            if (count == 4) {
                return false;
            }
            corners[count++] = &v[i];
        }
    }
    if (count != 4) {
        return false;
    }
    float x0 = corners[0]->position.x;
    float x1 = x0;
    float y0 = corners[0]->position.y;
    float y1 = y0;
    for (const SDL_Vertex* c : corners) {
        x0 = std::min(x0, c->position.x);
        x1 = std::max(x1, c->position.x);
        y0 = std::min(y0, c->position.y);
        y1 = std::max(y1, c->position.y);
    }
    // Screen rows run down, so the lower edge has the larger y.
    const SDL_Vertex* ll = nullptr;
    const SDL_Vertex* lr = nullptr;
    const SDL_Vertex* ur = nullptr;
    const SDL_Vertex* ul = nullptr;
    for (const SDL_Vertex* c : corners) {
        const bool left = c->position.x == x0;
        const bool right = c->position.x == x1;
        const bool lower = c->position.y == y1;
        const bool upper = c->position.y == y0;
        if (left == right || lower == upper) {
            return false;
        }
        (lower ? (left ? ll : lr) : (left ? ul : ur)) = c;
    }
    if (ll == nullptr || lr == nullptr || ur == nullptr || ul == nullptr) {
        return false;
    }
    // The texture must run along the edges: u changes only across, v only up.
    if (ll->tex_coord.x != ul->tex_coord.x || lr->tex_coord.x != ur->tex_coord.x ||
        ll->tex_coord.y != lr->tex_coord.y || ul->tex_coord.y != ur->tex_coord.y) {
        return false;
    }
    SDL_Vertex ordered[6] = {*ll, *lr, *ul, *lr, *ur, *ul};
    // The renderer cuts a rectangle's fractional edges to whole pixels on its own, so two rectangles that share an
    // edge (the pieces of a sliced sprite) can leave a pixel column between them. Edges rounded here meet exactly.
    for (SDL_Vertex& corner : ordered) {
        corner.position.x = std::round(corner.position.x);
        corner.position.y = std::round(corner.position.y);
    }
    std::copy(std::begin(ordered), std::end(ordered), v);
    return true;
}

bool Overlap(const RedrawRegions::Box& a, const RedrawRegions::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

RedrawRegions::Box Union(const RedrawRegions::Box& a, const RedrawRegions::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The box of output pixels that `count` vertices as they are drawn (rectangles' corners rounded) can touch: a pixel
// wider each side for the rasteriser's and the filter's rounding, within the camera's view `clip`. None when a
// vertex has no place SDL can draw.
std::optional<RedrawRegions::Box> BoxAround(const SDL_Vertex* v, std::size_t count, const SDL_Rect& clip) {
    float x0 = count > 0 ? v[0].position.x : 0.0f;
    float y0 = count > 0 ? v[0].position.y : 0.0f;
    float x1 = x0 - 1.0f;
    float y1 = y0 - 1.0f;
    for (std::size_t k = 0; k < count; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
        return std::nullopt;
    }
    const auto clamp = [](float value) { return std::clamp(value, -1.0e6f, 1.0e6f); };
    return RedrawRegions::Box{std::max(static_cast<int>(std::floor(clamp(x0))) - 1, clip.x),
                              std::max(static_cast<int>(std::floor(clamp(y0))) - 1, clip.y),
                              std::min(static_cast<int>(std::ceil(clamp(x1))) + 1, clip.x + clip.w),
                              std::min(static_cast<int>(std::ceil(clamp(y1))) + 1, clip.y + clip.h)};
}

// No item is taken in more parts than this; one that would be is marked by its box.
constexpr std::size_t kMostParts = 64;

// The boxes of an item's runs of triangles that overlap one another (a quad, a sprite's slices), appended to
// `parts`, when there are several of them and they cover at most half of the item's box: pieces scattered over it
// (petals, sparkles), which a change then marks one by one rather than the box between them. Otherwise false, and
// `parts` as it was.
bool ScatteredParts(const SDL_Vertex* v, std::size_t count, const SDL_Rect& clip, const RedrawRegions::Box& box,
                    std::vector<RedrawRegions::Box>& parts) {
    const std::size_t first = parts.size();
    long long area = 0;
    bool scattered = count >= 6 && count % 3 == 0;
    for (std::size_t t = 0; t < count && scattered; t += 3) {
        const std::optional<RedrawRegions::Box> b = BoxAround(v + t, 3, clip);
        if (!b) {
            scattered = false;
        } else if (b->empty()) {
            // Outside the view: it draws nothing.
        } else if (parts.size() > first && Overlap(parts.back(), *b)) {
            area -= parts.back().area();
            parts.back() = Union(parts.back(), *b);
            area += parts.back().area();
        } else if (parts.size() - first == kMostParts) {
            scattered = false;
        } else {
            parts.push_back(*b);
            area += b->area();
        }
    }
    if (!scattered || parts.size() - first < 2 || 2 * area > box.area()) {
        parts.resize(first);
        return false;
    }
    return true;
}

// How six vertices ordered as an upright rectangle (lower-left, lower-right, upper-left, lower-right, upper-right,
// upper-left; corners whole pixels) are drawn from a texture of tw x th texels (0 x 0: none): not at all (no area),
// as triangles (untextured or mirrored), as a fill of the one texel, as a plain copy of `src`, or as a copy of `src`
// scaled to `dst` and tinted.
struct RectanglePlan {
    enum class Way { Nothing, Triangles, Fill, Plain, Scaled };
    Way way = Way::Triangles;
    SDL_Rect src{0, 0, 0, 0};
    SDL_Rect dst{0, 0, 0, 0};
    SDL_Color tint{255, 255, 255, 255};
};

RectanglePlan PlanRectangle(const SDL_Vertex* v, int tw, int th) {
    const SDL_Vertex& ll = v[0];
    const SDL_Vertex& ur = v[4];
    RectanglePlan plan;
    plan.dst = {static_cast<int>(ll.position.x), static_cast<int>(ur.position.y),
                static_cast<int>(ur.position.x - ll.position.x), static_cast<int>(ll.position.y - ur.position.y)};
    plan.tint = ll.color;
    if (plan.dst.w <= 0 || plan.dst.h <= 0) {
        plan.way = RectanglePlan::Way::Nothing;
        return plan;
    }
    if (tw <= 0 || th <= 0) {
        return plan;
    }
    const float u0 = ll.tex_coord.x;
    const float u1 = ur.tex_coord.x;
    const float v0 = ur.tex_coord.y;
    const float v1 = ll.tex_coord.y;
    if (u1 < u0 || v1 < v0) {
        return plan; // mirrored
    }
    if (tw == 1 && th == 1) {
        plan.way = RectanglePlan::Way::Fill;
        return plan;
    }
    const int sx = static_cast<int>(u0 * static_cast<float>(tw));
    const int sy = static_cast<int>(v0 * static_cast<float>(th));
    const int sw = static_cast<int>(u1 * static_cast<float>(tw)) - sx;
    const int sh = static_cast<int>(v1 * static_cast<float>(th)) - sy;
    if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > tw || sy + sh > th) {
        return plan;
    }
    plan.src = {sx, sy, sw, sh};
    const SDL_Color& c = plan.tint;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    plan.way = sw == plan.dst.w && sh == plan.dst.h && white ? RectanglePlan::Way::Plain : RectanglePlan::Way::Scaled;
    return plan;
}

bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The name of the OpenGL implementation behind the renderer SDL picks for a window ("" when that renderer is not
// OpenGL or the name cannot be read). Asked in a child process that opens a hidden window of its own: an OpenGL
// driver, once loaded, stays in the process (a software rasteriser is some 60 MB and a thread per core). Only
// before this process starts its own video, whose display connection a child must not share.
std::string ProbeOpenGlRenderer() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return {};
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && HasDisplay()) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
            SDL_RendererInfo info;
            if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                std::string_view(info.name).substr(0, 6) == "opengl") {
                using GetString = const unsigned char* (*)(unsigned int);
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                constexpr unsigned int kGlRenderer = 0x1F01;
                const unsigned char* gl = getString != nullptr ? getString(kGlRenderer) : nullptr;
                name = gl != nullptr ? reinterpret_cast<const char*>(gl) : "";
            }
        }
        for (std::size_t done = 0; done < name.size();) {
            const ssize_t n = write(fds[1], name.data() + done, name.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // No exit handlers: they belong to the game's process.
        _exit(0);
    }
    close(fds[1]);
    std::string name;
    // A driver that hangs costs the start a few seconds, not the game.
    constexpr int kWaitMs = 5000;
    pollfd readable{fds[0], POLLIN, 0};
    char buffer[256];
    while (poll(&readable, 1, kWaitMs) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        name.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return name;
}

// A rasteriser that draws OpenGL on the processor: SDL's own software renderer costs less for the same picture.
bool IsSoftwareOpenGl(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (name.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

SdlRenderBackend::SdlRenderBackend(int width, int height)
    : width_(width), height_(height), textureFormat_(SDL_PIXELFORMAT_RGBA32) {}

std::size_t SdlRenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, static_cast<int>(k.tint)}) {
        h = h * 1000003u ^ std::hash<int>{}(v);
    }
    return h;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string* error,
                                                                    int outputWidth, int outputHeight) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(width, height));
    const int ow = outputWidth > 0 ? outputWidth : width;
    const int oh = outputHeight > 0 ? outputHeight : height;
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (backend->surface_ == nullptr) {
        Fail(error, std::string("cannot make the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (backend->renderer_ == nullptr) {
        Fail(error, std::string("cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    backend->software_ = true;
    return backend;
}

void SdlRenderBackend::FitWindow(int width, int height, int desktopWidth, int desktopHeight, int* windowWidth,
                                 int* windowHeight) {
    double scale = 1.0;
    if (desktopWidth > 0 && desktopHeight > 0) {
        scale = std::min({1.0, 0.9 * desktopWidth / width, 0.9 * desktopHeight / height});
    }
    *windowWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    *windowHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(const std::string& title, int width, int height,
                                                                   std::string* error, int windowWidth,
                                                                   int windowHeight) {
    // Without a GPU, OpenGL runs on the processor and costs more than SDL's software renderer: the game then
    // takes that one, unless SDL_RENDER_DRIVER chooses a renderer. The OpenGL in use is asked for before the
    // game's own video starts, in a separate process, so its rasteriser never loads here.
    // The display keeps a client of the game's own from before the probe until the window is open.
    const DisplayHold hold;
    bool takeSoftware = false;
    std::string softwareGl;
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        softwareGl = ProbeOpenGlRenderer();
        takeSoftware = IsSoftwareOpenGl(softwareGl);
    } else {
        takeSoftware = SDL_strcasecmp(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "software") == 0;
    }
    // SDL would otherwise show a software renderer's frames through a texture of an OpenGL renderer, the
    // rasteriser and its threads again; the window's own pixels are presented directly instead.
    if (takeSoftware && SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("SDL: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(width, height));
    backend->ownsVideo_ = true;
    if (!HasDisplay()) {
        Fail(error, std::string("SDL found only its '") + SDL_GetCurrentVideoDriver() + "' video driver");
        return nullptr;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, 0, 0};
    }
    int ww = 0;
    int wh = 0;
    FitWindow(windowWidth > 0 ? windowWidth : width, windowHeight > 0 ? windowHeight : height, usable.w, usable.h, &ww,
              &wh);
    backend->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_RESIZABLE);
    if (backend->window_ == nullptr) {
        Fail(error, std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        DisplayLoss::StopTheGameOnLoss();
    }
    // The scaled-down screen reads better filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const bool probed = !softwareGl.empty();
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, takeSoftware && probed ? SDL_RENDERER_SOFTWARE : 0);
    if (backend->renderer_ == nullptr) {
        Fail(error, std::string("cannot make the window's renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (takeSoftware && probed) {
        Log::Info("The window draws with SDL's software renderer: OpenGL here is the software rasteriser " +
                  softwareGl + " (SDL_RENDER_DRIVER chooses another)");
    }
    backend->software_ = IsSoftware(backend->renderer_);
    // Textures in the order of the window's own pixels blend into them by SDL's fast path; others by its generic
    // one, several times slower per pixel.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(backend->window_);
    if (backend->software_ && (windowFormat == SDL_PIXELFORMAT_ARGB8888 || windowFormat == SDL_PIXELFORMAT_RGB888)) {
        backend->textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    }
    // Draws in screen pixels; SDL scales them into the window and letterboxes the rest, and maps the pointer's
    // events back. The software renderer's frames are mapped to the window's pixels by Present instead, so that
    // its copies know their size on the window.
    SDL_RenderSetLogicalSize(backend->renderer_, width, height);
    return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
    DropScaledCopiesOver(0);
    for (auto& [key, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::uint32_t SdlRenderBackend::windowId() const {
    return window_ != nullptr ? SDL_GetWindowID(window_) : 0;
}

SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<const Texture>& texture, bool grey) {
    if (!texture) {
        return nullptr;
    }
    const std::uint64_t key = texture->id() * 2 + (grey ? 1 : 0);
    if (auto it = textures_.find(key); it != textures_.end() && it->second.version == texture->version()) {
        return it->second.texture;
    }
    // The software renderer's copy of a texture read from a resource is the only one kept: the texture hands its
    // pixels over, and what is later needed of them here is read back from this copy (a streaming texture, whose
    // pixels SDL's software renderer lets be read).
    // (A one-texel texture is drawn as a fill of its texel, read from the texture itself.)
    const bool onlyCopy = software_ && texture->reloadable() && texture->bytes() > 4;
    std::vector<Color32> greyPixels;
    const std::vector<Color32>* pixels = &greyPixels;
    if (grey) {
        // The plain copy first, which takes the pixels over: a texture drawn only grey keeps no copy of its own.
        const bool readBack = onlyCopy && TextureFor(texture, false) != nullptr &&
                              texture->residency() == Texture::Residency::InBackend &&
                              ReadBack(*texture, SDL_Rect{0, 0, texture->width(), texture->height()}, greyPixels);
        if (!readBack) {
            greyPixels = texture->pixels();
        }
        for (Color32& p : greyPixels) {
            p.r = p.g = p.b = Luminance(p.r, p.g, p.b);
        }
    } else {
        pixels = &texture->pixels();
    }
    CachedTexture& cached = textures_[key];
    if (cached.texture == nullptr) {
        cached.texture = SDL_CreateTexture(renderer_, textureFormat_,
                                           onlyCopy && !grey ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           texture->width(), texture->height());
        if (cached.texture == nullptr) {
            Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
            textures_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    UploadPixels(cached.texture, pixels->data(), texture->width(), texture->height());
    cached.version = texture->version();
    cached.source = texture;
    if (onlyCopy && !grey) {
        texture->HandOver();
    }
    return cached.texture;
}

bool SdlRenderBackend::ReadBack(const Texture& source, const SDL_Rect& rect, std::vector<Color32>& out) {
    auto it = textures_.find(source.id() * 2);
    if (it == textures_.end() || it->second.version != source.version()) {
        return false;
    }
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(it->second.texture, &rect, &locked, &pitch) != 0) {
        return false;
    }
    out.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    const int rc = SDL_ConvertPixels(rect.w, rect.h, textureFormat_, locked, pitch, SDL_PIXELFORMAT_RGBA32, out.data(),
                                     rect.w * 4);
    SDL_UnlockTexture(it->second.texture);
    return rc == 0;
}

void SdlRenderBackend::UploadPixels(SDL_Texture* texture, const void* rgba, int w, int h) {
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
        return;
    }
    // A streaming texture takes the converted pixels in place, with no copy between.
    void* locked = nullptr;
    int pitch = 0;
    int access = SDL_TEXTUREACCESS_STATIC;
    if (SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, textureFormat_, locked, pitch);
        SDL_UnlockTexture(texture);
        return;
    }
    converted_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, textureFormat_, converted_.data(), w * 4);
    SDL_UpdateTexture(texture, nullptr, converted_.data(), w * 4);
    // Large uploads (atlases) would otherwise keep their size here for the rest of the run.
    if (converted_.size() > (1u << 16)) {
        std::vector<std::uint32_t>().swap(converted_);
    }
}

void SdlRenderBackend::SetScaledCopyBudget(std::size_t bytes) {
    budgetSet_ = true;
    scaledBudget_ = bytes;
    DropScaledCopiesOver(bytes);
}

std::size_t SdlRenderBackend::KeptCopyBytes() const {
    return std::max(scaledBudget_, drawnBytes_ + scaledBudget_ / kScaledCopyMargin);
}

SdlRenderBackend::ScaledKey SdlRenderBackend::KeyOf(const Texture& source, bool grey, const SDL_Rect& from, int dw,
                                                    int dh, SDL_Color tint) {
    const std::uint32_t packedTint = static_cast<std::uint32_t>(tint.r) << 24 |
                                     static_cast<std::uint32_t>(tint.g) << 16 |
                                     static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
    return {source.id() * 2 + (grey ? 1 : 0), from.x, from.y, from.w, from.h, dw, dh, packedTint};
}

void SdlRenderBackend::MarkDrawn(ScaledCopyEntry& entry) {
    scaledUse_.splice(scaledUse_.begin(), scaledUse_, entry.use);
    if (entry.frame != presents_) {
        entry.frame = presents_;
        drawnBytes_ += entry.bytes;
    }
}

void SdlRenderBackend::MarkCopiesToDraw(bool whole) {
    for (std::size_t i = 0; i < prepared_.size(); ++i) {
        const PreparedItem& p = prepared_[i];
        const DrawItem& item = *p.item;
        if (!item.texture || p.texture == nullptr || (!whole && !InRegions(p.camera, boxes_[i].box))) {
            continue;
        }
        const Texture& source = *item.texture;
        std::size_t group = p.firstGroup;
        for (std::size_t k = 0; k + 6 <= p.count; k += 6, ++group) {
            if (!rectangles_[group]) {
                continue;
            }
            const RectanglePlan plan = PlanRectangle(vertices_.data() + p.first + k, source.width(), source.height());
            if (plan.way != RectanglePlan::Way::Scaled) {
                continue;
            }
            auto it = scaled_.find(KeyOf(source, item.grey, plan.src, plan.dst.w, plan.dst.h, plan.tint));
            if (it != scaled_.end() && it->second.version == source.version()) {
                MarkDrawn(it->second);
            }
        }
    }
}

bool SdlRenderBackend::InRegions(std::size_t camera, const RedrawRegions::Box& box) const {
    const SDL_Rect& view = cameraClips_[camera];
    for (const RedrawRegions::Box& r : regions_) {
        const SDL_Rect region{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_Rect clip;
        if (SDL_IntersectRect(&view, &region, &clip) && box.x1 > clip.x && box.x0 < clip.x + clip.w &&
            box.y1 > clip.y && box.y0 < clip.y + clip.h) {
            return true;
        }
    }
    return false;
}

void SdlRenderBackend::DropScaledCopiesOver(std::size_t bytes) {
    while (scaledBytes_ > bytes && !scaledUse_.empty()) {
        auto it = scaled_.find(scaledUse_.back());
        // The frame being drawn keeps every copy it drew, even over the budget, so that a frame with more than the
        // budget's worth of copies does not make them again each time it is drawn.
        if (bytes > 0 && it->second.frame == presents_) {
            break;
        }
        scaledBytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        scaled_.erase(it);
        scaledUse_.pop_back();
    }
}

void SdlRenderBackend::UpdateOutputMapping() {
    outputScale_ = 1.0f;
    outputX_ = outputY_ = 0.0f;
    outputWidth_ = width_;
    outputHeight_ = height_;
    if (!software_ || SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0 ||
        (outputWidth_ == width_ && outputHeight_ == height_)) {
        outputWidth_ = width_;
        outputHeight_ = height_;
        return;
    }
    outputScale_ = std::min(static_cast<float>(outputWidth_) / static_cast<float>(width_),
                            static_cast<float>(outputHeight_) / static_cast<float>(height_));
    // Whole pixels, as SDL places a logical screen, so that a view's edges meet its bars exactly.
    outputX_ = std::floor((static_cast<float>(outputWidth_) - static_cast<float>(width_) * outputScale_) * 0.5f);
    outputY_ = std::floor((static_cast<float>(outputHeight_) - static_cast<float>(height_) * outputScale_) * 0.5f);
}

SDL_Texture* SdlRenderBackend::ScaledCopy(const std::shared_ptr<const Texture>& source, bool grey, SDL_Texture* texture,
                                          const SDL_Rect& from, int dw, int dh, SDL_Color tint) {
    const std::size_t bytes = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4;
    if (bytes > scaledBudget_) {
        return nullptr;
    }
    const ScaledKey key = KeyOf(*source, grey, from, dw, dh, tint);
    const std::uint32_t packedTint = key.tint;
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        if (it->second.version == source->version()) {
            MarkDrawn(it->second);
            return it->second.texture;
        }
        // The texture was rewritten: its old copies never show again.
        scaledBytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        scaledUse_.erase(it->second.use);
        scaled_.erase(it);
    }
    // The source rectangle's pixels as the texture upload made them (grey applied), scaled by SDL's own stretch
    // with the texture's filter, so the copy is what SDL's scaled copy would have drawn, then tinted as SDL's
    // colour and alpha modulation would.
    std::vector<Color32> pixels;
    if (source->residency() == Texture::Residency::InMemory || !ReadBack(*source, from, pixels)) {
        const std::vector<Color32>& all = source->pixels();
        pixels.resize(static_cast<std::size_t>(from.w) * static_cast<std::size_t>(from.h));
        for (int y = 0; y < from.h; ++y) {
            const Color32* row = all.data() + static_cast<std::size_t>(from.y + y) * source->width() + from.x;
            std::copy(row, row + from.w, pixels.data() + static_cast<std::size_t>(y) * from.w);
        }
    }
    for (int y = 0; y < from.h; ++y) {
        Color32* out = pixels.data() + static_cast<std::size_t>(y) * from.w;
        if (grey) {
            for (int x = 0; x < from.w; ++x) {
                out[x].r = out[x].g = out[x].b = Luminance(out[x].r, out[x].g, out[x].b);
            }
        }
    }
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), from.w, from.h, 32, from.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* copy = nullptr;
    if (src != nullptr && to != nullptr) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(texture, &mode);
        int scaledOk = 0;
        if (from.w == dw && from.h == dh) {
            scaledOk = SDL_BlitSurface(src, nullptr, to, nullptr);
        } else {
            scaledOk = mode == SDL_ScaleModeNearest ? SDL_BlitScaled(src, nullptr, to, nullptr)
                                                    : SDL_SoftStretchLinear(src, nullptr, to, nullptr);
        }
        if (scaledOk == 0 && packedTint != 0xffffffffu) {
            for (int y = 0; y < dh; ++y) {
                auto* p = static_cast<std::uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch;
                for (int x = 0; x < dw; ++x, p += 4) {
                    p[0] = static_cast<std::uint8_t>(p[0] * tint.r / 255);
                    p[1] = static_cast<std::uint8_t>(p[1] * tint.g / 255);
                    p[2] = static_cast<std::uint8_t>(p[2] * tint.b / 255);
                    p[3] = static_cast<std::uint8_t>(p[3] * tint.a / 255);
                }
            }
        }
        if (scaledOk == 0) {
            copy = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, dw, dh);
        }
        if (copy != nullptr) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            UploadPixels(copy, to->pixels, dw, dh);
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(to);
    if (copy == nullptr) {
        return nullptr;
    }
    ++scaledMade_;
    scaledUse_.push_front(key);
    scaled_[key] = ScaledCopyEntry{copy, source->version(), bytes, source, scaledUse_.begin(), presents_};
    scaledBytes_ += bytes;
    drawnBytes_ += bytes;
    // The new copy is the most recently used, so it is the last to go.
    DropScaledCopiesOver(KeptCopyBytes());
    return copy;
}

bool SdlRenderBackend::DrawRectangle(const std::shared_ptr<const Texture>& source, bool grey, SDL_Texture* texture,
                                     const SDL_Vertex* v) {
    const bool textured = texture != nullptr && source;
    const RectanglePlan plan = PlanRectangle(v, textured ? source->width() : 0, textured ? source->height() : 0);
    const SDL_Color c = plan.tint;
    switch (plan.way) {
    case RectanglePlan::Way::Nothing:
        return true;
    case RectanglePlan::Way::Triangles:
        return false;
    case RectanglePlan::Way::Fill: {
        // One texel: a flat colour, the texel tinted.
        Color32 p = source->GetPixel(0, 0);
        if (grey) {
            p.r = p.g = p.b = Luminance(p.r, p.g, p.b);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(p.r * c.r / 255), static_cast<Uint8>(p.g * c.g / 255),
                               static_cast<Uint8>(p.b * c.b / 255), static_cast<Uint8>(p.a * c.a / 255));
        SDL_RenderFillRect(renderer_, &plan.dst);
        return true;
    }
    case RectanglePlan::Way::Plain:
        // A tinted triangle draw of the same texture may leave its modulation behind in SDL's software renderer,
        // which would fade this plain copy.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(renderer_, texture, &plan.src, &plan.dst);
        return true;
    case RectanglePlan::Way::Scaled:
        break;
    }
    // Scaled or tinted: SDL's modulated or scaled blits are several times slower than a plain blended copy.
    SDL_Texture* copy = ScaledCopy(source, grey, texture, plan.src, plan.dst.w, plan.dst.h, c);
    if (copy == nullptr) {
        return false;
    }
    SDL_RenderCopy(renderer_, copy, nullptr, &plan.dst);
    return true;
}

void SdlRenderBackend::DropReleased() {
    const auto gone = [](const std::weak_ptr<const Texture>& source) {
        const std::shared_ptr<const Texture> texture = source.lock();
        return texture == nullptr || !texture->resident();
    };
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (gone(it->second.source)) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (gone(it->second.source)) {
            scaledBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            scaledUse_.erase(it->second.use);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderBackend::Present(const DrawList& frame) {
    DropReleased();
    // A window's software renderer draws in the window's pixels for the frame; its logical size is back after it,
    // for the pointer's events.
    const bool ownMapping = software_ && window_ != nullptr;
    if (ownMapping) {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    }
    ++presents_;
    drawnBytes_ = 0;
    UpdateOutputMapping();
    if (!budgetSet_) {
        scaledBudget_ = std::max(kLeastScaledCopyBudget, kScaledCopyOutputs * static_cast<std::size_t>(outputWidth_) *
                                                             static_cast<std::size_t>(outputHeight_) * 4);
    }
    Prepare(frame);
    pushed_.clear();
    bool partial = false;
    const bool inPart = software_ && FindRegions(frame);
    // Past the budget, the copies this frame is to draw are marked as drawn first, so that no new copy it makes
    // pushes out one of them before it is drawn.
    if (software_ && scaledBytes_ > scaledBudget_) {
        MarkCopiesToDraw(!inPart);
    }
    if (inPart) {
        for (const RedrawRegions::Box& box : regions_) {
            const SDL_Rect region{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
            DrawRegion(frame, region, false);
            if (window_ != nullptr) {
                pushed_.push_back(region);
            }
        }
        partial = true;
        ++partialFrames_;
    } else {
        DrawRegion(frame, SDL_Rect{0, 0, outputWidth_, outputHeight_}, true);
        ++wholeFrames_;
    }
    if (software_) {
        Keep(frame);
    }
    // Copies this frame did not draw go first.
    DropScaledCopiesOver(KeptCopyBytes());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (partial && window_ != nullptr) {
        // The software renderer draws into the window's surface, and its present pushes all of that surface to the
        // screen; only the redrawn rectangles differ from what the screen shows, so only they are pushed.
        SDL_RenderFlush(renderer_);
        if (!pushed_.empty() &&
            SDL_UpdateWindowSurfaceRects(window_, pushed_.data(), static_cast<int>(pushed_.size())) != 0) {
            Log::Error(std::string("Showing the frame failed: ") + SDL_GetError());
            kept_ = false;
        }
    } else {
        if (window_ != nullptr) {
            pushed_.assign(1, SDL_Rect{0, 0, outputWidth_, outputHeight_});
        }
        SDL_RenderPresent(renderer_);
    }
    if (ownMapping) {
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
    }
}

void SdlRenderBackend::Prepare(const DrawList& frame) {
    vertices_.clear();
    rectangles_.clear();
    prepared_.clear();
    boxes_.clear();
    parts_.clear();
    cameraClips_.clear();
    const auto screenHeight = static_cast<float>(height_);
    const float scale = outputScale_;
    const auto toX = [&](float x) { return x * scale + outputX_; };
    const auto toY = [&](float topDownY) { return topDownY * scale + outputY_; };
    for (std::size_t c = 0; c < frame.cameras.size(); ++c) {
        const CameraDraw& camera = frame.cameras[c];
        const Rect& pr = camera.pixelRect;
        const float top = screenHeight - pr.y - pr.height;
        const int cx0 = static_cast<int>(std::lround(toX(pr.x)));
        const int cy0 = static_cast<int>(std::lround(toY(top)));
        const SDL_Rect clip{cx0, cy0, static_cast<int>(std::lround(toX(pr.x + pr.width))) - cx0,
                            static_cast<int>(std::lround(toY(top + pr.height))) - cy0};
        cameraClips_.push_back(clip);
        for (const DrawItem& item : camera.items) {
            PreparedItem p;
            p.item = &item;
            p.camera = c;
            p.first = vertices_.size();
            p.count = item.vertices.size();
            p.firstGroup = rectangles_.size();
            p.texture = TextureFor(item.texture, item.grey);
            for (const DrawVertex& v : item.vertices) {
                SDL_Vertex sv;
                sv.position = {toX(v.position.x), toY(screenHeight - v.position.y)};
                sv.color = ToSdl(v.color, item.grey);
                sv.tex_coord = {v.uv.x, 1.0f - v.uv.y};
                vertices_.push_back(sv);
            }
            std::size_t i = 0;
            for (; i + 6 <= p.count; i += 6) {
                rectangles_.push_back(OrderAsRectangle(&vertices_[p.first + i]));
            }
            prepared_.push_back(p);
            // Only the software renderer keeps its picture between frames; the others draw every frame whole and
            // need neither the hash nor the box.
            if (!software_) {
                boxes_.push_back({});
                continue;
            }
            const std::size_t firstPart = parts_.size();
            // The hash of what the item draws, for the compare with the kept picture.
            std::uint64_t hash = 1469598103934665603ull;
            const auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
            mix(c);
            mix(item.texture ? item.texture->id() : 0);
            mix(item.texture ? item.texture->version() : 0);
            mix(item.grey ? 1 : 0);
            for (const DrawVertex& v : item.vertices) {
                std::uint32_t bits[4];
                std::memcpy(&bits[0], &v.position.x, 4);
                std::memcpy(&bits[1], &v.position.y, 4);
                std::memcpy(&bits[2], &v.uv.x, 4);
                std::memcpy(&bits[3], &v.uv.y, 4);
                mix(static_cast<std::uint64_t>(bits[0]) << 32 | bits[1]);
                mix(static_cast<std::uint64_t>(bits[2]) << 32 | bits[3]);
                mix(static_cast<std::uint64_t>(v.color.r) << 24 | static_cast<std::uint64_t>(v.color.g) << 16 |
                    static_cast<std::uint64_t>(v.color.b) << 8 | v.color.a);
            }
            RedrawRegions::Item boxed{hash, {}};
            if (p.count > 0) {
                // Vertices SDL cannot place: the item may touch anything in its camera's view.
                boxed.box = BoxAround(vertices_.data() + p.first, p.count, clip)
                                .value_or(RedrawRegions::Box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
            }
            if (ScatteredParts(vertices_.data() + p.first, p.count, clip, boxed.box, parts_)) {
                boxed.firstPart = firstPart;
                boxed.parts = parts_.size() - firstPart;
            }
            boxes_.push_back(boxed);
        }
    }
}

bool SdlRenderBackend::FindRegions(const DrawList& frame) {
    regions_.clear();
    if (!kept_ || keptWidth_ != outputWidth_ || keptHeight_ != outputHeight_ || keptScale_ != outputScale_ ||
        keptX_ != outputX_ || keptY_ != outputY_ || keptCameras_.size() != frame.cameras.size()) {
        return false;
    }
    for (std::size_t c = 0; c < frame.cameras.size(); ++c) {
        const CameraDraw& a = frame.cameras[c];
        const KeptCamera& b = keptCameras_[c];
        if (!(a.pixelRect == b.pixelRect) || a.clearFlags != b.clearFlags ||
            a.backgroundColor.r != b.backgroundColor.r || a.backgroundColor.g != b.backgroundColor.g ||
            a.backgroundColor.b != b.backgroundColor.b || a.backgroundColor.a != b.backgroundColor.a) {
            return false;
        }
    }
    const auto same = [this](std::size_t before, std::size_t after) {
        const KeptItem& k = keptItems_[before];
        const PreparedItem& p = prepared_[after];
        const DrawItem& item = *p.item;
        if (k.camera != p.camera || k.grey != item.grey || k.vertices.size() != item.vertices.size() ||
            k.texture != (item.texture ? item.texture->id() : 0) ||
            k.version != (item.texture ? item.texture->version() : 0)) {
            return false;
        }
        for (std::size_t i = 0; i < k.vertices.size(); ++i) {
            const DrawVertex& u = k.vertices[i];
            const DrawVertex& v = item.vertices[i];
            if (u.position.x != v.position.x || u.position.y != v.position.y || u.uv.x != v.uv.x || u.uv.y != v.uv.y ||
                !(u.color == v.color)) {
                return false;
            }
        }
        return true;
    };
    return RedrawRegions::Find(keptBoxes_, keptParts_, boxes_, parts_, same, outputWidth_, outputHeight_, &regions_);
}

void SdlRenderBackend::Keep(const DrawList& frame) {
    kept_ = true;
    keptWidth_ = outputWidth_;
    keptHeight_ = outputHeight_;
    keptScale_ = outputScale_;
    keptX_ = outputX_;
    keptY_ = outputY_;
    keptCameras_.clear();
    for (const CameraDraw& camera : frame.cameras) {
        keptCameras_.push_back({camera.pixelRect, camera.clearFlags, camera.backgroundColor});
    }
    keptItems_.resize(prepared_.size());
    for (std::size_t i = 0; i < prepared_.size(); ++i) {
        const DrawItem& item = *prepared_[i].item;
        KeptItem& k = keptItems_[i];
        k.camera = prepared_[i].camera;
        k.texture = item.texture ? item.texture->id() : 0;
        k.version = item.texture ? item.texture->version() : 0;
        k.grey = item.grey;
        k.vertices.assign(item.vertices.begin(), item.vertices.end());
    }
    keptBoxes_.swap(boxes_);
    keptParts_.swap(parts_);
}

void SdlRenderBackend::DrawRegion(const DrawList& frame, const SDL_Rect& region, bool whole) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderSetClipRect(renderer_, &region);
        SDL_RenderFillRect(renderer_, &region);
    }
    std::size_t next = 0;
    for (std::size_t c = 0; c < frame.cameras.size(); ++c) {
        const CameraDraw& camera = frame.cameras[c];
        const std::size_t first = next;
        next += camera.items.size();
        SDL_Rect clip = cameraClips_[c];
        if (!whole && !SDL_IntersectRect(&cameraClips_[c], &region, &clip)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
            const Color& bg = camera.backgroundColor;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        for (std::size_t i = first; i < next; ++i) {
            const RedrawRegions::Box& box = boxes_[i].box;
            if (!whole &&
                (box.x1 <= clip.x || box.x0 >= clip.x + clip.w || box.y1 <= clip.y || box.y0 >= clip.y + clip.h)) {
                continue;
            }
            DrawPrepared(prepared_[i]);
        }
    }
}

void SdlRenderBackend::DrawPrepared(const PreparedItem& prepared) {
    const DrawItem& item = *prepared.item;
    SDL_Vertex* vertices = vertices_.data() + prepared.first;
    // Rectangles go as copies (software renderer); everything between them as triangles, in order.
    triangles_.clear();
    const auto flush = [&] {
        if (!triangles_.empty() && SDL_RenderGeometry(renderer_, prepared.texture, triangles_.data(),
                                                      static_cast<int>(triangles_.size()), nullptr, 0) != 0) {
            Log::Error("Drawing " + item.objectName + " failed: " + SDL_GetError());
        }
        triangles_.clear();
    };
    std::size_t group = prepared.firstGroup;
    std::size_t i = 0;
    for (; i + 6 <= prepared.count; i += 6, ++group) {
        if (software_ && rectangles_[group]) {
            // Triangles drawn so far go first, so the rectangle lands over them as it would.
            flush();
            if (DrawRectangle(item.texture, item.grey, prepared.texture, vertices + i)) {
                continue;
            }
        }
        triangles_.insert(triangles_.end(), vertices + i, vertices + i + 6);
    }
    triangles_.insert(triangles_.end(), vertices + i, vertices + prepared.count);
    flush();
}

std::shared_ptr<Texture> SdlRenderBackend::ReadPixels() const {
    // Offscreen: the surface as it is. A window: the screen's place in it (the software renderer draws into the
    // window's pixels; the others into the logical screen).
    int w = width_;
    int h = height_;
    SDL_Rect area{0, 0, width_, height_};
    const SDL_Rect* read = nullptr;
    if (surface_ != nullptr) {
        w = surface_->w;
        h = surface_->h;
    } else if (software_) {
        int ow = 0;
        int oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        const float scale = std::min(static_cast<float>(ow) / static_cast<float>(width_),
                                     static_cast<float>(oh) / static_cast<float>(height_));
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
        h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
        area = {(ow - w) / 2, (oh - h) / 2, w, h};
        read = &area;
    }
    auto out = std::make_shared<Texture>(w, h);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (surface_ != nullptr) {
        SDL_LockSurface(surface_);
        for (int y = 0; y < h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = row + x * 4;
                pixels[static_cast<std::size_t>(y) * w + x] = Color32(p[0], p[1], p[2], 255);
            }
        }
        SDL_UnlockSurface(surface_);
    } else {
        if (read != nullptr) {
            SDL_RenderSetLogicalSize(renderer_, 0, 0);
        }
        const int failed = SDL_RenderReadPixels(renderer_, read, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        if (read != nullptr) {
            SDL_RenderSetLogicalSize(renderer_, width_, height_);
        }
        if (failed != 0) {
            Log::Error(std::string("Reading the frame failed: ") + SDL_GetError());
            return nullptr;
        }
    }
    for (Color32& p : pixels) {
        p.a = 255;
    }
    out->SetPixels(std::move(pixels));
    return out;
}

} // namespace engine
