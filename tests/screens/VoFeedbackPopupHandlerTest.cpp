#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "engine/audio/Audio.h"
#include "foundation/VoKWSoundHelper.h"
#include "screens/FeedbackPopupLayout.h"
#include "screens/VoFeedbackPopupHandler.h"

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoFeedbackPopupHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        AddFake<FakeScene>("PlayScene", gameRoot, 8, trace);
        handler = BuildFeedbackPopup(popupRoot->transform(), 12);
        VoScene::ChangeTo("PlayScene");
        trace.clear();
    }
    void TearDown() override {
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    static void StepWhile(bool (*busy)()) {
        for (int i = 0; i < 120 && busy(); ++i) {
            Frames(1);
        }
    }
    VoFeedbackPopupHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoFeedbackPopupHandlerTest, EachButtonClosesWithItsAnswer) {
    struct Case {
        const char* button;
        const char* answer;
    };
    for (const Case c : {Case{"btnSure", "True"}, Case{"btnClose", "False"}}) {
        ASSERT_TRUE(VoScene::ShowPopup("FeedbackPopup", {},
                                       [this](const engine::Variant& answer) { trace.push_back(Show(answer)); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        // A tap during the show is ignored.
        handler->OnClickSure();
        EXPECT_TRUE(VoScene::IsPopupOpen("FeedbackPopup"));
        StepWhile(&VoScene::IsPopupShowing);

        Tap(DesignScreen(handler->transform()->Find("panel")->Find(c.button)->position()));
        StepWhile(&VoScene::IsPopupClosing);
        EXPECT_EQ(trace, std::vector<std::string>{c.answer}) << c.button;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        trace.clear();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
