#include "engine/render/SdlRenderBackend.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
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
// upper-left), (lower-right, upper-right, upper-left). Anything else stays as it is.
void OrderAsRectangle(SDL_Vertex* v) {
    const SDL_Vertex* corners[4] = {};
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        if (!SameLook(v[i], v[0])) {
            return;
        }
        bool known = false;
        for (int k = 0; k < count; ++k) {
            known = known || SamePlace(*corners[k], v[i]);
        }
        if (!known) {
            if (count == 4) {
                return;
            }
            corners[count++] = &v[i];
        }
    }
    if (count != 4) {
        return;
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
            return;
        }
        (lower ? (left ? ll : lr) : (left ? ul : ur)) = c;
    }
    if (ll == nullptr || lr == nullptr || ur == nullptr || ul == nullptr) {
        return;
    }
    // The texture must run along the edges: u changes only across, v only up.
    if (ll->tex_coord.x != ul->tex_coord.x || lr->tex_coord.x != ur->tex_coord.x ||
        ll->tex_coord.y != lr->tex_coord.y || ul->tex_coord.y != ur->tex_coord.y) {
        return;
    }
    SDL_Vertex ordered[6] = {*ll, *lr, *ul, *lr, *ur, *ul};
    // The renderer cuts a rectangle's fractional edges to whole pixels on its own, so two rectangles that share an
    // edge (the pieces of a sliced sprite) can leave a pixel column between them. Edges rounded here meet exactly.
    for (SDL_Vertex& corner : ordered) {
        corner.position.x = std::round(corner.position.x);
        corner.position.y = std::round(corner.position.y);
    }
    std::copy(std::begin(ordered), std::end(ordered), v);
}

bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string* error) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(width, height));
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (backend->surface_ == nullptr) {
        Fail(error, std::string("cannot make the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (backend->renderer_ == nullptr) {
        Fail(error, std::string("cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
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
                                                                   std::string* error) {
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
    FitWindow(width, height, usable.w, usable.h, &ww, &wh);
    backend->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_RESIZABLE);
    if (backend->window_ == nullptr) {
        Fail(error, std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // The scaled-down screen reads better filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, 0);
    if (backend->renderer_ == nullptr) {
        Fail(error, std::string("cannot make the window's renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Draws in screen pixels; SDL scales them into the window and letterboxes the rest.
    SDL_RenderSetLogicalSize(backend->renderer_, width, height);
    return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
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

Vector2 SdlRenderBackend::WindowFractionToScreen(float x, float y) const {
    if (window_ == nullptr) {
        return {x * static_cast<float>(width_), y * static_cast<float>(height_)};
    }
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float lx = 0.0f;
    float ly = 0.0f;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(x * static_cast<float>(ww)),
                              static_cast<int>(y * static_cast<float>(wh)), &lx, &ly);
    return {lx, ly};
}

SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<const Texture>& texture, bool grey) {
    if (!texture) {
        return nullptr;
    }
    const std::uint64_t key = texture->id() * 2 + (grey ? 1 : 0);
    CachedTexture& cached = textures_[key];
    if (cached.texture != nullptr && cached.version == texture->version()) {
        return cached.texture;
    }
    if (cached.texture == nullptr) {
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture->width(), texture->height());
        if (cached.texture == nullptr) {
            Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
            textures_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    std::vector<Color32> pixels = texture->pixels();
    if (grey) {
        for (Color32& p : pixels) {
            p.r = p.g = p.b = Luminance(p.r, p.g, p.b);
        }
    }
    SDL_UpdateTexture(cached.texture, nullptr, pixels.data(), texture->width() * 4);
    cached.version = texture->version();
    cached.source = texture;
    return cached.texture;
}

void SdlRenderBackend::Present(const DrawList& frame) {
    // Textures whose owners let them go are dropped.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    std::vector<SDL_Vertex> vertices;
    const auto screenHeight = static_cast<float>(height_);
    for (const CameraDraw& camera : frame.cameras) {
        const Rect& pr = camera.pixelRect;
        SDL_Rect clip{static_cast<int>(std::lround(pr.x)),
                      static_cast<int>(std::lround(screenHeight - pr.y - pr.height)),
                      static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
        SDL_RenderSetClipRect(renderer_, &clip);
        if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
            const Color& c = camera.backgroundColor;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        for (const DrawItem& item : camera.items) {
            SDL_Texture* texture = TextureFor(item.texture, item.grey);
            vertices.clear();
            vertices.reserve(item.vertices.size());
            for (const DrawVertex& v : item.vertices) {
                SDL_Vertex sv;
                sv.position = {v.position.x, screenHeight - v.position.y};
                sv.color = ToSdl(v.color, item.grey);
                sv.tex_coord = {v.uv.x, 1.0f - v.uv.y};
                vertices.push_back(sv);
            }
            for (std::size_t i = 0; i + 6 <= vertices.size(); i += 6) {
                OrderAsRectangle(&vertices[i]);
            }
            if (SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                                   0) != 0) {
                Log::Error("Drawing " + item.objectName + " failed: " + SDL_GetError());
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
}

std::shared_ptr<Texture> SdlRenderBackend::ReadPixels() const {
    auto out = std::make_shared<Texture>(width_, height_);
    std::vector<Color32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (surface_ != nullptr) {
        SDL_LockSurface(surface_);
        for (int y = 0; y < height_; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            for (int x = 0; x < width_; ++x) {
                const std::uint8_t* p = row + x * 4;
                pixels[static_cast<std::size_t>(y) * width_ + x] = Color32(p[0], p[1], p[2], 255);
            }
        }
        SDL_UnlockSurface(surface_);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
        Log::Error(std::string("Reading the frame failed: ") + SDL_GetError());
        return nullptr;
    }
    for (Color32& p : pixels) {
        p.a = 255;
    }
    out->SetPixels(std::move(pixels));
    return out;
}

} // namespace engine
