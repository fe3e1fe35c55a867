/*
 * Checks when a texture loaded from a file holds its pixels in memory and when it lets them go.
 * Loading reads only the size; drawing or asking for a pixel brings the pixels in, and
 * TextureResidency releases them after enough frames without a draw. Frames stands for the passing
 * of time, and hiding the quad stops the texture from being drawn. Pixels changed in code, or
 * files that no longer decode, follow rules of their own.
 */
#include "RenderFixture.h"

#include "engine/render/TextureResidency.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <vector>

namespace render_test {
namespace {

using engine::Color32;
using engine::Graphics;
using engine::Texture;
using engine::TextureResidency;
using Residency = engine::Texture::Residency;

// A picture saved as the resource "art" and read back as atlases are, drawn by one quad that can be hidden.
class TextureResidencyTest : public RenderFixture {
protected:
    // The order matters: the picture is written before it is loaded, and the assets root points at
    // the temporary directory before "art" is looked up.
    void SetUp() override {
        RenderFixture::SetUp();
        TextureResidency::Reset();
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors += std::string(text) + "\n";
        });
        // The red value differs in each of the 96 pixels and reaches at most 95 * 2 = 190, so it
        // fits a byte and a misplaced pixel is noticed.
        for (int i = 0; i < 12 * 8; ++i)
            picture.SetPixel(i % 12, i / 12, Color32(static_cast<std::uint8_t>(i * 2), 40, 200, 255));
        std::string error;
        ASSERT_TRUE(picture.SavePng((assets / "art.png").string(), &error)) << error;
        engine::StoragePaths::SetAssetsRoot(assets.Str());
        texture = Texture::Load("art");
        ASSERT_NE(texture, nullptr);
        TextureResidency::Track(texture);
        MakeCamera("cam");
        quad = MakeQuad("quad", {0, 0, 0});
        quad->sharedMaterial()->SetMainTexture(texture);
    }
    void TearDown() override {
        engine::StoragePaths::Reset();
        TextureResidency::Reset();
        RenderFixture::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Graphics::Render();
    }

    TempDir assets;
    Texture picture{12, 8};
    std::shared_ptr<Texture> texture;
    engine::MeshRenderer* quad = nullptr;
    std::string errors;
};

TEST_F(TextureResidencyTest, PixelsAreReadWhenDrawnAndLetGoWhenUndrawnForLongEnough) {
    EXPECT_EQ(texture->residency(), Residency::Released) << "only the size is read at first";
    EXPECT_EQ(texture->width(), 12);
    EXPECT_EQ(texture->height(), 8);
    const std::uint64_t version = texture->version();
    Frames(1);
    EXPECT_EQ(texture->residency(), Residency::InMemory);
    EXPECT_TRUE(texture->pixels() == picture.pixels());

    quad->gameObject()->SetActive(false);
    // The limit itself is still within bounds: after kIdleFrames undrawn frames the pixels remain,
    // and one more frame releases them.
    Frames(TextureResidency::kIdleFrames);
    EXPECT_TRUE(texture->resident()) << "let go too soon";
    Frames(1);
    EXPECT_EQ(texture->residency(), Residency::Released);
    const std::vector<TextureResidency::Entry> account = TextureResidency::Account();
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(account[0].name, "art");
    // The account still lists a released texture with its full size, 12 * 8 * 4 = 384 bytes.
    EXPECT_EQ(account[0].bytes, 12u * 8u * 4u);
    EXPECT_TRUE(TextureResidency::ResidentNames().empty());

    // Drawn again, or asked for in code, the same picture comes back, as the same version: nothing to upload anew.
    quad->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(TextureResidency::ResidentNames(), std::vector<std::string>{"art"});
    EXPECT_TRUE(texture->pixels() == picture.pixels());
    texture->Release();
    EXPECT_EQ(texture->GetPixel(3, 2), picture.GetPixel(3, 2));
    EXPECT_EQ(texture->version(), version);
    EXPECT_EQ(errors, "");
}

TEST_F(TextureResidencyTest, ATextureChangedInCodeKeepsItsPixels) {
    // Writing to a released texture reads the picture in first, as the untouched pixel at (5, 5)
    // shows. Afterwards the file no longer matches, so releasing the pixels would lose the change.
    texture->SetPixel(0, 0, Color32(1, 2, 3, 255));
    EXPECT_FALSE(texture->reloadable());
    quad->gameObject()->SetActive(false);
    Frames(TextureResidency::kIdleFrames + 2);
    EXPECT_EQ(texture->residency(), Residency::InMemory);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(1, 2, 3, 255));
    EXPECT_EQ(texture->GetPixel(5, 5), picture.GetPixel(5, 5));
}

TEST_F(TextureResidencyTest, APictureThatCannotBeReadAgainShowsTransparentAndIsToldOnce) {
    // The file is spoiled after loading, when only its size has been read. The temporary stream
    // closes at the end of the statement, so the new content is on disk before the first frame.
    std::ofstream(assets / "art.png", std::ios::binary | std::ios::trunc) << "no longer a picture";
    Frames(3);
    EXPECT_EQ(texture->residency(), Residency::InMemory);
    EXPECT_EQ(texture->pixels().size(), 12u * 8u);
    EXPECT_EQ(texture->GetPixel(4, 4), Color32(0, 0, 0, 0));
    EXPECT_NE(errors.find("Texture art.png is not a readable image"), std::string::npos) << errors;
    const std::size_t told = errors.size();
    texture->Release();
    Frames(1);
    EXPECT_EQ(errors.size(), told) << "read again";

    EXPECT_EQ(Texture::Load("missing"), nullptr);
    std::ofstream(assets / "junk.png", std::ios::binary) << "\x89PNG but not really";
    EXPECT_EQ(Texture::Load("junk"), nullptr);
    EXPECT_NE(errors.find("Texture junk.png is not a readable image"), std::string::npos) << errors;
}

} // namespace
} // namespace render_test
