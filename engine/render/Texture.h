#pragma once
// RGBA pixels in memory: made in code or decoded from PNG (SDL2_image). Rows are stored from the top of the image
// down; texture coordinates put (0, 0) at the lower-left corner and (1, 1) at the upper-right. Each texture has an
// id unique for the run and a version that every change of its pixels raises, so back ends know when to upload.
//
// A texture read from a resource (Load) may hold no pixels: Load reads only the image's size, and the pixels are
// decoded when first asked for. While nothing draws it they can be let go (Release), and a back end that keeps its
// own copy can take them over (HandOver); either way they are read again from the resource when next asked for.
// Its picture, size, id and version stay the same throughout: where its pixels are is no change of the texture.
// A change of its pixels in code makes it an ordinary texture, which always keeps them.
#include "engine/core/Color32.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
public:
    static constexpr const char* kPngExtension = ".png";

    // Sizes below 1 are made 1 (with an error in the log).
    Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;

    // "<name>.png" from the assets folder (Resources), its pixels not yet decoded; null (logged) when missing or not
    // a PNG image. An image whose pixels turn out unreadable when decoded is logged and shows transparent.
    static std::shared_ptr<Texture> Load(std::string_view name);
    // Null (and *error set when given) when the bytes are no readable image.
    static std::shared_ptr<Texture> FromPngBytes(const std::uint8_t* data, std::size_t size,
                                                 std::string* error = nullptr);
    // One opaque white pixel: what untextured geometry samples.
    static std::shared_ptr<const Texture> White();

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Where the pixels of a texture read from a resource are.
    enum class Residency {
        InMemory, // here (always so for a texture made in code)
        InBackend, // only in a back end's copy; read again from the resource when asked for here
        Released,  // nowhere; read again from the resource when drawn or asked for
    };
    Residency residency() const { return residency_; }
    bool resident() const { return residency_ != Residency::Released; }
    // Read from a resource and unchanged since, so that its pixels can be let go and read again.
    bool reloadable() const { return !resource_.empty(); }
    // The size of its decoded pixels.
    std::size_t bytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
    // Lets the pixels go (reloadable textures only; others keep theirs).
    void Release() const;
    // A back end has its own copy of the pixels: those here can go (reloadable textures only).
    void HandOver() const;
    // Makes the texture resident, decoding its pixels unless a back end holds them.
    void Restore() const;
    // The render pass's count of the frame that last drew it (TextureResidency keeps it).
    long long drawnFrame() const { return drawnFrame_; }
    void SetDrawnFrame(long long frame) const { drawnFrame_ = frame; }

    // Coordinates outside the texture are clamped to its edge when read and ignored when written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Decodes the pixels again first when they were let go or handed over.
    const std::vector<Color32>& pixels() const;
    // False (nothing changed) unless there is exactly one colour per pixel.
    bool SetPixels(std::vector<Color32> pixels);

    // Writes the texture as a PNG file; false (and *error set when given) when that fails.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    // The pixels here, decoded again from the resource when they are not.
    void EnsurePixels() const;
    // A change of the pixels in code: they stay here from now on.
    void BeginChange();

    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::string name_;
    mutable std::string resource_; // the resource the pixels are read from; empty: they stay in memory
    mutable Residency residency_ = Residency::InMemory;
    mutable long long drawnFrame_ = 0;
    mutable std::vector<Color32> pixels_;
};

} // namespace engine
