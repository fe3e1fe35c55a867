/*
 * Shows a popup that needs no tap: it plays its own sound over the running music, closes by itself
 * and answers with an empty string.
 */
#include "tests/play/ResultPopupFixture.h"

#include "play/LoseRibbonPopupLayout.h"
#include "play/VoLoseRibbonPopupHandler.h"

namespace playtest {
namespace {

class VoLoseRibbonPopupHandlerTest : public ResultPopupFixture {};

TEST_F(VoLoseRibbonPopupHandlerTest, PlaysItsSoundKeepsTheMusicAndClosesItselfAfterTwoAndAHalfSeconds) {
    BuildLoseRibbonPopup(popupRoot->transform(), 13);
    Start();
    VoKWSoundHelper::PlayBGM("bgm_play");
    ASSERT_TRUE(VoScene::ShowPopup(VoLoseRibbonPopupHandler::kPopupName, {},
                                   [this](const engine::Variant& result) { answer = result.ToString(); }));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_continue"));
    // The two waits bracket the limit: at 2.3 seconds it is still open, and at 2.6 the close has
    // begun.
    Seconds(2.3);
    EXPECT_TRUE(VoScene::IsPopupOpen(VoLoseRibbonPopupHandler::kPopupName));
    Seconds(0.3);
    FinishClose();
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // An empty answer differs from "<open>", which would mean the callback never ran.
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_play"));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace playtest
