/*
 * Drives the popup stack through one full round: a bare scene named "Main" is entered, the play
 * overlay is shown over it, and the shuffling popup is opened on top and closed again. The scene
 * and both handlers are built first, since the later calls reach them by name. Opening and closing
 * run over engine steps, so each result is read only after a stepping loop.
 */
#include "tests/play/PlayFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "play/PlayOverlayLayout.h"
#include "play/ShufflingPopupLayout.h"
#include "play/VoPlayOverlayHandler.h"
#include "play/VoShufflingPopupHandler.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/SceneMemberLayout.h"

namespace playtest {
namespace {

// A scene with nothing in it: its three handlers are empty, so whatever the test sees comes from
// the overlay and the popup.
class QuietScene : public engine::Behaviour, public IGameScene {
public:
    QuietScene() {
        AnswerMessage("DoDataExchange", &QuietScene::DoDataExchange);
        AnswerMessage("OnEnterScene", &QuietScene::OnEnterScene);
        AnswerMessage("OnLeaveScene", &QuietScene::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant&) override {}
    void OnLeaveScene() override {}
};

class VoShufflingPopupHandlerTest : public PlayFixture {};

TEST_F(VoShufflingPopupHandlerTest, OpensOverTheOverlayWithItsLineAndClosesWithoutParameters) {
    SceneMember scene = BuildSceneMember("Main", gameRoot->transform(), 8);
    scene.member->AddComponent<QuietScene>();
    VoPlayOverlayHandler* overlay = BuildPlayOverlay(overlayRoot->transform(), 9);
    VoShufflingPopupHandler* popup = BuildShufflingPopup(popupRoot->transform(), 13);
    VoScene::ChangeTo("Main");
    VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName);

    ASSERT_TRUE(VoScene::ShowPopup(VoShufflingPopupHandler::kPopupName));
    // The cap of 120 steps ends the loop even if the showing flag never drops, so a stuck
    // transition cannot hang the run.
    for (int i = 0; i < 120 && VoScene::IsPopupShowing(); ++i) {
        engine::Engine::Step();
    }
    EXPECT_TRUE(VoScene::IsPopupOpen(VoShufflingPopupHandler::kPopupName));
    EXPECT_GT(popup->cam->depth(), overlay->cam->depth());
    auto* text = popup->transform()->Find("panel")->Find("desc")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->text(), "Shuffling...");

    ASSERT_TRUE(VoScene::ClosePopup(VoShufflingPopupHandler::kPopupName));
    for (int i = 0; i < 120 && VoScene::IsPopupClosing(); ++i) {
        engine::Engine::Step();
    }
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // an entry, so an empty list is never read.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace playtest
