#pragma once
// The SDL2 back end. Offscreen: SDL's software renderer on a Screen-sized surface, which needs no display (the
// screenshot path). Windowed: a window sized to fit the desktop, the screen scaled into it and letterboxed. Frames
// are drawn with SDL_RenderGeometry, each camera clipped to its view rectangle and cleared as its flags say.
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Null (and *error set) when SDL cannot make the surface or its renderer.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // Null (and *error set) when there is no display or the window cannot open. The window fits the usable desktop
    // with a margin and never exceeds the screen's own size.
    static std::unique_ptr<SdlRenderBackend> CreateWindowed(const std::string& title, int width, int height,
                                                            std::string* error = nullptr);
    // The window size for a screen of width x height on a desktop area of desktopWidth x desktopHeight: the
    // screen scaled down (never up) to fit 90% of that area, aspect kept.
    static void FitWindow(int width, int height, int desktopWidth, int desktopHeight, int* windowWidth,
                          int* windowHeight);

    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    const char* name() const override { return window_ != nullptr ? "sdl-window" : "sdl-offscreen"; }
    void Present(const DrawList& frame) override;
    std::shared_ptr<Texture> ReadPixels() const override;

    // The window's SDL id (0 offscreen), so the app can match window events.
    std::uint32_t windowId() const;
    // A place given as fractions (0..1) of the window from its top-left corner, in screen pixels from the top-left
    // of the letterboxed screen (offscreen: the fractions of the screen).
    Vector2 WindowFractionToScreen(float x, float y) const;

private:
    SdlRenderBackend(int width, int height) : width_(width), height_(height) {}
    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture, bool grey);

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
};

} // namespace engine
