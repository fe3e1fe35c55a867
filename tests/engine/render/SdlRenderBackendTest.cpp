#include "RenderFixture.h"

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextureResidency.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

namespace render_test {
namespace {

// Room for every copy the tests draw.
constexpr std::size_t kRoomyBudget = 48u << 20;

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::SdlRenderBackend;
using engine::Vector3;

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

// A wide window's picture: the view in its middle, drawn whole and then again where a quad moved across its edge,
// and black bars beside it that nothing reaches, not even a quad placed partly beyond the view.
TEST_F(SdlRenderBackendTest, AWideWindowShowsTheViewBetweenBlackBars) {
    ASSERT_TRUE(engine::Screen::SetWindowSize(1280, 720));
    engine::Camera* camera = MakeCamera("cam");
    camera->SetBackgroundColor(Color(0, 0, 1));
    // The camera keeps 12.8 units of height over the view's 720 pixels, so the 540-pixel view spans x -4.8 to 4.8:
    // the quad lies half over the view's right edge, then half over its left.
    engine::MeshRenderer* quad = MakeQuad("red", {4.8f, 0, 0}, Color::red());
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(engine::Screen::width(), engine::Screen::height(), &error,
                                                     engine::Screen::windowWidth(), engine::Screen::windowHeight());
    ASSERT_NE(backend, nullptr) << error;
    Graphics::SetBackend(std::move(backend));
    const Color32 black(0, 0, 0), blue(0, 0, 255), red(255, 0, 0);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "drawn whole" : "drawn again where the quad moved");
        if (frame == 1) {
            quad->transform()->SetPosition({-4.8f, 0, 0});
        }
        Graphics::Render();
        auto picture = Graphics::backend().ReadPixels();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->width(), 1280);
        ASSERT_EQ(picture->height(), 720);
        for (int y : {0, 360, 719}) {
            for (int x : {0, 369, 910, 1279}) {
                EXPECT_EQ(At(*picture, x, y), black) << x << "," << y;
            }
            EXPECT_EQ(At(*picture, 370, y), y == 360 && frame == 1 ? red : blue) << y;
            EXPECT_EQ(At(*picture, 909, y), y == 360 && frame == 0 ? red : blue) << y;
        }
    }
    EXPECT_EQ(static_cast<SdlRenderBackend&>(Graphics::backend()).partialFrames(), 1);
}

