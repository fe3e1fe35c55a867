/*
 * Opens the popup once for each way out and checks the answer passed back, the opening and closing
 * sounds, and that no popup stays open. The positive button gives "True"; the other two buttons
 * and escape give "False".
 */
#include "tests/play/ResultPopupFixture.h"

#include "play/HavingFunPopupLayout.h"
#include "play/VoHavingFunPopupHandler.h"

namespace playtest {
namespace {

class VoHavingFunPopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        popup = BuildHavingFunPopup(popupRoot->transform(), 13);
        Start();
    }
    VoHavingFunPopupHandler* popup = nullptr;
};

TEST_F(VoHavingFunPopupHandlerTest, OnlyThePositiveButtonAnswersTrue) {
    // The null entry stands for escape, which has no button to tap: the loop sends the message to
    // the handler itself and then waits out the close.
    const std::pair<const char*, const char*> cases[] = {
        {"panel/btnPositive", "True"}, {"panel/btnNegative", "False"}, {"panel/btnClose", "False"}, {nullptr, "False"}};
    for (const auto& [button, expected] : cases) {
        SCOPED_TRACE(button != nullptr ? button : "escape");
        Open(VoHavingFunPopupHandler::kPopupName);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        if (button != nullptr) {
            TapOn(popup->transform()->Find(button));
        } else {
            VoScene::SendMessage<VoHavingFunPopupHandler>("OnEscape");
            FinishClose();
        }
        EXPECT_EQ(answer.value_or("<open>"), expected);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        EXPECT_FALSE(VoScene::IsPopupOpen());
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace playtest
