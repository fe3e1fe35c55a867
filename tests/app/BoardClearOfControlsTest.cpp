// Every shipped board, the daily levels' too, is drawn clear of the play screen's controls (the HUD with its mission
// counter, the pause button, the booster row) on each window shape from the widest the board sees (3:4) to the
// tallest (9:20), and none far smaller than the room allows. The game is started as for a player and its play scene
// entered once; then each level is started by the play scene as a level start does, without running frames, and its
// tiles are measured where they come to rest against the controls as they are drawn.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board_rules/RiZadezad.h"
#include "board_view/TileUI.h"
#include "board_view/VoUIController.h"
#include "data/schema/DailyPack.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "foundation/ScreenAdaptControl.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "tests/app/AppFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

using engine::GameObject;
using engine::Variant;
using engine::VariantArray;

struct Shape {
    const char* name;
    int width, height;
};

const Shape kShapes[] = {{"Design", 720, 1280}, {"Tall", 1080, 2400}, {"Tablet", 1536, 2048}};

// The least scale a shipped board may be drawn at on these shapes: the biggest boards take 0.49 on the design view,
// which leaves them the least room, so a fit that shrinks a board far below what the room allows shows.
constexpr float kSmallestScale = 0.45f;

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name << " " << shape.width << "x" << shape.height;
}

struct LevelId {
    bool daily;
    int pack, level;
    std::string Name() const {
        return std::string(daily ? "daily month " : "pack ") + std::to_string(pack) + " level " + std::to_string(level);
    }
    Variant Param() const {
        return daily ? Variant(VariantArray{pack, level, true}) : Variant(VariantArray{pack, level});
    }
};

// Every level of the shipped data: the packs' and the daily months'.
std::vector<LevelId> ShippedLevels() {
    std::vector<LevelId> levels;
    const Data::Root* root = DataContainer::Data();
    const auto& packs = Data::Items(root->packages);
    for (std::size_t p = 0; p < packs.size(); ++p) {
        for (std::size_t l = 0; l < Data::Items(packs[p]->levels).size(); ++l) {
            levels.push_back({false, static_cast<int>(p), static_cast<int>(l)});
        }
    }
    const auto& months = Data::Items(root->dailyPacks);
    for (std::size_t m = 0; m < months.size(); ++m) {
        for (std::size_t l = 0; l < Data::Items(months[m]->levels).size(); ++l) {
            levels.push_back({true, static_cast<int>(m), static_cast<int>(l)});
        }
    }
    return levels;
}

class BoardClearOfControlsTest : public AppFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure())
            return;
        ScreenAdaptControl::Reset();
        ASSERT_TRUE(engine::Screen::SetSize(GetParam().width, GetParam().height));
    }
    void TearDown() override {
        AppFixture::TearDown();
        ScreenAdaptControl::Reset();
    }

    static VoPlaySceneHandler* Play() {
        GameObject* scene = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
        return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
    }
    static GameObject* Find(GameObject* member, const char* path) {
        engine::Transform* found = member != nullptr ? member->transform()->Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->gameObject() : nullptr;
    }
    static GameObject* PlayScene() { return VoScene::FindScene(VoPlaySceneHandler::kSceneName); }
    // The HUD, the pause button and the booster row, as the player sees them.
    static std::vector<GameObject*> Controls() {
        return {Find(PlayScene(), "BoardView/hud"), Find(PlayScene(), "pauseButton"),
                Find(VoScene::FindOverlay("PlayOverlay"), "items")};
    }
    // Where the controls and the whole board are drawn.
    static std::vector<std::optional<engine::Rect>> Drawn() {
        std::vector<GameObject*> objects = Controls();
        objects.push_back(Find(PlayScene(), "BoardView/boardHolder/boardRoot/board"));
        return layout_check::DrawnRects(objects);
    }
    // The tiles put where their entry drop ends, as no frame runs to drop them.
    static void RestTiles(VoUIController& board) {
        for (const auto& view : board.tiles)
            if (view && view->gameObject()->activeSelf())
                view->transform()->SetLocalPosition(view->originLocalPos);
    }
    static std::vector<std::string> Faults(const std::string& name) {
        return layout_check::BoardClearOfControls(name, Find(PlayScene(), "BoardView"), Controls());
    }
    static void ExpectSame(const std::optional<engine::Rect>& set, const std::optional<engine::Rect>& seen,
                           const std::string& what) {
        ASSERT_TRUE(set && seen) << what;
        EXPECT_NEAR(set->xMin(), seen->xMin(), 0.5f) << what;
        EXPECT_NEAR(set->xMax(), seen->xMax(), 0.5f) << what;
        EXPECT_NEAR(set->yMin(), seen->yMin(), 0.5f) << what;
        EXPECT_NEAR(set->yMax(), seen->yMax(), 0.5f) << what;
    }
};

TEST_P(BoardClearOfControlsTest, EveryShippedBoardMeetsNoControl) {
    ASSERT_TRUE(GameScenes::Start());
    ASSERT_TRUE(WaitUntil([] {
        GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == "MainScene" && !UIDLoading::isShowing();
    })) << "the title did not open";
    const std::vector<LevelId> levels = ShippedLevels();
    ASSERT_EQ(levels.size(), 965u);

    // The biggest board as a player enters it and sees it once its start has run: the same as its set-up shows
    // with the tiles put at rest and no frame run, which is how every level is measured below.
    const LevelId big{false, 9, 39};
    VoScene::ChangeTo(VoPlaySceneHandler::kSceneName, big.Param());
    ASSERT_TRUE(WaitUntil([] {
        VoPlaySceneHandler* play = Play();
        return play != nullptr && play->mahjong != nullptr && play->controller &&
               play->mahjong->State() == RiZadezad::GameState::PLAY && !play->controller->isEnterAnimationOn &&
               !VoScene::IsPopupShowing();
    })) << "the level did not start";
    Frames(30);
    const std::vector<std::optional<engine::Rect>> seen = Drawn();
    VoPlaySceneHandler* play = Play();
    play->OnEnterScene(big.Param());
    RestTiles(*play->controller);
    const std::vector<std::optional<engine::Rect>> set = Drawn();
    ASSERT_EQ(set.size(), 4u);
    const char* names[] = {"the HUD", "the pause button", "the booster row", "the board"};
    for (std::size_t i = 0; i < set.size(); ++i)
        ExpectSame(set[i], seen[i], names[i]);

    int faulty = 0;
    for (const LevelId& id : levels) {
        play->OnEnterScene(id.Param());
        ASSERT_NE(play->mahjong, nullptr) << id.Name();
        ASSERT_EQ(play->mahjong->CurrentLevel().LevelNumber(), id.level) << id.Name();
        RestTiles(*play->controller);
        std::vector<std::string> faults = Faults(id.Name());
        const float scale = play->controller->boardRoot->localScale().x;
        if (scale < kSmallestScale)
            faults.push_back(id.Name() + ": drawn at scale " + std::to_string(scale) + ", below " +
                             std::to_string(kSmallestScale));
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        // A handful of boards tells the fault; the rest would only bury it.
        if (!faults.empty() && ++faulty >= 5)
            break;
        // One frame hands the last board's tile views back to the pool, for the next board to take again.
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardClearOfControlsTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