// A window is sent only the rectangles of a frame drawn in part. What it then shows, the picture it showed before
// with those rectangles of the new frame laid over it, is the new frame drawn whole. SDL's offscreen video driver
// stands in for a display, with SDL's software renderer as on a desktop without a GPU.
TEST_F(SdlRenderBackendTest, AWindowSentOnlyTheRedrawnRectanglesShowsTheWholeFrame) {
    struct Environment {
        Environment() {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        }
        ~Environment() {
            ::unsetenv("SDL_VIDEODRIVER");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        }
    } environment;
    ASSERT_TRUE(engine::Screen::SetWindowSize(400, 300));
    engine::Camera* camera = MakeCamera("cam");
    camera->SetBackgroundColor(Color(0, 0, 1));
    engine::MeshRenderer* red = MakeQuad("red", {-3, 0, 0}, Color::red());
    engine::MeshRenderer* green = MakeQuad("green", {2, 1, 0}, Color::green());
    MakeQuad("white", {0, -2, 0})->transform()->SetLocalScale({3, 0.5f, 1});
    std::string error;
    auto window = SdlRenderBackend::CreateWindowed("redraw", engine::Screen::width(), engine::Screen::height(), &error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(window->software());
    Graphics::SetBackend(std::move(window));
    auto& backend = static_cast<SdlRenderBackend&>(Graphics::backend());
    Graphics::Render();
    // The window fits the driver's desktop: the view is scaled into it, centred, as ReadPixels reads it.
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(backend.windowId()), &ow, &oh);
    auto first = backend.ReadPixels();
    ASSERT_NE(first, nullptr);
    const int w = first->width();
    const int h = first->height();
    const int left = (ow - w) / 2;
    const int top = (oh - h) / 2;
    ASSERT_EQ(backend.shownRectangles().size(), 1u);
    EXPECT_EQ(backend.shownRectangles()[0].w * backend.shownRectangles()[0].h, ow * oh) << "the first frame whole";
    std::vector<Color32> shown = first->pixels();
    const std::vector<std::function<void()>> changes{
        [&] { red->transform()->SetPosition({-2.6f, 0.3f, 0}); },       [&] { green->gameObject()->SetActive(false); },
        [&] { red->transform()->SetPosition({1.9f, 1.1f, 0}); },        [&] { green->gameObject()->SetActive(true); },
        [&] { red->sharedMaterial()->SetColor(Color(1, 0.5f, 0, 1)); },
    };
    for (std::size_t step = 0; step < changes.size(); ++step) {
        SCOPED_TRACE("change " + std::to_string(step));
        changes[step]();
        const int partialBefore = backend.partialFrames();
        Graphics::Render();
        ASSERT_EQ(backend.partialFrames(), partialBefore + 1);
        auto drawn = backend.ReadPixels();
        ASSERT_NE(drawn, nullptr);
        long long sent = 0;
        for (const SDL_Rect& r : backend.shownRectangles()) {
            sent += static_cast<long long>(r.w) * r.h;
            for (int y = std::max(r.y - top, 0); y < std::min(r.y + r.h - top, h); ++y) {
                for (int x = std::max(r.x - left, 0); x < std::min(r.x + r.w - left, w); ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
                    shown[i] = drawn->pixels()[i];
                }
            }
        }
        EXPECT_GT(sent, 0);
        EXPECT_LT(sent, static_cast<long long>(ow) * oh / 2) << "only a part of the window is sent";
        // The same frame drawn whole by the same renderer.
        backend.Invalidate();
        backend.Present(Graphics::lastDrawList());
        auto whole = backend.ReadPixels();
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(shown == whole->pixels());
        EXPECT_FALSE(whole->pixels() == first->pixels()) << "the change shows";
        shown = whole->pixels();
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
    const TempDir folder("bt-render-png");
    const auto path = folder / "render_roundtrip.png";
    std::string error;
    ASSERT_TRUE(texture.SavePng(path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto back = engine::Texture::FromPngBytes(bytes.data(), bytes.size(), &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->pixels(), texture.pixels());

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

// A board as the game draws one: a backdrop from a one-texel texture, three layers of tiles from a patterned tile
// texture drawn larger than it is, at fractional places, some tinted, some fading, some grey, and a tile turned
// and one mirrored (triangles).
class SoftwareCopyTest : public SdlRenderBackendTest {
protected:
    void SetUp() override {
        SdlRenderBackendTest::SetUp();
        camera = MakeCamera("cam");
        camera->SetBackgroundColor(Color(0.1f, 0.3f, 0.2f));
        tile = std::make_shared<engine::Texture>(40, 50);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool edge = x < 2 || y < 2 || x > 37 || y > 47;
                const auto r = static_cast<std::uint8_t>(x * 6);
                const auto g = static_cast<std::uint8_t>(y * 5);
                tile->SetPixel(x, y,
                               edge ? Color32(30, 30, 30, 160) : Color32(r, g, static_cast<std::uint8_t>(x ^ y), 255));
            }
        }
        engine::MeshRenderer* backdrop = MakeQuad("backdrop", {0, 0, 1}, Color(0.9f, 0.8f, 0.6f, 0.5f));
        backdrop->transform()->SetLocalScale({6.5f, 11.3f, 1});
        backdrop->sharedMaterial()->SetMainTexture(engine::Texture::White());
        int n = 0;
        for (int layer = 0; layer < 3; ++layer) {
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 6; ++col, ++n) {
                    const float x = -2.9f + col * 0.873f + layer * 0.061f;
                    const float y = -4.7f + row * 1.137f + layer * 0.083f;
                    const Color tint = n % 7 == 0   ? Color(1, 0.8f, 0.8f, 1)
                                       : n % 5 == 0 ? Color(1, 1, 1, 0.6f)
                                                    : Color::white();
                    engine::MeshRenderer* q = MakeQuad("tile" + std::to_string(n), {x, y, -0.01f * layer}, tint);
                    q->transform()->SetLocalScale({0.87f, 1.07f, 1});
                    q->sharedMaterial()->SetMainTexture(tile);
                    tileQuads.push_back(q);
                    if (n % 11 == 0) {
                        EXPECT_TRUE(q->sharedMaterial()->SetShader(engine::Shader::kGreyName));
                    }
                }
            }
        }
        engine::MeshRenderer* turned = MakeQuad("turned", {0.3f, 5.3f, -0.1f});
        turned->sharedMaterial()->SetMainTexture(tile);
        tileQuads.push_back(turned);
        turned->transform()->SetEulerAngles({0, 0, 20});
        engine::MeshRenderer* mirrored = MakeQuad("mirrored", {-2.0f, 5.3f, -0.1f});
        mirrored->sharedMaterial()->SetMainTexture(tile);
        tileQuads.push_back(mirrored);
        auto mesh = std::make_shared<engine::Mesh>(*UnitQuad());
        mesh->uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
        mirrored->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    }

    // One frame drawn into an output of that size with that much room for scaled copies.
    std::shared_ptr<engine::Texture> Draw(int outputWidth, int outputHeight, std::size_t budget) {
        std::string error;
        auto backend = SdlRenderBackend::CreateOffscreen(720, 1280, &error, outputWidth, outputHeight);
        EXPECT_NE(backend, nullptr) << error;
        if (!backend) {
            return nullptr;
        }
        backend->SetScaledCopyBudget(budget);
        Graphics::SetBackend(std::move(backend));
        Graphics::Render();
        return Graphics::backend().ReadPixels();
    }
    SdlRenderBackend& Backend() { return static_cast<SdlRenderBackend&>(Graphics::backend()); }

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture> tile;
    std::vector<engine::MeshRenderer*> tileQuads; // every quad drawn from `tile`
};

