/*
 * Opens fonts through SDL2_ttf, shares them by path and size, and packs glyph images into a
 * texture as they are first asked for. GetGlyph measures a character, has Reserve find room on the
 * current shelf (which calls Grow when there is none), then copies the rasterised pixels into the
 * atlas and remembers the box. Each Font owns its TTF_Font and one count of the font library, both
 * given back in its destructor.
 */
#include "engine/render/Font.h"

#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "engine/storage/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {

std::string ResolvePath(std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        return std::string(path);
    }
    // With no assets root the relative path is used as it is, so it resolves against the working
    // directory.
    const std::string root = StoragePaths::AssetsRoot();
    return root.empty() ? std::string(path) : root + "/" + std::string(path);
}

} // namespace

std::map<std::pair<std::string, int>, std::shared_ptr<Font>, std::less<>>& Font::Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>, std::less<>> cache;
    return cache;
}

std::shared_ptr<Font> Font::Get(std::string_view path, int pixelSize) {
    // The key is the path as given, before resolving: a relative and an absolute path to the same
    // file make two fonts. Failures are not stored, so a later call tries again.
    auto key = std::make_pair(std::string(path), pixelSize);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    if (pixelSize < 1) {
        Log::Error("Font " + key.first + ": size " + std::to_string(pixelSize) + " is below 1");
        return nullptr;
    }
    // Each font holds one reference of the font library (SDL2_ttf counts them).
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font library does not start: ") + TTF_GetError());
        return nullptr;
    }
    const std::string file = ResolvePath(path);
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    if (opened == nullptr) {
        Log::Error("Font " + file + " does not open: " + TTF_GetError());
        // No Font exists yet to give this reference back in its destructor.
        TTF_Quit();
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here the Font owns the
    // opened handle.
    std::shared_ptr<Font> font(new Font(key.first, pixelSize, opened));
    cache.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<Font> Font::GetForText(std::string_view path, int pixelSize, std::string_view utf8) {
    std::shared_ptr<Font> font = Get(path, pixelSize);
    if (font == nullptr || path == kCjkFont) {
        return font;
    }
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, pos);
        // Line breaks and other controls are never drawn as glyphs.
        if (c >= 0x20 && !font->HasGlyph(c)) {
            std::shared_ptr<Font> cjk = Get(kCjkFont, pixelSize);
            return cjk != nullptr ? cjk : font;
        }
    }
    return font;
}

void Font::Reset() {
    Cache().clear();
}

Font::Font(std::string path, int pixelSize, _TTF_Font* font)
    : path_(std::move(path)), pixelSize_(pixelSize), font_(font),
      atlas_(std::make_shared<Texture>(kInitialAtlasSize, kInitialAtlasSize)), textureView_(atlas_) {
    atlas_->SetName("glyphs " + path_ + " " + std::to_string(pixelSize_));
}

Font::~Font() {
    // The font must be closed first: TTF_Quit may drop the last reference and shut the library
    // down.
    TTF_CloseFont(font_);
    TTF_Quit();
}

int Font::height() const {
    return TTF_FontHeight(font_);
}
int Font::lineSkip() const {
    return TTF_FontLineSkip(font_);
}
int Font::ascent() const {
    return TTF_FontAscent(font_);
}
int Font::descent() const {
    return TTF_FontDescent(font_);
}

Font::Size Font::MeasureLine(std::string_view utf8) const {
    if (utf8.empty()) {
        return {0, height()};
    }
    int w = 0;
    int h = 0;
    // A string_view need not end in a null character, which the C call requires.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) {
        return {0, height()};
    }
    return {w, h};
}

bool Font::HasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

bool Font::Reserve(int width, int height, int& x, int& y) {
    const int rowHeight = this->height() + kPadding;
    // Each pass places the glyph, moves down a shelf or grows the atlas, and Grow sets full_ at
    // the size limit, so the loop ends. At font height 20 a row takes 21: glyphs 10 wide go to x
    // 0, 11, 22 and on to 242 in a 256 atlas, and the next starts the shelf at y 21.
    while (!full_) {
        if (shelfX_ + width <= atlas_->width() && shelfY_ + std::max(height, rowHeight) <= atlas_->height()) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += width + kPadding;
            return true;
        }
        // Twice the row height, because the new shelf starts one row lower and needs a full row
        // itself. An empty shelf is not skipped, as a new one would be no wider.
        if (shelfX_ > 0 && width <= atlas_->width() && shelfY_ + 2 * rowHeight <= atlas_->height()) {
            // Next shelf.
            shelfY_ += rowHeight;
            shelfX_ = 0;
            continue;
        }
        Grow();
    }
    return false;
}

void Font::Grow() {
    const int w = atlas_->width();
    const int h = atlas_->height();
    if (w >= kMaxAtlasSize && h >= kMaxAtlasSize) {
        full_ = true;
        Log::Error("Font " + path_ + " " + std::to_string(pixelSize_) + ": the glyph atlas is full");
        return;
    }
    // Taller first, so the shelves already laid out stay as they are.
    const int newW = h > w ? w * 2 : w;
    const int newH = h > w ? h : h * 2;
    auto grown = std::make_shared<Texture>(newW, newH);
    grown->SetName(atlas_->name());
    std::vector<Color32> pixels = grown->pixels();
    for (int y = 0; y < h; ++y) {
        // Copied row by row, since the row length may differ; each pixel keeps its x and y, so
        // boxes already handed out stay right.
        std::copy_n(atlas_->pixels().begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * newW);
    }
    grown->SetPixels(std::move(pixels));
    atlas_ = std::move(grown);
    textureView_ = atlas_;
}

Font::Glyph Font::GetGlyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) {
        return it->second;
    }
    std::string utf8;
    Utf8::Append(utf8, codePoint);
    const Size box = MeasureLine(utf8);
    Glyph glyph;
    if (box.width > 0 && box.height > 0 && Reserve(box.width, box.height, glyph.x, glyph.y)) {
        glyph.width = box.width;
        glyph.height = box.height;
        // Drawn white; the coverage is the alpha, so vertex colours tint it.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba != nullptr) {
            SDL_LockSurface(rgba);
            // Clipped to the reserved box, so a drawing larger than its measured size cannot spill
            // over neighbouring glyphs.
            const int w = std::min(rgba->w, glyph.width);
            const int h = std::min(rgba->h, glyph.height);
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by pitch, which may be more than four bytes times the width.
                const auto* row =
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = row + x * 4;
                    if (p[3] != 0) {
                        atlas_->SetPixel(glyph.x + x, glyph.y + y, Color32(p[0], p[1], p[2], p[3]));
                    }
                }
            }
            SDL_UnlockSurface(rgba);
        }
        // A glyph without ink (a space) keeps its transparent box.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(drawn);
    }
    // Empty boxes are stored too, so a character that could not be placed is not tried again.
    glyphs_.emplace(codePoint, glyph);
    return glyph;
}

} // namespace engine
