#pragma once
// A clean engine with the shipped atlases and pool settings, the tile view templates registered, a board root to
// put views under, and the log's warnings and errors. Time moves in frames of the headless clock.
#include "board_rules/Tile.h"
#include "board_view/TileUI.h"
#include "board_view/TileViewTemplates.h"
#include "tests/board_view/BoardViewWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/StoragePaths.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace tileviewtest {

class TileViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        boardviewtest::StartWorld(problems);
        RegisterTileViewTemplates();
        board = engine::GameObject::Create("boardRoot");
    }
    void TearDown() override { boardviewtest::StopWorld(); }

    // A tile of the rules, kept at a stable address for the test's length.
    Tile& MakeTile(int face, Point ground = {4, 6}, int layer = 0, bool memorial = false) {
        Tile& tile = tiles.emplace_back();
        tile.Init(face, ground, layer, nullptr);
        tile.SetIsMemorialTile(memorial);
        return tile;
    }
    // A view from the pool, bound as the board binds it.
    TileUI* MakeView(Tile& tile, engine::Vector3 origin = {1.0f, 2.0f, -0.5f}) {
        TileUI* view = VoKWPool::GetItem<TileUI>(TileUI::kPoolItem, board->transform());
        view->Init(&tile);
        view->originLocalPos = origin;
        view->transform()->SetLocalPosition(origin);
        return view;
    }

    // Frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    static void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        if (frames > 0) {
            engine::Engine::Step(frames);
        }
    }

    // Given back: no longer in use and switched off (the pool's next pass makes it free again).
    static bool Returned(const KWRecycler* item) {
        return item->State != RECYCLE_STATE::OCCUPIED && !item->gameObject()->activeSelf();
    }
    static std::string Frame(const TileUI* view) { return view->tileImage->spriteName(); }
    static engine::Color32 Tint(const TileUI* view) { return engine::Color32(view->tileImage->color()); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Sprite>& sprite) { return sprite->gameObject()->activeSelf(); }

    engine::GameObject* board = nullptr;
    std::deque<Tile> tiles;
    std::vector<std::string> problems;
};

} // namespace tileviewtest