TEST_F(SoftwareCopyTest, ScaledCopiesDrawTheBoardAsSdlDoes) {
    struct Case {
        int width, height;
    };
    for (const Case& c : std::vector<Case>{{720, 1280}, {547, 972}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto plain = Draw(c.width, c.height, 0);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(Backend().scaledCopiesMade(), 0);
        auto cached = Draw(c.width, c.height, kRoomyBudget);
        ASSERT_NE(cached, nullptr);
        EXPECT_GT(Backend().scaledCopiesMade(), 0);
        ASSERT_EQ(cached->width(), c.width);
        ASSERT_EQ(cached->height(), c.height);
        // Rounding of the tint and the blend may differ by a step or two; a pixel of the wrong texel would not.
        int worst = 0;
        for (std::size_t i = 0; i < plain->pixels().size(); ++i) {
            const Color32 a = plain->pixels()[i];
            const Color32 b = cached->pixels()[i];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        EXPECT_LE(worst, 3);
    }
}

TEST_F(SoftwareCopyTest, CopiesStayWithinTheirBudgetDroppingTheLeastRecentlyUsed) {
    // Three sizes of the one tile; room for two of them.
    engine::Engine::Reset();
    Graphics::Reset();
    MakeCamera("cam");
    std::vector<engine::MeshRenderer*> quads;
    for (int i = 0; i < 3; ++i) {
        quads.push_back(MakeQuad("q" + std::to_string(i), {-2.0f + 2.0f * i, 0, 0}));
        quads.back()->sharedMaterial()->SetMainTexture(tile);
        quads.back()->transform()->SetLocalScale({1.0f + 0.1f * i, 1.0f, 1});
    }
    // 100 x 100, 110 x 100 and 120 x 100 pixels: any two fit, not all three.
    const std::size_t two = (110 * 100 + 120 * 100) * 4;
    Draw(720, 1280, two);
    EXPECT_EQ(Backend().scaledCopiesMade(), 3);
    const auto show = [&](std::vector<int> shown) {
        for (int i = 0; i < 3; ++i) {
            quads[static_cast<std::size_t>(i)]->gameObject()->SetActive(std::find(shown.begin(), shown.end(), i) !=
                                                                        shown.end());
        }
        // Drawn whole, so each shown quad asks for its copy (a partial redraw would leave the others as they are).
        Backend().Invalidate();
        Graphics::Render();
    };
    struct Step {
        std::vector<int> shown;
        int made; // copies made so far
    };
    // A frame that draws more than the budget keeps all it drew: drawn again, it makes none.
    show({0, 1, 2});
    EXPECT_EQ(Backend().scaledCopiesMade(), 3);
    // Past the budget, copies that the frame did not draw go, least recently drawn first; the first tile, drawn at
    // every other step, is never the one dropped.
    for (const Step& step :
         std::vector<Step>{{{0, 1}, 3}, {{0, 2}, 4}, {{0}, 4}, {{1}, 5}, {{0}, 5}, {{2}, 6}, {{0}, 6}}) {
        show(step.shown);
        EXPECT_EQ(Backend().scaledCopiesMade(), step.made) << "after frame " << Graphics::framesPresented();
        EXPECT_LE(Backend().scaledCopyBytes(), two);
        EXPECT_LE(Backend().scaledCopyCount(), 2u);
    }
    Backend().SetScaledCopyBudget(0);
    EXPECT_EQ(Backend().scaledCopyBytes(), 0u);
    EXPECT_EQ(Backend().scaledCopyCount(), 0u);
}

TEST_F(SoftwareCopyTest, AFramePastTheBudgetKeepsWhatItAndTheFramesJustBeforeItDraw) {
    // Three tiles drawn every frame, more than the budget of two, and a petal over them.
    engine::Engine::Reset();
    Graphics::Reset();
    MakeCamera("cam");
    for (int i = 0; i < 3; ++i) {
        engine::MeshRenderer* quad = MakeQuad("q" + std::to_string(i), {-2.0f + 2.0f * i, 0, 0});
        quad->sharedMaterial()->SetMainTexture(tile);
        quad->transform()->SetLocalScale({1.0f + 0.1f * i, 1.0f, 1});
    }
    engine::MeshRenderer* petal = MakeQuad("petal", {0, 3, -1});
    petal->sharedMaterial()->SetMainTexture(tile);
    const std::size_t two = (110 * 100 + 120 * 100) * 4;
    const std::size_t tiles = (100 + 110 + 120) * 100 * 4;
    Draw(720, 1280, two);
    const auto frames = [&](int count, const std::function<float(int)>& width) {
        for (int frame = 0; frame < count; ++frame) {
            petal->transform()->SetLocalScale({width(frame), 0.3f, 1});
            Backend().Invalidate();
            Graphics::Render();
        }
    };
    // A petal one pixel wider every other frame: its two copies stay.
    frames(6, [](int frame) { return frame % 2 == 0 ? 0.3f : 0.31f; });
    EXPECT_EQ(Backend().scaledCopiesMade(), 5) << "the tiles' three and the petal's two widths, each made once";
    EXPECT_LE(Backend().scaledCopyBytes(), tiles + two / SdlRenderBackend::kScaledCopyMargin);
    // Behind them, so drawn first, a petal of a new width every frame: its new copy pushes out older petals, never
    // the tiles the frame is still to draw.
    petal->transform()->SetPosition({0, 3, 1});
    frames(6, [](int frame) { return 0.32f + 0.01f * static_cast<float>(frame); });
    EXPECT_EQ(Backend().scaledCopiesMade(), 11) << "a copy for each new width, none for the tiles";
    EXPECT_LE(Backend().scaledCopyBytes(), tiles + 37 * 30 * 4 + two / SdlRenderBackend::kScaledCopyMargin)
        << "what the last frame drew and the margin";
}

TEST_F(SoftwareCopyTest, ARewrittenTextureNeverShowsItsOldPixels) {
    engine::Engine::Reset();
    Graphics::Reset();
    MakeCamera("cam");
    auto texture = std::make_shared<engine::Texture>(10, 10, Color32(255, 0, 0, 255));
    engine::MeshRenderer* quad = MakeQuad("quad", {0, 0, 0});
    quad->transform()->SetLocalScale({2, 2, 1});
    quad->sharedMaterial()->SetMainTexture(texture);
    auto first = Draw(720, 1280, kRoomyBudget);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(At(*first, 360, 640), Color32(255, 0, 0));
    texture->Fill(Color32(0, 0, 255, 255));
    Graphics::Render();
    auto second = Graphics::backend().ReadPixels();
    EXPECT_EQ(At(*second, 360, 640), Color32(0, 0, 255));
    EXPECT_EQ(Backend().scaledCopyCount(), 1u);
    EXPECT_EQ(Backend().scaledCopiesMade(), 2);
}

TEST_F(SoftwareCopyTest, AFrameAfterASkippedOneIsTheFrameDrawnAnew) {
    auto drawn = Draw(720, 1280, kRoomyBudget);
    ASSERT_NE(drawn, nullptr);
    camera->transform()->SetPosition({0.013f, 0.021f, -10});
    Graphics::Render();
    const int presented = Graphics::framesPresented();
    Graphics::Render();
    ASSERT_EQ(Graphics::framesPresented(), presented) << "the unchanged frame is skipped";
    auto afterSkip = Graphics::backend().ReadPixels();
    auto fresh = Draw(720, 1280, kRoomyBudget);
    ASSERT_NE(afterSkip, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(afterSkip->pixels() == fresh->pixels());
    EXPECT_FALSE(afterSkip->pixels() == drawn->pixels()) << "the moved camera shows";
}

// Each change to the board, drawn again only where it changed, gives the picture a whole new drawing gives.
TEST_F(SoftwareCopyTest, ARedrawOfWhatChangedEqualsAWholeDrawing) {
    // Petals: one renderer's small quads, scattered from corner to corner of the picture.
    auto petalMesh = std::make_shared<engine::Mesh>();
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{-3.1f, -5.9f}, {0.2f, 0.4f}, {3.0f, 5.8f}}) {
        const auto first = static_cast<std::uint32_t>(petalMesh->positions.size());
        petalMesh->positions.insert(petalMesh->positions.end(), {{x - 0.14f, y - 0.14f, 0.0f},
                                                                 {x + 0.14f, y - 0.14f, 0.0f},
                                                                 {x + 0.14f, y + 0.14f, 0.0f},
                                                                 {x - 0.14f, y + 0.14f, 0.0f}});
        petalMesh->uvs.insert(petalMesh->uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        petalMesh->triangles.insert(petalMesh->triangles.end(),
                                    {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    petalMesh->RecalculateBounds();
    engine::MeshRenderer* petals = MakeQuad("petals", {0, 0, -0.2f});
    petals->GetComponent<engine::MeshFilter>()->SetSharedMesh(petalMesh);
    petals->sharedMaterial()->SetMainTexture(tile);
    std::map<int, engine::GameObject*> tiles;
    for (int n : {9, 20, 21, 60}) {
        tiles[n] = engine::GameObject::Find("tile" + std::to_string(n));
        ASSERT_NE(tiles[n], nullptr);
    }
    const auto tileAt = [&](int n) { return tiles.at(n); };
    const auto renderer = [&](int n) { return tileAt(n)->GetComponent<engine::MeshRenderer>(); };
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool partial; // drawn again in part, not whole
    };
    const std::vector<Change> changes{
        {"nothing", [] {}, true},
        {"a tile moved by a third of a pixel",
         [&] { tileAt(20)->transform()->SetPosition(tileAt(20)->transform()->position() + Vector3(0.0033f, 0, 0)); },
         true},
        {"a tile's alpha one step lower",
         [&] { renderer(21)->sharedMaterial()->SetColor(Color(1, 1, 1, 254 / 255.0f)); }, true},
        {"a tile hidden", [&] { tileAt(60)->SetActive(false); }, true},
        {"a lower tile brought over its neighbours",
         [&] { tileAt(9)->transform()->SetPosition(tileAt(9)->transform()->position() + Vector3(0.2f, 0.1f, -0.5f)); },
         true},
        {"the hidden tile back", [&] { tileAt(60)->SetActive(true); }, true},
        {"the turned tile turned a degree more",
         [&] {
             engine::Transform* t = engine::GameObject::Find("turned")->transform();
             t->SetEulerAngles(t->eulerAngles() + Vector3(0, 0, 1));
         },
         true},
        {"the mirrored tile moved",
         [&] {
             engine::Transform* t = engine::GameObject::Find("mirrored")->transform();
             t->SetPosition(t->position() + Vector3(0.05f, -0.02f, 0));
         },
         true},
        {"the petals drifted",
         [&] { petals->transform()->SetPosition(petals->transform()->position() + Vector3(0.043f, -0.061f, 0)); },
         true},
        {"the tile texture rewritten", [&] { tile->SetPixel(10, 10, Color32(1, 2, 3, 255)); }, false},
        {"the clear colour", [&] { camera->SetBackgroundColor(camera->backgroundColor() + Color(0.1f, 0, 0, 0)); },
         false},
    };
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{720, 1280}, {547, 972}}) {
        ASSERT_NE(Draw(width, height, kRoomyBudget), nullptr);
        for (const Change& change : changes) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ": " + change.what);
            change.apply();
            const int partialBefore = Backend().partialFrames();
            // Presented even when unchanged, to show that an unchanged frame draws nothing wrong.
            Graphics::backend().Present(Graphics::BuildDrawList());
            EXPECT_EQ(Backend().partialFrames() - partialBefore, change.partial ? 1 : 0);
            auto redrawn = Graphics::backend().ReadPixels();
            auto whole = Draw(width, height, kRoomyBudget);
            ASSERT_NE(redrawn, nullptr);
            ASSERT_NE(whole, nullptr);
            EXPECT_TRUE(redrawn->pixels() == whole->pixels());
        }
    }
}

