// The tap player that plays the app tests' levels. Its tap reaches the board at the start of the next frame, so it
// must aim at the tiles where the frame leaves them: tiles that move in a frame's animation step or late update (a
// tile dropping in, the zooming board) would otherwise carry another tile under the tap.
#include <string>

#include "app/TapPlayer.h"
#include "board_view/TileUI.h"
#include "board_view/VoUIController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "tests/app/RoadFixture.h"

namespace {

// Pack 1 runs no lessons.
constexpr int kPack = 1;

// Moves the board a tile's width to the side and back in turns, in every frame's late update: after the routines,
// where a tap aimed too early was aimed.
class BoardShaker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> root;
    float width = 0.0f;

protected:
    void LateUpdate() override {
        if (engine::Transform* moved = root.Get()) {
            moved->SetPosition(moved->position() + engine::Vector3{aside ? -width : width, 0.0f, 0.0f});
            aside = !aside;
        }
    }

private:
    bool aside = false;
};

class TapPlayerTest : public RoadFixture {};

TEST_F(TapPlayerTest, ATapReachesItsTileWhileTheBoardMovesEveryFrame) {
    StartAtLevelSelect(kPack, 0);
    OpenAndPlay(kPack, 0);
    VoUIController* board = Play()->controller.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WaitUntil([board] { return !board->isEnterAnimationOn; }));
    Frames(30); // the last tiles of the entry landed

    const TileUI* view = board->tiles.front().Get();
    ASSERT_NE(view, nullptr);
    auto* shaker = engine::GameObject::Create("BoardShaker")->AddComponent<BoardShaker>();
    shaker->root = board->boardRoot.Get();
    shaker->width = view->boxCollider->size().x * view->transform()->lossyScale().x;
    auto* player = engine::GameObject::Create("TapPlayer")->AddComponent<TapPlayer>();
    const engine::Coroutine playing = player->Play(*Play());
    ASSERT_TRUE(WaitUntil([&] { return !playing.IsRunning(); })) << "the level was not won in time";
    EXPECT_TRUE(player->Won()) << player->Problem();
    EXPECT_GT(player->PairsTaken(), 0);
}

} // namespace
