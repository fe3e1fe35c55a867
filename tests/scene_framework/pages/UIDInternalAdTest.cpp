/*
 * Tests the page that cycles through promotion items, and the frame animation its items use.
 * Cycling needs both the build switch and the remote flag, or the editor platform; the remote flag
 * arrives as an event, which RemoteReport raises. A tap is followed through to the closed page,
 * the counted event and the store link recorded by the fake.
 */
#include "PagesFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene_framework/pages/ToolZGUIFrameAni.h"
#include "scene_framework/pages/UIDInternalAd.h"

namespace pagestest {
namespace {

class InternalAdTest : public PagesTest {
protected:
    // The index of the one active item, -1 for none, -2 for several.
    static int ActiveItem(const UIDInternalAd* page) {
        int found = -1;
        for (int i = 0; i < static_cast<int>(page->adArray.size()); ++i) {
            if (page->adArray[static_cast<size_t>(i)].aniObj.Get()->activeSelf()) {
                // The first active item stores its index and any further one turns the result into
                // -2, where it stays. With items 0 and 1 both active the result goes -1, 0, -2.
                found = found == -1 ? i : -2;
            }
        }
        return found;
    }
    static void RemoteReport() {
        // Only announces that the report is there; the value of the flag itself comes from
        // services->gameLink.
        EventManager::DispatchEvent(EventKey::FIRE_BASE_REMOTE_CFG_INIT, engine::Variant(true));
    }
};

TEST_F(InternalAdTest, CyclesOneItemAtATimeWhileBothSwitchesAgree) {
    AppConfig::SetIsOpenGameLink(true);
    services->gameLink = true;
    UIDInternalAd* page = TTUIPage::ShowPage<UIDInternalAd>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->adArray.size(), 2u); // "_obj" has a frame as its last child, which is no item
    EXPECT_EQ(ActiveItem(page), -1);     // idle until the remote flag arrives
    RemoteReport();
    std::vector<int> sequence{ActiveItem(page)};
    for (int i = 0; i < 3; ++i) {
        // The checks fall at 6.1 and 6.3 s, 12.3 and 12.5 s, 18.5 and 18.7 s after the report,
        // which brackets a change about every 6.2 s. The sequence also shows the wrap from the
        // last item to the first.
        Run(i == 0 ? 6.1f : 6.0f); // 0.1 s before each change
        EXPECT_EQ(ActiveItem(page), sequence.back());
        Run(0.2f);
        sequence.push_back(ActiveItem(page));
    }
    EXPECT_EQ(sequence, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(InternalAdTest, WithTheBuildSwitchOffTheReportOnlyStoresTheFlag) {
    // Only the remote side is switched on; the build switch keeps the value it has after the reset
    // in SetUp.
    services->gameLink = true;
    UIDInternalAd* page = TTUIPage::ShowPage<UIDInternalAd>();
    RemoteReport();
    EXPECT_TRUE(page->isRemoteCfgVideo);
    EXPECT_FALSE(page->isCycling());
    EXPECT_EQ(ActiveItem(page), -1);
}

TEST_F(InternalAdTest, ATapClosesThePageLogsTheEventAndOpensTheStorePage) {
    AppConfig::SetIsOpenGameLink(true);
    services->editor = true; // the editor always plays
    UIDInternalAd* page = TTUIPage::ShowPage<UIDInternalAd>();
    // No remote report is raised here, yet the first item is already up right after the show.
    ASSERT_EQ(ActiveItem(page), 0);
    page->adArray[0].aniObj.Get()->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(page->IsActive());
    EXPECT_FALSE(page->isCycling());
    EXPECT_EQ(ActiveItem(page), -1);
    EXPECT_EQ(services->linkOuts, 1);
    EXPECT_EQ(services->storeLinks, (std::vector<std::string>{page->adArray[0].aniFrame.Get()->linkAndroid}));
    // The comparison above would also hold for two empty links, so the link is checked to have
    // content.
    EXPECT_FALSE(services->storeLinks[0].empty());
}

TEST_F(PagesTest, AFrameAnimationStepsOnceMoreThanItsFrameTimeHasGathered) {
    engine::GameObject* obj = engine::GameObject::Create("ani");
    obj->AddComponent<engine::Image>()->SetSprite(page_layout::Atlas(), "promo_lantern_0");
    auto* ani = obj->AddComponent<ToolZGUIFrameAni>();
    // Twelve frames share four sprites, so the last frame, 11, shows number 11 % 4 = 3.
    for (int i = 0; i < 12; ++i) {
        ani->spriteFrames.push_back("promo_lantern_" + std::to_string(i % 4));
    }
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        ani->loop = loop;
        // The same component serves both rounds, so it is initialised, stopped and started again
        // to begin at frame 0.
        ani->Init();
        ani->Stop();
        ani->Play();
        ani->Step(0.1f); // not more than 0.1 s yet
        EXPECT_EQ(ani->curFrame(), 0);
        std::vector<int> frames;
        for (int i = 0; i < 13; ++i) {
            // Each step moves on by exactly one frame, although 0.1 s had already gathered before
            // the first. The eleventh step reaches frame 11; the twelfth wraps to 0 when looping,
            // and otherwise the animation has stopped.
            ani->Step(0.11f);
            frames.push_back(ani->curFrame());
        }
        if (loop) {
            EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
            EXPECT_TRUE(ani->isPlaying);
        } else {
            EXPECT_FALSE(ani->isPlaying);
            EXPECT_EQ(frames[10], 11);
            EXPECT_EQ(obj->GetComponent<engine::Image>()->spriteName(), "promo_lantern_3"); // the last one shown
        }
    }
}

} // namespace
} // namespace pagestest
