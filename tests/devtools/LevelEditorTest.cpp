// The level editor's remains: the tile's frames and sizes, the handler's counts, accessors and press rule, and
// what tiles and cells report through the real mouse routing.
#include "devtools/EditorSceneHandler.h"
#include "devtools/level_editor/Cell.h"
#include "devtools/level_editor/IBoardInput.h"
#include "devtools/level_editor/Tile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/StoragePaths.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

std::string Text(Vector3 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g,%g", v.x, v.y, v.z);
    return buffer;
}

// Writes down every report, as "hover 5,7,1 -1", "down ...", "left up ...", "right up ...".
class BoardInputRecorder : public engine::Behaviour, public IBoardInput {
public:
    void OnMouseHover(Vector3 location, int mouseIdx) override {
        reports.push_back("hover " + Text(location) + " " + std::to_string(mouseIdx));
    }
    void OnMouseDown(Vector3 location, int mouseIdx) override {
        reports.push_back("down " + Text(location) + " " + std::to_string(mouseIdx));
    }
    void OnMouseLeftUp(Vector3 location) override { reports.push_back("left up " + Text(location)); }
    void OnMouseRightUp(Vector3 location) override { reports.push_back("right up " + Text(location)); }

    Strings reports;
};

// An orthographic design camera at (0, 0, -10): one world unit is 100 pixels and the screen centre shows the
// world origin.
class LevelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        recorder = engine::GameObject::Create("listener")->AddComponent<BoardInputRecorder>();
    }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::SpriteCollection::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    static Vector2 ScreenAt(float worldX, float worldY) { return {360.0f + 100.0f * worldX, 640.0f + 100.0f * worldY}; }

    // A tile of the tile atlas with its collider as given before it wakes.
    LevelEditor::Tile* MakeTile(int index, Vector3 position, Vector3 location, Vector3 colliderSize = {2, 2, 0},
                                Vector3 colliderCenter = {}) {
        engine::GameObject* object = engine::GameObject::Create("tile " + std::to_string(index));
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize(colliderSize);
        collider->SetCenter(colliderCenter);
        object->AddComponent<engine::Sprite>()->SetSprite(engine::SpriteCollection::Get("atlases/tiles"), "tile_1");
        auto* tile = object->AddComponent<LevelEditor::Tile>();
        tile->SetIndex(index);
        tile->ResetTile(location, camera, recorder);
        return tile;
    }
    LevelEditor::Cell* MakeCell(Vector3 position, Vector3 location) {
        engine::GameObject* object = engine::GameObject::Create("cell " + Text(location));
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize({0.75f, 1.04f, 0});
        auto* cell = object->AddComponent<LevelEditor::Cell>();
        cell->ResetCell(location, {0.5f, 0.5f, 0.5f, 1}, camera, recorder);
        return cell;
    }

    // The mouse moves to a world point and stays there a frame; the reports of that frame.
    Strings MoveTo(float worldX, float worldY) {
        recorder->reports.clear();
        engine::Input::FeedMouseMove(ScreenAt(worldX, worldY));
        engine::Engine::Step();
        return recorder->reports;
    }
    // A button goes down (or up) where the mouse is; the reports of that frame.
    Strings Button(int button, bool down) {
        recorder->reports.clear();
        engine::Input::FeedMouseButton(button, engine::Input::mousePosition(), down);
        engine::Engine::Step();
        return recorder->reports;
    }

    engine::Camera* camera = nullptr;
    BoardInputRecorder* recorder = nullptr;
    Strings lines;
};

TEST_F(LevelEditorTest, TheIndexPicksTheFrameAndTheBlockSize) {
    struct Case {
        int index;
        const char* frame;
        int tileScale;
        float factor;
    };
    const Case cases[] = {
        {95, "tile_98", 6, 3.0f}, {96, "tile_98", 5, 2.5f}, {97, "tile_98", 4, 2.0f},
        {98, "tile_98", 2, 1.0f}, {0, "tile", 2, 1.0f},     {-1, "tile", 2, 1.0f},
        {5, "tile_5", 2, 1.0f},   {94, "tile_94", 2, 1.0f}, {99, "tile_99", 2, 1.0f},
    };
    const Vector3 size{1.5f, 2.08f, 0.0f};
    const Vector3 center{0.1f, -0.2f, 0.0f};
    LevelEditor::Tile* tile = MakeTile(1, {}, {}, size, center);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        tile->SetIndex(c.index);
        EXPECT_EQ(tile->sprite->spriteName(), c.frame);
        EXPECT_EQ(tile->TileScale(), c.tileScale);
        EXPECT_EQ(tile->MemorialTile(), c.index == 94);
        // Twice: the sizes grow from those at wake-up, never from the last scaled ones.
        tile->SetTileScale();
        tile->SetTileScale();
        EXPECT_EQ(tile->sprite->scale(), Vector3(c.factor, c.factor, 1.0f));
        EXPECT_EQ(tile->boxCollider->size(), size * c.factor);
        EXPECT_EQ(tile->boxCollider->center(), center * c.factor);
        EXPECT_EQ(tile->Size(), Vector2(size * c.factor));
        EXPECT_EQ(tile->Center(), Vector2(center * c.factor));
    }
    EXPECT_EQ(lines, Strings{}); // every frame is in the atlas
}

