// One frame of a board-sized scene: 144 tile-sized sprites from an atlas, each with its number as a text, and 50
// running tweens; the frame runs the update, the tweens in the animation step and the draw, with the null back end
// (headless) and with SDL's software renderer offscreen at 720 x 1280. "frame_share" is the time of one frame as a
// share of a 30 fps frame (33.3 ms).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/StoragePaths.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 12;
constexpr int kTweens = 50;

// A 256 x 256 atlas with one tile frame, 80 x 104 pixels (a board tile at the board's usual scale).
std::shared_ptr<const engine::SpriteCollection> TileCollection() {
    auto texture = std::make_shared<engine::Texture>(256, 256, engine::Color32(240, 230, 210, 255));
    for (int x = 0; x < 80; ++x) {
        texture->SetPixel(x, 0, engine::Color32(90, 70, 40, 255));
        texture->SetPixel(x, 103, engine::Color32(90, 70, 40, 255));
    }
    engine::SpriteFrame frame;
    frame.name = "tile";
    frame.width = 80;
    frame.height = 104;
    auto atlas = engine::SpriteAtlas::Create("bench", texture, {frame});
    return std::make_shared<engine::SpriteCollection>("bench",
                                                      std::vector<std::shared_ptr<const engine::SpriteAtlas>>{atlas});
}

void BuildScene() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->SetIsMainCamera(true);

    auto collection = TileCollection();
    engine::GameObject* board = engine::GameObject::Create("board");
    int index = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column, ++index) {
            engine::GameObject* tile = engine::GameObject::Create("tile", board->transform());
            tile->transform()->SetLocalPosition({-3.3f + 0.6f * column, -4.4f + 0.8f * row, -0.01f * index});
            tile->AddComponent<engine::Sprite>()->SetSprite(collection, "tile");
            engine::GameObject* label = engine::GameObject::Create("label", tile->transform());
            label->transform()->SetLocalPosition({0.0f, 0.0f, -0.005f});
            auto* text = label->AddComponent<engine::TextMesh>();
            text->SetFontSize(24);
            text->SetColor(engine::Color(0.2f, 0.15f, 0.1f, 1.0f));
            text->SetText(std::to_string(index + 1));
            if (index < kTweens) {
                engine::Tweens::LocalMoveY(tile->transform(), tile->transform()->localPosition().y + 0.3f, 0.5f)
                    .SetLoops(-1, engine::LoopType::Yoyo);
            }
        }
    }
}

void RunFrames(benchmark::State& state) {
    BuildScene();
    engine::Engine::Step(2); // starts the components and the tweens, lays the texts out once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Engine::Step(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_share"] = perFrame / (1.0 / 30.0);
    state.counters["draw_items"] =
        static_cast<double>(engine::Graphics::lastDrawList().cameras.empty()
                                ? 0
                                : engine::Graphics::lastDrawList().cameras.front().items.size());
}

void ResetAll() {
    engine::Engine::Reset();
    engine::Tweens::Reset();
    engine::Graphics::Reset();
    engine::Font::Reset();
    engine::Screen::Reset();
}

void BM_FrameHeadless(benchmark::State& state) {
    ResetAll();
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    RunFrames(state);
    ResetAll();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

void BM_FrameSoftwareRenderer(benchmark::State& state) {
    ResetAll();
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    std::string error;
    auto backend = engine::SdlRenderBackend::CreateOffscreen(720, 1280, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Graphics::SetBackend(std::move(backend));
    RunFrames(state);
    ResetAll();
}
BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
