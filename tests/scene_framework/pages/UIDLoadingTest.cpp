/*
 * Tests the loading window: the delay before its box, its closing by wait, poll or call, and the
 * refusal of a second window. UIDLoading is used through its static functions, and the helpers
 * look the page up by name again each time, so they also work before the first show. The fake's
 * mask counters show whether each mask put up was also lifted.
 */
#include "PagesFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/UIDLoading.h"

namespace pagestest {
namespace {

class LoadingTest : public PagesTest {
protected:
    static std::string Text() {
        auto* page = dynamic_cast<UIDLoading*>(TTUIPage::FindPage("UIDLoading"));
        return page != nullptr && page->_textDesc.Get() != nullptr ? page->_textDesc.Get()->text() : "<none>";
    }
    static bool PageActive() {
        TTUIPage* page = TTUIPage::FindPage("UIDLoading");
        return page != nullptr && page->IsActive();
    }
    // The message's box is drawn: the page is up and its box is on.
    static bool BoxShown() {
        auto* page = dynamic_cast<UIDLoading*>(TTUIPage::FindPage("UIDLoading"));
        const engine::Transform* box = page != nullptr ? page->_transBackground.Get() : nullptr;
        // Counts the parents too, so a box that is itself switched on does not count as shown
        // while its page is hidden.
        return box != nullptr && box->gameObject()->activeInHierarchy();
    }
};

// The mask goes up at once; the box only once the wait has lasted kBoxDelay, so a short wait shows none at all.
TEST_F(LoadingTest, TheBoxShowsOnlyForAWaitThatLasts) {
    ASSERT_NE(UIDLoading::Show("Loading", 10.0f), nullptr);
    EXPECT_EQ(services->masksShown, 1);
    EXPECT_FALSE(BoxShown());
    // Stops 0.1 s short of the delay; the next 0.2 s crosses it.
    Run(UIDLoading::kBoxDelay - 0.1f);
    EXPECT_FALSE(BoxShown());
    Run(0.2f);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Text(), "LOADING");
    UIDLoading::Close();
    EXPECT_FALSE(BoxShown());

    ASSERT_NE(UIDLoading::Show("Quick", 10.0f), nullptr);
    Run(0.1f);
    UIDLoading::Close();
    // Long enough to expose a delayed box left over from the closed window, which would show up
    // during this second.
    Run(1.0f);
    EXPECT_FALSE(BoxShown()) << "a window closed before its box came shows none later";
    EXPECT_EQ(services->masksClosed, 2);
}

TEST_F(LoadingTest, ClosesAfterItsWaitInScaledTimeOrEarlierOnClose) {
    ASSERT_NE(UIDLoading::Show("Loading", 10.0f), nullptr);
    EXPECT_EQ(Text(), "LOADING");
    EXPECT_EQ(services->masksShown, 1);
    Run(9.8f);
    EXPECT_TRUE(UIDLoading::isShowing());
    engine::Time::SetTimeScale(0.0f); // the wait stands still with the game
    // These five seconds of frames add nothing to the wait. With 9.8 s used before and 0.4 s
    // after, the window closes at 10 s of scaled time.
    Run(5.0f);
    EXPECT_TRUE(UIDLoading::isShowing());
    engine::Time::SetTimeScale(1.0f);
    Run(0.4f);
    EXPECT_FALSE(UIDLoading::isShowing());
    EXPECT_FALSE(PageActive());
    EXPECT_EQ(services->masksClosed, 1);

    ASSERT_NE(UIDLoading::Show("again", 10.0f), nullptr);
    UIDLoading::Close();
    EXPECT_FALSE(PageActive());
    EXPECT_EQ(services->masksClosed, 2);
    // The page is announced as opened on its first show only, but as closed both times.
    EXPECT_EQ(windowEvents, (std::vector<std::string>{"open:UIDLoading", "close:UIDLoading", "close:UIDLoading"}));
}

TEST_F(LoadingTest, ThePollAndTheTimeOut) {
    struct Case {
        const char* what;
        bool pollAnswers;
        int expectedTimeOuts;
        float closedAfter; // seconds
    };
    const Case cases[] = {
        {"poll true at once", true, 0, 0.05f},
        {"poll never true", false, 1, 3.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int timeOuts = 0;
        int polls = 0;
        ASSERT_NE(UIDLoading::Show(
                      "Loading", 3.0f, [&] { ++timeOuts; },
                      [&] {
                          ++polls;
                          return c.pollAnswers;
                      }),
                  nullptr);
        // The window is checked 0.1 s before and after the expected closing: for the poll that
        // never answers, at 2.95 s and 3.15 s around its limit of 3 s.
        Run(c.closedAfter - 0.1f);
        // With an answering poll the window may be up only as long as no poll has run; without an
        // answer it must still be up.
        EXPECT_EQ(UIDLoading::isShowing(), c.pollAnswers ? polls == 0 : true);
        Run(0.2f);
        EXPECT_FALSE(UIDLoading::isShowing());
        EXPECT_EQ(timeOuts, c.expectedTimeOuts);
        if (c.pollAnswers) {
            // The first true answer ends the polling, so no second call may follow.
            EXPECT_EQ(polls, 1);
        }
        // Runs well past the limit once more, so a time-out that fires twice or after a poll's
        // success would be caught.
        Run(5.0f);
        EXPECT_EQ(timeOuts, c.expectedTimeOuts);
    }
}

TEST_F(LoadingTest, ASecondShowIsRefusedAndTheFirstWindowsCallbacksStand) {
    int firstTimeOuts = 0;
    int secondTimeOuts = 0;
    ASSERT_NE(UIDLoading::Show("first", 2.0f, [&] { ++firstTimeOuts; }), nullptr);
    // Null means refused: the message, the limit of 1 s and the callback of the second call are
    // all dropped.
    EXPECT_EQ(UIDLoading::Show("second", 1.0f, [&] { ++secondTimeOuts; }), nullptr);
    EXPECT_EQ(Text(), "FIRST");
    UIDLoading::RefreshDescMsg("Almost there");
    EXPECT_EQ(Text(), "ALMOST THERE");
    // Past both limits. Only the first window's callback has run, and one mask was shown and
    // lifted.
    Run(2.1f);
    EXPECT_EQ(firstTimeOuts, 1);
    EXPECT_EQ(secondTimeOuts, 0);
    EXPECT_EQ(services->masksShown, 1);
    EXPECT_EQ(services->masksClosed, 1);

    // With no window up, close and text changes do nothing and log nothing.
    problems.clear();
    UIDLoading::Close();
    UIDLoading::RefreshDescMsg("ignored");
    EXPECT_EQ(Text(), "ALMOST THERE");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(services->masksClosed, 1);
}

TEST_F(LoadingTest, AShowWithoutDataPutsNoMaskUp) {
    // Goes past UIDLoading::Show, which would supply the data, so the page refreshes without any.
    TTUIPage::ShowPage<UIDLoading>();
    // The escape is a full-width colon; an ordinary one would not match the logged text.
    EXPECT_EQ(Problems("TavenorWarning\uFF1AUIDLoading loadingData is null"), 1);
    EXPECT_EQ(services->masksShown, 0);
    EXPECT_FALSE(UIDLoading::isShowing());
    // A proper window afterwards shows and lifts the mask in pairs.
    ASSERT_NE(UIDLoading::Show("Loading", 1.0f), nullptr);
    Run(1.1f);
    EXPECT_EQ(services->masksShown, 1);
    EXPECT_EQ(services->masksClosed, 1);
}

} // namespace
} // namespace pagestest