TEST_F(LevelEditorTest, CountsTakeOnlyActiveTiles) {
    auto* handler = engine::GameObject::Create("EditorScene")->AddComponent<EditorSceneHandler>();
    for (int index : {1, 99, 99, 95, 98, 96, 5}) {
        handler->tiles.emplace_back(MakeTile(index, {}, {}));
    }
    handler->tiles[2]->gameObject()->SetActive(false); // a gold tile
    handler->tiles[5]->gameObject()->SetActive(false); // a baby bird
    engine::Destroy(handler->tiles[6]->gameObject());
    EXPECT_EQ(handler->TileCount(), 4);
    EXPECT_EQ(handler->GoldTileCount(), 1);
    EXPECT_EQ(handler->BabyBirdCount(), 2);
}

TEST_F(LevelEditorTest, AccessorsShowTheFloorAndMarkOnlyChanges) {
    auto* handler = engine::GameObject::Create("EditorScene")->AddComponent<EditorSceneHandler>();
    handler->currentFloorText = engine::GameObject::Create("floor")->AddComponent<engine::TextMesh>();
    handler->SetCurrentFloor(2);
    EXPECT_EQ(handler->CurrentFloor(), 2);
    EXPECT_EQ(handler->currentFloorText->text(), "Current Floor : 3");

    handler->SetIsWriteScoreEnabled(true);
    handler->SetScores({0, 0, 0});
    handler->SetTime(0);
    EXPECT_FALSE(handler->IsModified()); // equal values change nothing
    handler->SetScores({100, 200, 300});
    EXPECT_TRUE(handler->IsModified());
    EXPECT_EQ(handler->Scores(), (std::array<int, 3>{100, 200, 300}));
    handler->SetIsModified(false);
    handler->SetTime(90);
    EXPECT_TRUE(handler->IsModified());
    handler->SetIsWriteScoreEnabled(false);
    EXPECT_EQ(handler->Scores(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(handler->CalculateScore(1.5f), 0);
}

TEST_F(LevelEditorTest, APressLandsOnTheTileOrTheFreePlace) {
    auto* handler = engine::GameObject::Create("EditorScene")->AddComponent<EditorSceneHandler>();
    handler->level[{2, 3, 1}] = MakeTile(1, {}, {2, 3, 1});
    struct Case {
        const char* name;
        Vector3 location;
        int mouseIndex;
        Vector3 expected;
    };
    const Case cases[] = {
        {"right on a tile keeps it", {2, 3, 1}, 1, {2, 3, 1}},
        {"right on nothing goes a layer down", {4, 4, 1}, 1, {4, 4, 0}},
        {"left on a tile goes a layer up", {2, 3, 1}, 0, {2, 3, 2}},
        {"left on nothing keeps the place", {4, 4, 1}, 0, {4, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler->mouseDownPos = {9, 9, 9};
        handler->OnMouseDown(c.location, c.mouseIndex);
        EXPECT_EQ(handler->mouseDownPos, c.expected);
    }
    lines.clear();
    handler->OnMouseDown({2, 3, 1}, 2);
    EXPECT_EQ(handler->mouseDownPos, Vector3(4, 4, 1));
    EXPECT_EQ(lines, Strings{"MOUSE_INDEX_WRONG!!!! : 2"});
}

// The tile stands at (1, 1) with its collider's centre moved back to the world origin: the quarter the mouse is
// on is judged from the collider's centre, not from the tile's place.
TEST_F(LevelEditorTest, TheTileReportsTheQuarterUnderTheMouse) {
    MakeTile(5, {1, 1, 0}, {4, 6, 1}, {2, 2, 0}, {-1, -1, 0});
    struct Case {
        const char* name;
        Vector2 world;
        const char* location;
    };
    const Case cases[] = {
        {"right", {0.5f, 0}, "5,7,1"}, {"on the centre", {0, 0}, "5,7,1"}, {"left", {-0.5f, 0}, "4,7,1"},
        {"above", {0, 0.5f}, "5,7,1"}, {"below", {0, -0.5f}, "5,6,1"},
    };
    MoveTo(0.9f, 0.9f); // entered: from here on one report a frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveTo(c.world.x, c.world.y), Strings{std::string("hover ") + c.location + " -1"});
    }
}

TEST_F(LevelEditorTest, TheTileReportsPressesAndReleasesOverItself) {
    LevelEditor::Tile* tile = MakeTile(5, {}, {4, 6, 1});
    // Entering brings the enter and the first stay.
    EXPECT_EQ(MoveTo(0.5f, 0.5f), (Strings{"hover 5,7,1 -1", "hover 5,7,1 -1"}));
    EXPECT_EQ(Button(1, true), (Strings{"hover 5,7,1 1", "down 5,7,1 1"}));
    EXPECT_EQ(Button(1, false), (Strings{"hover 5,7,1 -1", "right up 5,7,1"}));
    EXPECT_EQ(Button(0, true), (Strings{"hover 5,7,1 0", "down 5,7,1 0"}));
    EXPECT_EQ(Button(0, false), (Strings{"hover 5,7,1 -1", "left up 5,7,1"}));
    EXPECT_EQ(tile->hoverLocation, Vector3(5, 7, 1));
    // Leaving clears the hover location.
    EXPECT_EQ(MoveTo(3, 3), Strings{});
    EXPECT_EQ(tile->hoverLocation, Vector3::zero());

    // Another collider in front takes the mouse: no press or release reaches the tile.
    MoveTo(0.5f, 0.5f);
    engine::GameObject* blocker = engine::GameObject::Create("blocker");
    blocker->transform()->SetPosition({0, 0, -1});
    blocker->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0});
    Button(0, true);
    EXPECT_EQ(Button(0, false), Strings{});
}

// A release in the frame the tile was enabled belongs to what came before it.
TEST_F(LevelEditorTest, AReleaseInTheEnablingFrameIsIgnored) {
    LevelEditor::Tile* tile = MakeTile(5, {}, {4, 6, 1});
    MoveTo(0.5f, 0.5f);
    Button(0, true);
    tile->gameObject()->SetActive(false);
    bool enable = true;
    engine::Input::Install();
    engine::Engine::AddHook(engine::FramePhase::Input, [&] {
        if (enable) {
            enable = false;
            tile->gameObject()->SetActive(true);
        }
    });
    EXPECT_EQ(Button(0, false), Strings{});
    Button(0, true);
    EXPECT_EQ(Button(0, false), (Strings{"hover 5,7,1 -1", "left up 5,7,1"}));
}

// A baby-bird block asks the cell under the mouse, moved back by its layer's offset, which layer-0 cells lie on.
TEST_F(LevelEditorTest, ABabyBirdFindsTheCellBelowTheMouse) {
    LevelEditor::Tile* bird = MakeTile(95, {0, 0, -1}, {0, 0, 2}, {3, 2, 0});
    bird->offset = {0.5f, 0.0f};
    MakeCell({-0.5f, 0, 0}, {3, 4, 0});
    MakeCell({0.5f, 0, 0}, {7, 7, 0}); // right under the mouse, but not under the moved point
    EXPECT_EQ(MoveTo(0.5f, 0), (Strings{"hover 3,4,2 -1", "hover 3,4,2 -1"}));
    // The moved point (-1.5, 0) is on no cell: the ray meets only the block itself.
    EXPECT_EQ(MoveTo(-0.5f, 0), Strings{"hover 0,0,0 -1"});
}

TEST_F(LevelEditorTest, TheCellReportsTheLeftButtonAndTheHover) {
    LevelEditor::Cell* cell = MakeCell({}, {3, 4, 0});
    EXPECT_EQ(cell->Sprite()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(cell->Size(), Vector2(0.75f, 1.04f));
    EXPECT_EQ(MoveTo(0.1f, 0.1f), (Strings{"hover 3,4,0 -1", "hover 3,4,0 -1"}));
    EXPECT_EQ(Button(0, true), (Strings{"hover 3,4,0 0", "down 3,4,0 0"}));
    EXPECT_EQ(Button(0, false), (Strings{"hover 3,4,0 -1", "left up 3,4,0"}));
    EXPECT_EQ(Button(1, true), Strings{"hover 3,4,0 -1"}); // the right button is the tile's only
    Button(1, false);
    // Off the cell, a press reaches it no more.
    MoveTo(3, 3);
    EXPECT_EQ(Button(0, true), Strings{});
}

} // namespace