// The board's tiles drawn from the same picture read from its file, as atlases are: decoded when first drawn, handed
// over to the software renderer's copy (the only one kept), and the scaled, tinted and grey copies made from that.
TEST_F(SoftwareCopyTest, ABoardFromAPictureReadFromItsFileIsTheBoardDrawnFromMemory) {
    auto fromMemory = Draw(720, 1280, kRoomyBudget);
    ASSERT_NE(fromMemory, nullptr);
    const std::size_t copiesFromMemory = Backend().scaledCopyCount();

    TempDir assets;
    std::string error;
    ASSERT_TRUE(tile->SavePng((assets / "tile.png").string(), &error)) << error;
    engine::StoragePaths::SetAssetsRoot(assets.Str());
    std::shared_ptr<const engine::Texture> read = engine::Texture::Load("tile");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->residency(), engine::Texture::Residency::Released) << "only its size is read at first";
    EXPECT_EQ(read->width(), tile->width());
    engine::TextureResidency::Track(read);
    const auto drawFrom = [&](const std::shared_ptr<const engine::Texture>& texture) {
        for (engine::MeshRenderer* quad : tileQuads) {
            quad->sharedMaterial()->SetMainTexture(texture);
        }
    };
    drawFrom(read);
    auto fromFile = Draw(720, 1280, kRoomyBudget);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(read->residency(), engine::Texture::Residency::InBackend);
    EXPECT_EQ(Backend().scaledCopyCount(), copiesFromMemory);
    EXPECT_TRUE(fromFile->pixels() == fromMemory->pixels());
    // Drawn only grey, it keeps no copy of its own either.
    std::shared_ptr<const engine::Texture> greyOnly = engine::Texture::Load("tile");
    engine::TextureResidency::Track(greyOnly);
    engine::MeshRenderer* greyQuad = MakeQuad("greyOnly", {2.0f, -5.0f, -0.2f});
    greyQuad->sharedMaterial()->SetMainTexture(greyOnly);
    ASSERT_TRUE(greyQuad->sharedMaterial()->SetShader(engine::Shader::kGreyName));
    Graphics::Render();
    EXPECT_EQ(greyOnly->residency(), engine::Texture::Residency::InBackend);
    greyQuad->gameObject()->SetActive(false);

    // Undrawn for long enough, it is let go, and the renderer's copies of it with it; drawn again, it is read again.
    for (engine::MeshRenderer* quad : tileQuads) {
        quad->gameObject()->SetActive(false);
    }
    for (int i = 0; i <= engine::TextureResidency::kIdleFrames; ++i) {
        Graphics::Render();
    }
    EXPECT_EQ(read->residency(), engine::Texture::Residency::Released);
    EXPECT_EQ(Backend().scaledCopyCount(), 0u);
    for (engine::MeshRenderer* quad : tileQuads) {
        quad->gameObject()->SetActive(true);
    }
    Graphics::Render();
    EXPECT_EQ(read->residency(), engine::Texture::Residency::InBackend);
    auto again = Graphics::backend().ReadPixels();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->pixels() == fromMemory->pixels());
    engine::StoragePaths::Reset();
}

} // namespace
} // namespace render_test
