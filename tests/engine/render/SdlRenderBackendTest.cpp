#include "RenderFixture.h"

#include "engine/render/SdlRenderBackend.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace render_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::SdlRenderBackend;

class SdlRenderBackendTest : public RenderFixture {
protected:
    // The offscreen frame after one render, or a failed test.
    std::shared_ptr<engine::Texture> RenderOffscreen() {
        std::string error;
        auto backend = SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error);
        EXPECT_NE(backend, nullptr) << error;
        if (!backend) {
            return nullptr;
        }
        Graphics::SetBackend(std::move(backend));
        Graphics::Render();
        return Graphics::backend().ReadPixels();
    }
    // A pixel by screen point (origin bottom-left), as the frame's rows run from the top.
    static Color32 At(const engine::Texture& frame, int x, int y) { return frame.GetPixel(x, frame.height() - 1 - y); }
};

TEST_F(SdlRenderBackendTest, QuadLandsWhereItsCameraAndTransformSay) {
    engine::Camera* camera = MakeCamera("cam", 0, ~(1 << 3));
    camera->SetBackgroundColor(Color(0, 0, 1));
    // 1 x 1 unit at (1, 2): screen pixels 410..510 across, 790..890 up.
    MakeQuad("red", {1, 2, 0}, Color::red());
    // A second camera over the right half that keeps what is below and shows only layer 3.
    engine::Camera* overlay = MakeCamera("overlay", 1, 1 << 3);
    overlay->SetRect({0.5f, 0, 0.5f, 1});
    overlay->SetClearFlags(engine::CameraClearFlags::Depth);
    // Under the half-width camera (1.8 units each side) x 0.9 is three quarters across the screen, pixel 630, and a
    // unit is 100 pixels: 580..680 across, 390..490 up.
    MakeQuad("green", {0.9f, -2, 0}, Color::green())->gameObject()->SetLayer(3);

    auto frame = RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), 720);
    ASSERT_EQ(frame->height(), 1280);
    struct Probe {
        int x, y;
        Color32 expected;
    };
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    for (const Probe& p : std::vector<Probe>{
             {460, 840, red},
             {411, 791, red},
             {508, 888, red},
             {405, 840, blue},
             {515, 840, blue},
             {460, 785, blue},
             {460, 895, blue},
             {630, 440, green},
             {582, 392, green},
             {678, 488, green},
             {575, 440, blue},
             {685, 440, blue},
             {630, 385, blue},
             {630, 495, blue},
             {100, 100, blue},
         }) {
        EXPECT_EQ(At(*frame, p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

TEST_F(SdlRenderBackendTest, RectanglesSharingAFractionalEdgeLeaveNoGap) {
    engine::Camera* camera = MakeCamera("cam");
    camera->SetBackgroundColor(Color(0, 0, 1));
    // Two quads 100.6 pixels wide from x = 260.6 pixels, meeting at 361.2, as the pieces of a stretched sliced
    // sprite do: cut to whole pixels one by one, the first would end at 360 and the second start at 361.
    for (float centre : {-0.491f, 0.515f}) {
        MakeQuad("piece", {centre, 0, 0}, Color::red())->transform()->SetLocalScale({1.006f, 1, 1});
    }
    auto frame = RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    for (int x = 262; x < 460; ++x) {
        ASSERT_EQ(At(*frame, x, 640), Color32(255, 0, 0)) << "column " << x;
    }
}

TEST_F(SdlRenderBackendTest, TextureCornersAndGreyVariantShowAsDrawn) {
    MakeCamera("cam");
    // 4 x 4 texture in quadrants: the top red, green; the bottom blue, white.
    auto texture = std::make_shared<engine::Texture>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            const bool top = y < 2;
            texture->SetPixel(x, y,
                              top ? (left ? Color32(255, 0, 0) : Color32(0, 255, 0))
                                  : (left ? Color32(0, 0, 255) : Color32(255, 255, 255)));
        }
    }
    engine::MeshRenderer* quad = MakeQuad("tex", {0, 0, 0});
    quad->transform()->SetLocalScale({2, 2, 1});
    quad->sharedMaterial()->SetMainTexture(texture);
    engine::MeshRenderer* grey = MakeQuad("grey", {0, -4, 0}, Color::red());
    ASSERT_TRUE(grey->sharedMaterial()->SetShader(engine::Shader::kGreyName));

    // The same texture mirrored left to right, and an untextured quad turned 45 degrees (drawn as triangles).
    engine::MeshRenderer* mirrored = MakeQuad("mirrored", {2.5f, 0, 0});
    mirrored->transform()->SetLocalScale({2, 2, 1});
    mirrored->sharedMaterial()->SetMainTexture(texture);
    auto mirroredMesh = std::make_shared<engine::Mesh>(*UnitQuad());
    mirroredMesh->uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    mirrored->GetComponent<engine::MeshFilter>()->SetSharedMesh(mirroredMesh);
    MakeQuad("turned", {-2.5f, 3, 0}, Color::green())->transform()->SetEulerAngles({0, 0, 45});

    auto frame = RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(At(*frame, 560, 690), Color32(0, 255, 0)) << "mirrored upper left";
    EXPECT_EQ(At(*frame, 660, 590), Color32(0, 0, 255)) << "mirrored lower right";
    EXPECT_EQ(At(*frame, 110, 940), Color32(0, 255, 0)) << "turned quad's centre";
    EXPECT_EQ(At(*frame, 110, 1005), Color32(0, 255, 0)) << "turned quad's upper corner reaches past its square";
    // The quad spans 260..460 across and 540..740 up; a quarter in from each corner.
    EXPECT_EQ(At(*frame, 310, 690), Color32(255, 0, 0)) << "upper left";
    EXPECT_EQ(At(*frame, 410, 690), Color32(0, 255, 0)) << "upper right";
    EXPECT_EQ(At(*frame, 310, 590), Color32(0, 0, 255)) << "lower left";
    EXPECT_EQ(At(*frame, 410, 590), Color32(255, 255, 255)) << "lower right";
    EXPECT_EQ(At(*frame, 360, 240), Color32(76, 76, 76)) << "red in grey tones";

    // Changed pixels reach the next frame.
    texture->Fill(Color32(10, 20, 30));
    Graphics::Render();
    EXPECT_EQ(At(*Graphics::backend().ReadPixels(), 310, 690), Color32(10, 20, 30));
}

TEST_F(SdlRenderBackendTest, PngFilesRoundTripAndBadBytesAreRefused) {
    engine::Texture texture(3, 2, Color32(1, 2, 3, 4));
    texture.SetPixel(2, 1, Color32(200, 100, 50, 255));
    const auto path = std::filesystem::path(testing::TempDir()) / "render_roundtrip.png";
    std::string error;
    ASSERT_TRUE(texture.SavePng(path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto back = engine::Texture::FromPngBytes(bytes.data(), bytes.size(), &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->pixels(), texture.pixels());
    std::filesystem::remove(path);

    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(engine::Texture::FromPngBytes(junk, sizeof junk, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(texture.SavePng("/nonexistent-dir/x.png", &error));
}

TEST_F(SdlRenderBackendTest, WindowFitsNinetyPercentOfTheDesktopAndNeverGrows) {
    struct Case {
        int desktopW, desktopH, w, h;
    };
    for (const Case& c :
         std::vector<Case>{{1920, 1080, 547, 972}, {3840, 2160, 720, 1280}, {600, 2000, 540, 960}, {0, 0, 720, 1280}}) {
        int w = 0;
        int h = 0;
        SdlRenderBackend::FitWindow(720, 1280, c.desktopW, c.desktopH, &w, &h);
        EXPECT_EQ(w, c.w) << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(h, c.h) << c.desktopW << "x" << c.desktopH;
    }
}

} // namespace
} // namespace render_test
