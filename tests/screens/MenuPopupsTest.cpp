// The rate, update, latest-version and store-update popups over a still scene: each way out with its answer and
// sound, and which buttons hold still during the show.
#include "tests/economy/EconomyPopupFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToolkitButton.h"
#include "screens/LatestVersionPopupLayout.h"
#include "screens/RatePopupLayout.h"
#include "screens/StoreUpdatePopupLayout.h"
#include "screens/UpdatePopupLayout.h"

#include <string>
#include <vector>

namespace {

class MenuPopupsTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        BuildRatePopup(popupRoot->transform(), 13);
        BuildUpdatePopup(popupRoot->transform(), 14);
        BuildLatestVersionPopup(popupRoot->transform(), 15);
        BuildStoreUpdatePopup(popupRoot->transform(), 16);
        Start();
    }
    static engine::Transform* Button(const char* popup, const char* button) {
        return VoScene::FindPopup(popup)->transform()->Find(std::string("panel/") + button);
    }
    static void Settle() {
        StepWhile([] { return VoScene::IsPopupShowing() || VoScene::IsPopupClosing(); });
    }

    std::vector<std::string> answers;
};

TEST_F(MenuPopupsTest, EachWayOutAnswersWithItsSound) {
    struct Case {
        const char* popup;
        const char* button; // null: the escape message
        const char* answer; // null: the popup stays open
        bool sound;         // "button_common"
        bool guarded;       // a press during the show is ignored (else it sounds and its close is refused)
    };
    const Case cases[] = {
        {"RatePopup", "btnPositive", "True", true, true},
        {"RatePopup", "btnNegative", "False", true, true},
        {"RatePopup", "btnClose", "False", true, true},
        {"RatePopup", nullptr, "False", false, false},
        {"UpdatePopup", "btnOK", "", true, false},
        {"UpdatePopup", "btnClose", "", true, false},
        {"UpdatePopup", nullptr, "", false, false},
        {"LatestVersionPopup", "btnOK", nullptr, false, true},
        {"LatestVersionPopup", "btnClose", "", true, false},
        {"LatestVersionPopup", nullptr, "", true, false},
        {"StoreUpdatePopup", "btnUpdateNow", "", true, false},
        {"StoreUpdatePopup", "btnClose", "", true, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.popup) + " " + (c.button != nullptr ? c.button : "escape");
        answers.clear();
        ASSERT_TRUE(VoScene::ShowPopup(
            c.popup, {}, [this](const engine::Variant& result) { answers.push_back(result.ToString()); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in")) << what;
        if (c.button != nullptr) {
            // The curtain takes taps during the show, so the press goes to the button's click itself.
            VoKWSoundHelper::Reset();
            auto* button = Button(c.popup, c.button)->gameObject()->GetComponent<engine::ToolkitButton>();
            button->onClick.Raise(button);
            EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), !c.guarded) << what << " during the show";
            EXPECT_TRUE(VoScene::IsPopupOpen(c.popup)) << what << " during the show";
        }
        Settle();

        VoKWSoundHelper::Reset();
        if (c.button != nullptr)
            Tap(DesignScreen(Button(c.popup, c.button)->position()));
        else
            VoScene::Escape();
        Settle();
        EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), c.sound) << what;
        if (c.answer == nullptr) {
            EXPECT_TRUE(answers.empty()) << what;
            EXPECT_TRUE(VoScene::IsPopupOpen(c.popup)) << what;
            VoScene::ClosePopup(c.popup);
            Settle();
        } else {
            EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << what;
            EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << what;
        }
        EXPECT_FALSE(VoScene::IsPopupOpen()) << what;
    }
    // The five unguarded presses during the show were refused by the scene manager, which said so.
    EXPECT_EQ(problems.size(), 5u);
    for (const std::string& problem : problems)
        EXPECT_EQ(problem, "Scene.ClosePopup : Another popup is showing.");
}

} // namespace
