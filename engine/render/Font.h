#pragma once
// A font file opened at one pixel size through SDL2_ttf, with its glyph atlas: the glyphs that texts use,
// rasterised on first use into one texture (white, coverage in alpha), so every character is a quad on it. The
// same layout comes out in every back end, the headless one included: nothing here needs a display.
//
// Fonts load by file path (an absolute path, or one relative to the assets folder: "fonts/NotoSans-Regular.ttf"),
// never through a font configuration service. Get shares one Font per path and size until Reset.
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct _TTF_Font;

namespace engine {

class Font {
public:
    // The fonts the build copies into the assets folder.
    static constexpr const char* kDefaultFont = "fonts/NotoSans-Regular.ttf";
    static constexpr const char* kSymbolsFont = "fonts/NotoSansSymbols2-Regular.ttf";
    // Chinese, Japanese and Korean characters, which the default font lacks (face 0 of the collection).
    static constexpr const char* kCjkFont = "fonts/wqy-microhei.ttc";

    // A glyph's box in the atlas, pixels from its top-left corner: the glyph drawn alone by SDL2_ttf, as wide as
    // SDL2_ttf measures that character and as high as the font.
    struct Glyph {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // The shared font for that file and pixel size; null (logged) when the file does not open or the size is
    // below 1.
    static std::shared_ptr<Font> Get(std::string_view path, int pixelSize);
    // The font a text of that string is drawn with: the one at `path`, or the CJK font at the same size when the
    // string holds a character that the first lacks (and the CJK font opens). A text uses one font throughout.
    static std::shared_ptr<Font> GetForText(std::string_view path, int pixelSize, std::string_view utf8);
    // Forgets the shared fonts (texts that hold one keep it).
    static void Reset();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    int pixelSize() const { return pixelSize_; }
    // SDL2_ttf's metrics: the height of a line, the distance between baselines, above and below the baseline.
    int height() const;
    int lineSkip() const;
    int ascent() const;
    int descent() const;

    // SDL2_ttf's size of one line of UTF-8 text (its own shaping and kerning); 0 x height for "".
    Size MeasureLine(std::string_view utf8) const;
    bool HasGlyph(char32_t codePoint) const;

    // The glyph's box in the atlas, rasterised now when new. A glyph that no longer fits the largest atlas has
    // an empty box (logged once).
    Glyph GetGlyph(char32_t codePoint);
    // The atlas. It is replaced by a larger one (same glyph boxes) when it fills up, so users check it each time.
    const std::shared_ptr<const Texture>& texture() const { return textureView_; }

private:
    Font(std::string path, int pixelSize, _TTF_Font* font);
    bool Reserve(int width, int height, int& x, int& y);
    void Grow();

    static constexpr int kInitialAtlasSize = 256;
    static constexpr int kMaxAtlasSize = 4096;
    static constexpr int kPadding = 1;

    std::string path_;
    int pixelSize_ = 0;
    _TTF_Font* font_ = nullptr;
    std::shared_ptr<Texture> atlas_;
    std::shared_ptr<const Texture> textureView_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // The shelf being filled: its top, and the next free x on it.
    int shelfY_ = 0;
    int shelfX_ = 0;
    bool full_ = false;

    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>, std::less<>>& Cache();
};

} // namespace engine
