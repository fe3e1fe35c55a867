#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

int AtLeastOne(int size, const char* what) {
    if (size < 1) {
        Log::Error(std::string("Texture ") + what + " " + std::to_string(size) + " made 1");
        return 1;
    }
    return size;
}

} // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(AtLeastOne(width, "width")), height_(AtLeastOne(height, "height")), id_(NextTextureId()),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Texture::Texture(const Texture& other)
    : width_(other.width_), height_(other.height_), id_(NextTextureId()), name_(other.name_), pixels_(other.pixels_) {}

std::shared_ptr<Texture> Texture::Load(std::string_view name) {
    const std::string file = std::string(name) + kPngExtension;
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) {
        Log::Error("Texture not found: " + file);
        return nullptr;
    }
    std::string error;
    auto texture = FromPngBytes(bytes->data(), bytes->size(), &error);
    if (!texture) {
        Log::Error("Texture " + file + " is not a readable image: " + error);
        return nullptr;
    }
    texture->SetName(std::string(name));
    return texture;
}

std::shared_ptr<Texture> Texture::FromPngBytes(const std::uint8_t* data, std::size_t size, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<Texture> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (data == nullptr || size == 0) {
        return fail("no bytes");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) {
        return fail(SDL_GetError());
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        return fail(IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return fail(SDL_GetError());
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            texture->pixels_[static_cast<std::size_t>(y) * rgba->w + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<const Texture> Texture::White() {
    static const std::shared_ptr<const Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color32(255, 255, 255, 255));
        t->SetName("white");
        return t;
    }();
    return white;
}

Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    ++version_;
}

void Texture::Fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    ++version_;
}

bool Texture::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        return false;
    }
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

bool Texture::SavePng(const std::string& path, std::string* error) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color32& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    SDL_UnlockSurface(surface);
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error != nullptr) {
            *error = IMG_GetError();
        }
        return false;
    }
    return true;
}

} // namespace engine
