/*
 * Checks the three ways out of the coin-doubling page: the refusal, the rewarded ad and video
 * mode. Taps are raised straight on the buttons, ad results through the callbacks kept by the fake
 * services, and the callback counter shows how often the page reported back. Closing takes time,
 * so the tests run frames before they look at the page's final state.
 */
#include "PagesFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/UIDDouble.h"

namespace pagestest {
namespace {

class DoubleTest : public PagesTest {
protected:
    // Nothing is checked on the way, so the page must have its object and the name must exist
    // under "Background".
    engine::Button* ButtonOf(UIDDouble* page, const char* name) {
        return page->pageObject.Get()
            ->transform()
            ->Find(std::string("Background/") + name)
            ->GetComponent<engine::Button>();
    }
};

TEST_F(DoubleTest, NoThanksRunsTheCallbackOnceAndClosesWithTheAnimation) {
    // The balance is stored before the show, since the page is expected to display it right away.
    engine::PreferenceStore::Instance().SetInt("num_coins", 1234);
    int calls = 0;
    UIDDouble* page = UIDDouble::Show(25, [&] { ++calls; });
    ASSERT_NE(page, nullptr);
    // The page was given 25 and offers twice that, so the label reads "+50".
    EXPECT_EQ(page->textCoinCount.Get()->text(), "+50");
    EXPECT_EQ(page->coinHaveText.Get()->text(), "1234");

    ButtonOf(page, "_btnNoThanks")->onClick.Raise();
    EXPECT_EQ(calls, 1); // at the start of the closing
    EXPECT_FALSE(page->canClick);
    ButtonOf(page, "_btnOk")->onClick.Raise(); // a tap while closing does nothing
    EXPECT_EQ(services->adRequests, 0);
    Run(0.6f);
    EXPECT_EQ(page->animatorBg.Get()->currentStateName(), "Close");
    EXPECT_TRUE(page->IsActive()); // the object stays up until the animation ends
    // Hidden somewhere between 0.6 s and 0.8 s after the tap. The callback count must still be 1,
    // so the end of the animation does not call it again.
    Run(0.2f);
    EXPECT_FALSE(page->IsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(windowEvents, (std::vector<std::string>{"open:UIDDouble", "close:UIDDouble"}));
}

TEST_F(DoubleTest, OkClosesOnTheRewardAndOnTheConfirmedEarlyCloseButNotOnADroppedRequest) {
    struct Case {
        const char* what;
        int hook; // 0 none (the request was dropped), 1 no reward, 2 reward
    };
    // The rounds share one fixture, so each must leave the page closed for the next one.
    for (const Case c : {Case{"dropped", 0}, Case{"closed early", 1}, Case{"earned", 2}}) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        UIDDouble* page = UIDDouble::Show(10, [&] { ++calls; });
        ASSERT_NE(page, nullptr);
        ButtonOf(page, "_btnOk")->onClick.Raise();
        if (c.hook == 1) {
            services->onNoReward();
        } else if (c.hook == 2) {
            services->onReward();
        }
        Run(1.0f);
        EXPECT_EQ(calls, c.hook == 0 ? 0 : 1);
        EXPECT_EQ(page->IsActive(), c.hook == 0);
        EXPECT_EQ(page->canClick, c.hook == 0);
        // A dropped request leaves the page open and clickable, so this round closes it through
        // the other button.
        if (c.hook == 0) {
            ButtonOf(page, "_btnNoThanks")->onClick.Raise(); // still live
            Run(1.0f);
            EXPECT_EQ(calls, 1);
        }
    }
}

TEST_F(DoubleTest, InVideoModeTheCallbackRunsAtOnceAndNoPageLoads) {
    AppConfig::SetIsVideoMode(true);
    int calls = 0;
    // Null is the expected result here, not a failure: the callback has already run when Show
    // returns.
    EXPECT_EQ(UIDDouble::Show(25, [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TTUIPage::FindPage("UIDDouble"), nullptr);
    EXPECT_TRUE(windowEvents.empty());
}

} // namespace
} // namespace pagestest
