#pragma once
// RGBA pixels in memory: made in code or decoded from PNG (SDL2_image). Rows are stored from the top of the image
// down; texture coordinates put (0, 0) at the lower-left corner and (1, 1) at the upper-right. Each texture has an
// id unique for the run and a version that every change of its pixels raises, so back ends know when to upload.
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

    // "<name>.png" from the assets folder (Resources); null (logged) when missing or not a readable image.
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

    // Coordinates outside the texture are clamped to its edge when read and ignored when written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // False (nothing changed) unless there is exactly one colour per pixel.
    bool SetPixels(std::vector<Color32> pixels);

    // Writes the texture as a PNG file; false (and *error set when given) when that fails.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::string name_;
    std::vector<Color32> pixels_;
};

} // namespace engine
