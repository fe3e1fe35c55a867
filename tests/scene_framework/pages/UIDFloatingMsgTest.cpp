/*
 * Follows the two kinds of short message through time: floating toasts, which stack, rise and
 * return to a pool, and top tips, which share one label and play in turn. Both pages are driven
 * through their static Show, then frames are run and positions, alpha and texts are read at chosen
 * moments. The times in one test add up, so changing one Run shifts each later check in it.
 */
#include "PagesFixture.h"

#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "scene_framework/pages/UIDTopTips.h"

namespace pagestest {
namespace {

using Item = UIDFloatingMsg::MsgItem;

float Y(const Item* item) {
    return item->Trans()->localPosition().y;
}
float Alpha(const Item* item) {
    return item->Obj()->GetComponent<engine::CanvasGroup>()->alpha();
}

TEST_F(PagesTest, OneToastComesUpStaysRisesAndGoesBackToThePool) {
    UIDFloatingMsg* page = UIDFloatingMsg::Show("reward has been claimed");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->WaitingMsgList().size(), 1u);
    // This pointer is used after the item has left the waiting list, which works because the item
    // is kept for the pool.
    const Item* item = page->WaitingMsgList().front();
    // The text was given in lower case and is shown in capitals.
    EXPECT_EQ(item->Obj()->transform()->Find("_Msg")->GetComponent<engine::Text>()->text(), "REWARD HAS BEEN CLAIMED");
    EXPECT_FLOAT_EQ(item->Trans()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(item), 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(item->Trans()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(item), 1.0f);
    Run(0.9f);
    EXPECT_EQ(page->WaitingMsgList().size(), 1u); // still resting at 1.4 s
    Run(0.2f);
    EXPECT_TRUE(page->WaitingMsgList().empty()); // leaving from 1.5 s
    // Now 2.1 s after the show: the toast has risen by its full height and faded, but only the
    // next 0.1 s puts it back into the pool.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Y(item), UIDFloatingMsg::MSG_HEIGHT);
    EXPECT_FLOAT_EQ(Alpha(item), 0.0f);
    Run(0.1f);
    EXPECT_FALSE(item->Obj()->activeSelf());
    EXPECT_EQ(page->freeCount(), 1);
    // The pooled box is used again, back at the origin.
    UIDFloatingMsg::Show("again");
    // Still one box made after two toasts, so the second came from the pool.
    EXPECT_EQ(page->madeCount(), 1);
    EXPECT_FLOAT_EQ(Y(page->WaitingMsgList().front()), 0.0f);
}

TEST_F(PagesTest, ANewToastPushesTheOlderOnesUpAndASeventhSendsTheOldestAway) {
    UIDFloatingMsg* page = UIDFloatingMsg::Show("one");
    const Item* first = page->WaitingMsgList().front();
    Run(0.2f);
    UIDFloatingMsg::Show("two");
    Run(0.5f);
    EXPECT_FLOAT_EQ(Y(first), 90.0f); // 80 and the gap up to 10 from rest at 0
    // No frame runs between these shows, so all six are waiting and the first has not moved on
    // from 90.
    for (const char* msg : {"three", "four", "five", "six"}) {
        UIDFloatingMsg::Show(msg);
    }
    ASSERT_EQ(page->WaitingMsgList().size(), 6u);
    // Read before the seventh show. It is still 90 here, so the final height expected below is
    // 170.
    const float oldestY = Y(first);
    const Item* second = page->WaitingMsgList()[1];
    UIDFloatingMsg::Show("seven");
    EXPECT_EQ(page->WaitingMsgList().size(), 6u);
    EXPECT_EQ(page->WaitingMsgList().front(), second);
    Run(0.6f);                                  // a tween starts moving on the frame after it is made
    EXPECT_FLOAT_EQ(Y(first), oldestY + 80.0f); // rose from where it stood, pushes left it alone
    EXPECT_FLOAT_EQ(Alpha(first), 0.0f);
    EXPECT_FLOAT_EQ(Y(page->WaitingMsgList().back()), 0.0f);
    // A seventh box was needed because the pool was still empty when the seventh toast came.
    EXPECT_EQ(page->madeCount(), 7); // the oldest was still fading out
}

// The box is 100 wider than the text but at least 160: 59 would give 159 and is raised to 160,
// while 650 gives 750. A text of 700 still gets 800, but 721 gets 720 instead of 821.
TEST(ToastWidth, BoxWidthFollowsTheTextWithinItsBounds) {
    const std::pair<float, float> cases[] = {{0.0f, 160.0f},   {59.0f, 160.0f},  {620.0f, 720.0f},
                                             {650.0f, 750.0f}, {700.0f, 800.0f}, {721.0f, 720.0f}};
    for (const auto& [text, box] : cases) {
        EXPECT_FLOAT_EQ(UIDFloatingMsg::BoxWidth(text), box) << text;
    }
}

TEST_F(PagesTest, TopTipsPlayOneAfterAnotherNewestWaitingFirstAndHideAtTheEnd) {
    UIDTopTips* page = UIDTopTips::Show("a");
    ASSERT_NE(page, nullptr);
    engine::Animation* animation = page->animation.Get();
    ASSERT_NE(animation, nullptr);
    engine::Text* label =
        page->pageObject.Get()->transform()->Find("Top/Background/TxtDesc")->GetComponent<engine::Text>();
    // Both come while "a" is playing, so they wait and the label keeps its text. The waiting tips
    // are taken from the newest end, hence A, C, B.
    UIDTopTips::Show("b");
    UIDTopTips::Show("c");
    EXPECT_EQ(label->text(), "A");
    EXPECT_TRUE(animation->IsPlaying("disconnect_clip"));
    const float clip = animation->ClipLength("disconnect_clip");
    std::vector<std::string> shown{label->text()};
    for (int i = 0; i < 2; ++i) {
        // The extra 0.1 s carries the run past the end of one clip and into the next tip, but not
        // past that one.
        Run(clip + 0.1f);
        shown.push_back(label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_TRUE(page->IsActive());
    Run(clip + 0.1f);
    EXPECT_FALSE(page->IsActive());
    EXPECT_FALSE(page->isMoveing());
    // A tip while the page is hidden shows it and plays at once.
    UIDTopTips::Show("no internet");
    EXPECT_TRUE(page->IsActive());
    EXPECT_EQ(label->text(), "NO INTERNET");
    EXPECT_TRUE(animation->IsPlaying("disconnect_clip"));
}

} // namespace
} // namespace pagestest
