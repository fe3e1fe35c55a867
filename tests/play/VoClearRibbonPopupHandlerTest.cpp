#include "tests/play/ResultPopupFixture.h"

#include "play/ClearRibbonPopupLayout.h"
#include "play/VoClearRibbonPopupHandler.h"

namespace playtest {
namespace {

class VoClearRibbonPopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        ribbon = BuildClearRibbonPopup(popupRoot->transform(), 13);
        other = StandIn("OtherPopup");
        Start();
    }
    VoClearRibbonPopupHandler* ribbon = nullptr;
    RecordingPopup* other = nullptr;
};

TEST_F(VoClearRibbonPopupHandlerTest, StopsTheMusicRunsTheFireworksAndClosesItselfAfterTwoAndAHalfSeconds) {
    VoKWSoundHelper::PlayBGM("bgm_play");
    ASSERT_TRUE(VoScene::ShowPopup(VoClearRibbonPopupHandler::kPopupName, {},
                                   [this](const engine::Variant& result) { answer = result.ToString(); }));
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("bgm_play"));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_ribbonclear"));
    Seconds(0.2);
    EXPECT_TRUE(ribbon->fireWork->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ribbon->fireWork->isPlaying());

    // With the 0.2 s above this makes 2.3 s, short of the 2.5 s limit; the 0.3 s that follow make
    // 2.6 s, just past it.
    Seconds(2.1);
    EXPECT_TRUE(VoScene::IsPopupOpen(VoClearRibbonPopupHandler::kPopupName));
    EXPECT_FALSE(answer.has_value());
    Seconds(0.3);
    EXPECT_FALSE(ribbon->fireWork->gameObject()->activeSelf());
    FinishClose();
    EXPECT_FALSE(VoScene::IsPopupOpen());
    // An empty answer still counts as an answer: only a callback that has not run would give
    // "<open>".
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A popup over the ribbon when its time is up is neither closed in its place nor keeps the ribbon for good.
TEST_F(VoClearRibbonPopupHandlerTest, ARibbonUnderAnotherPopupClosesOnceItIsOnTopAgain) {
    ASSERT_TRUE(VoScene::ShowPopup(VoClearRibbonPopupHandler::kPopupName));
    Seconds(1.0);
    ASSERT_TRUE(VoScene::ShowPopup("OtherPopup"));
    // 1.0 s and 2.0 s make 3.0 s, so the 2.5 s run out while the other popup is on top.
    Seconds(2.0);
    EXPECT_TRUE(VoScene::IsPopupOpen("OtherPopup"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoClearRibbonPopupHandler::kPopupName));
    ASSERT_TRUE(VoScene::ClosePopup("OtherPopup"));
    Seconds(1.0);
    FinishClose();
    EXPECT_FALSE(VoScene::IsPopupOpen());
    EXPECT_EQ(other->params.size(), 1u);
}

} // namespace
} // namespace playtest
