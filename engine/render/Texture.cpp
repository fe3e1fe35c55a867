/*
 * Holds images as RGBA pixels and moves those pixels in and out of memory. Load leaves a texture
 * Released with its size and resource name; the first need for pixels goes through EnsurePixels,
 * which decodes them and makes it InMemory. Release and HandOver drop the pixels again while
 * resource_ is set. Writers pass through BeginChange, which clears resource_, and then raise
 * version_. The residency functions are const and change mutable state, leaving id_ and version_
 * alone.
 */
#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// The counter is atomic, so textures made on different threads get different ids.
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

// The pixel count uses the members, not the parameters, because the members hold the corrected
// sizes: -5 x 4 makes 1 x 4 pixels. width_ and height_ are declared before pixels_ and so are set
// first.
Texture::Texture(int width, int height, Color32 fill)
    : width_(AtLeastOne(width, "width")), height_(AtLeastOne(height, "height")), id_(NextTextureId()),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

// The copy has its own id and starts at version 1. resource_ is not copied, so the copy is not
// reloadable and keeps its pixels; other.pixels() decodes them in the source first if they are
// gone.
Texture::Texture(const Texture& other)
    : width_(other.width_), height_(other.height_), id_(NextTextureId()), name_(other.name_), pixels_(other.pixels()) {}

namespace {

// The image's size from a PNG file's header (its signature and IHDR chunk); false when it is no PNG image.
bool PngSize(const std::vector<std::uint8_t>& bytes, int* width, int* height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature and the whole 25-byte IHDR chunk: length, type at 12, 13
    // bytes of data from 16, and checksum. The be32 reads below stay inside them.
    if (bytes.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR") {
        return false;
    }
    auto be32 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    constexpr std::uint32_t kLargest = 1u << 14;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Decodes image bytes to RGBA rows from the top; false (and *error set) when they are no readable image.
bool DecodeImage(const std::uint8_t* data, std::size_t size, int* width, int* height, std::vector<Color32>* pixels,
                 std::string* error) {
    auto fail = [error](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };
    if (data == nullptr || size == 0) {
        return fail("no bytes");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) {
        return fail(SDL_GetError());
    }
    // The 1 has SDL_image close rw, on failure too, so it needs no freeing here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        return fail(IMG_GetError());
    }
    // An RGBA image (all the art) is read as it came; others are converted first.
    SDL_Surface* rgba = loaded;
    // SDL_PIXELFORMAT_RGBA32 means bytes in the order R, G, B, A on any machine, which the p[0] to
    // p[3] reads rely on.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) {
            return fail(SDL_GetError());
        }
    }
    *width = rgba->w;
    *height = rgba->h;
    pixels->resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // pitch can exceed 4 bytes times the width, so row starts are computed from it.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        Color32* out = pixels->data() + static_cast<std::size_t>(y) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            out[x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view name) {
    const std::string file = std::string(name) + kPngExtension;
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) {
        Log::Error("Texture not found: " + file);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!PngSize(*bytes, &width, &height)) {
        Log::Error("Texture " + file + " is not a readable image: no PNG image of 1 to 16384 pixels a side");
        return nullptr;
    }
    // Sized, but with no pixels until something asks for them.
    auto texture = std::make_shared<Texture>(1, 1);
    // The size is written over a 1 x 1 texture because the constructor would allocate all the
    // pixels; 1024 x 1024 would take 4 MB.
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.clear();
    texture->pixels_.shrink_to_fit();
    texture->residency_ = Residency::Released;
    texture->resource_ = std::string(name);
    texture->SetName(std::string(name));
    return texture;
}

// The result has no resource_, so it is not reloadable and its pixels stay in memory.
std::shared_ptr<Texture> Texture::FromPngBytes(const std::uint8_t* data, std::size_t size, std::string* error) {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    if (!DecodeImage(data, size, &width, &height, &pixels, error)) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(1, 1);
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(pixels);
    return texture;
}

void Texture::EnsurePixels() const {
    if (residency_ == Residency::InMemory) {
        return;
    }
    const std::string file = resource_ + kPngExtension;
    std::string error = "not found";
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    auto bytes = Resources::LoadBytes(file);
    bool ok = bytes && DecodeImage(bytes->data(), bytes->size(), &width, &height, &pixels, &error);
    // Callers may already have used width_ and height_, and pixels_ is indexed by them, so an
    // image of another size counts as a failure.
    if (ok && (width != width_ || height != height_)) {
        ok = false;
        error = "its size changed to " + std::to_string(width) + " x " + std::to_string(height);
    }
    if (!ok) {
        // Drawn transparent from now on, rather than read again and again.
        Log::Error("Texture " + file + " is not a readable image: " + error);
        pixels.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
        // With no resource_, Release and HandOver do nothing, so the transparent pixels stay.
        resource_.clear();
    }
    pixels_ = std::move(pixels);
    residency_ = Residency::InMemory;
}

const std::vector<Color32>& Texture::pixels() const {
    EnsurePixels();
    return pixels_;
}

void Texture::Release() const {
    if (!reloadable()) {
        return;
    }
    // Swapping with an empty vector gives up the memory; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    residency_ = Residency::Released;
}

void Texture::HandOver() const {
    // A Released texture has nothing here to hand over and keeps its state.
    if (!reloadable() || residency_ == Residency::Released) {
        return;
    }
    std::vector<Color32>().swap(pixels_);
    residency_ = Residency::InBackend;
}

void Texture::Restore() const {
    if (residency_ == Residency::Released) {
        EnsurePixels();
    }
}

void Texture::BeginChange() {
    // Must come before the clear, since it reads the file that resource_ names. SetPixel needs the
    // old pixels too: it changes one and keeps the rest.
    EnsurePixels();
    resource_.clear();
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
    EnsurePixels();
    // In a 4-wide texture x = 9 reads column 3 and x = -3 reads column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    // Checked before BeginChange, so an ignored write neither decodes the texture nor stops it
    // being reloadable.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    BeginChange();
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    ++version_;
}

void Texture::Fill(Color32 color) {
    // Needed although every pixel is overwritten: a released texture's pixels_ is empty, and
    // std::fill would have nothing to cover.
    BeginChange();
    std::fill(pixels_.begin(), pixels_.end(), color);
    ++version_;
}

bool Texture::SetPixels(std::vector<Color32> pixels) {
    // bytes() counts 4 per pixel, so this compares with the pixel count: 3 x 2 needs 6 colours.
    if (pixels.size() != bytes() / 4) {
        return false;
    }
    BeginChange();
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
    const std::vector<Color32>& all = pixels();
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        // Surface and texture both store rows from the top, so no flip is needed.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color32& c = all[static_cast<std::size_t>(y) * width_ + x];
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    SDL_UnlockSurface(surface);
    int rc = IMG_SavePNG(surface, path.c_str());
    // Freed before rc is looked at, so both outcomes release it.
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
