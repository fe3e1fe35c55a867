/*
 * Moves a swipe pager with simulated touches, direct calls and engine steps, and checks its page
 * index, scroll value, listener calls and icons. Build() makes the camera, the listener, the
 * templates and the pager from a Setup, and switches the pager on last. Swipe() feeds a press,
 * moves and a release, and Settle() then gives the page tween time to end. With n pages the scroll
 * value runs from 0 to 1, so neighbouring pages are 1/(n-1) apart. The listener writes to `trace`
 * and the log to `warnings`; tests clear `trace` to look at one action alone.
 */
#include "screens/qk2dUIScrollPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/tween/Tweens.h"
#include "screens/PackagePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Writes what the pager tells it: "changed <index> <page>", "update <index> <page>", "swipe <index>"; levels are
// counted and enabled below `levelCount`.
class Listener : public engine::Behaviour, public IScrollLevel {
public:
    // The end of a swipe arrives as a message by name, not through IScrollLevel, so it has to be
    // registered here for the "swipe" lines to appear. The log belongs to the fixture; the
    // listener only points to it.
    Listener(Strings* log, int levelCount) : log_(log), levelCount_(levelCount) {
        AnswerMessage("OnCompleteSwipe", &Listener::OnCompleteSwipe);
    }
    Listener(const Listener&) = default;

    void OnChangedPage(qk2dUIScrollPage*, GameObject* page, int pageIndex) override {
        log_->push_back("changed " + std::to_string(pageIndex) + " " + page->name());
    }
    void OnUpdatePage(qk2dUIScrollPage*, GameObject* page, int pageIndex) override {
        log_->push_back("update " + std::to_string(pageIndex) + " " + page->name());
    }
    // `enable` is the answer to the pager: a cell whose level is not below the count is hidden.
    // The level is recorded either way, so `levels` counts the questions and not the cells shown.
    void OnUpdateLevel(qk2dUIScrollPage*, GameObject*, int, int levelIndex, bool& enable) override {
        enable = levelIndex < levelCount_;
        levels.push_back(levelIndex);
    }
    std::vector<int> levels;

private:
    void OnCompleteSwipe(const engine::Variant& previous) {
        // A message without an int would appear as "swipe -99", which can't be taken for a page.
        log_->push_back("swipe " + std::to_string(previous.Get<int>(-99)));
    }
    Strings* log_;
    int levelCount_;
};

// A pager across the design screen (page length 7.2: one page is 720 pixels), its listener, and hidden templates
// of a page, a tappable level cell and the two page icons.
class ScrollPageTest : public ::testing::Test {
protected:
    // Each field has a default, so a test names only what differs, as in {.customPages = 4}. With
    // `design` the pager has one object for each page; without it, three objects are recycled.
    struct Setup {
        bool design = true;
        int customPages = 0;
        bool levels = false;
        int levelCount = 60;
        PAGE_ICON_ALIGN align = PAGE_ICON_ALIGN::DISABLE;
        Vector2 levelSize{1.2f, 1.2f};
        Vector2 margin{0.2f, 0.2f};
        float pageGap = 0; // above 0: pages of this length instead of the screen's width
    };

    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::Tweens::Reset();
        engine::Log::SetEchoToStderr(false);
        // Everything above Info is kept, so an empty `warnings` also proves that no error was
        // logged.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                warnings.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Graphics::Reset();
        engine::Log::Reset();
    }
    // A clean start for the next case of a table.
    void Fresh() {
        TearDown();
        trace.clear();
        warnings.clear();
        SetUp();
    }
    bool Traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

    static GameObject* Hidden(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    void Build(const Setup& s) {
        GameObject* cam = GameObject::Create("cam");
        cam->transform()->SetPosition({0, 0, -10});
        auto* toolkitCamera = cam->AddComponent<engine::ToolkitCamera>();
        listenerObject = GameObject::Create("listener");
        listener = listenerObject->AddComponent<Listener>(&trace, s.levelCount);

        cellTemplate = Hidden("Cell");
        cellTemplate->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 0});
        cellTemplate->AddComponent<engine::TapItem>();
        GameObject* active = Hidden("On");
        active->transform()->SetLocalScale({0.5f, 0.5f, 1});
        GameObject* inactive = Hidden("Off");

        GameObject* object = GameObject::Create("pager");
        // The pager reads its fields when it wakes. On an inactive object that waits until
        // SetActive(true) at the end, after the camera, the listener and the sizes are in place.
        object->SetActive(false);
        // The width of 7.2 matches the design screen, so a touch anywhere across it reaches the
        // pager.
        object->AddComponent<engine::BoxCollider>()->SetSize({7.2f, 8, 0});
        object->AddComponent<engine::TapItem>();
        area = object->AddComponent<engine::ScrollableArea>();
        content = GameObject::Create("content", object->transform())->transform();
        area->SetContent(content);
        pager = object->AddComponent<qk2dUIScrollPage>();
        pager->pageCamera = toolkitCamera;
        pager->eventListener = listenerObject;
        pager->designInEditor = s.design;
        pager->useLevelPackage = s.levels;
        pager->levelPrefab = cellTemplate;
        pager->levelSize = s.levelSize;
        pager->packageMargin = s.margin;
        pager->activePageIcon = active;
        pager->deactivePageIcon = inactive;
        pager->pageIconAlign = s.align;
        if (s.pageGap > 0) {
            pager->pageLengthIsScreen = false;
            pager->pageGap = s.pageGap;
        }
        for (int k = 0; k < s.customPages; ++k) {
            // The pages are called "custom" here on purpose: a name such as Page0 in the trace
            // shows that the pager renamed them.
            pager->customPages.emplace_back(GameObject::Create("custom", content));
        }
        object->SetActive(true);
    }

    // Touches are in pixels, with (360, 640) the middle of the design screen; 100 pixels are one
    // world unit.
    static Vector2 Centre(float dx = 0) { return {360.0f + dx, 640.0f}; }
    static void Finger(Vector2 point, PointerPhase phase) { engine::Input::FeedTouch(0, point, phase); }
    // A finger down at the centre, moved by `pixels` in `frames` even steps, lifted in the last one's frame.
    static void Swipe(float pixels, int frames, float startX = 0) {
        // The press is handled in the first step, and the last move and the release share the
        // final one, so `frames` steps lie between press and release. With 0 frames the loop and
        // its division are skipped, and press and release fall into one step.
        Finger(Centre(startX), PointerPhase::Down);
        for (int f = 1; f <= frames; ++f) {
            engine::Engine::Step();
            Finger(Centre(startX + pixels * static_cast<float>(f) / static_cast<float>(frames)), PointerPhase::Move);
        }
        Finger(Centre(startX + pixels), PointerPhase::Up);
        engine::Engine::Step();
    }
    // 20 steps of 1/30 s are 0.67 s, more than the 0.5 s of a page tween.
    void Settle() { engine::Engine::Step(20); }
    // With 4 pages, page 2 lies at 2/3.
    float PageValue(int page) const { return pager->ValuePerPage() * static_cast<float>(page); }

    Strings trace;
    Strings warnings;
    GameObject* listenerObject = nullptr;
    Listener* listener = nullptr;
    GameObject* cellTemplate = nullptr;
    engine::ScrollableArea* area = nullptr;
    engine::Transform* content = nullptr;
    qk2dUIScrollPage* pager = nullptr;
};

TEST_F(ScrollPageTest, CountSetsValuePerPageThresholdAndContent) {
    Build({});
    EXPECT_FLOAT_EQ(area->visibleAreaLength(), 7.2f) << "a page is the camera's screen width";
    EXPECT_FLOAT_EQ(pager->movementSensitivity, 0.2f);
    EXPECT_FLOAT_EQ(pager->accelerationThresholdTime, 0.3f);
    EXPECT_FLOAT_EQ(pager->accelerationSensitivity, 0.5f);
    EXPECT_FLOAT_EQ(qk2dUIScrollPage::kPageTweenDuration, 0.5f);
    struct Case {
        int count;
        float valuePerPage, threshold;
    };
    // For 3 pages a page is 1/(3-1) = 0.5 of the value and the threshold 0.2 of that, 0.1. One
    // page would divide by zero, so counts 0 and 1 use a whole value of 1 instead.
    const Case cases[] = {{1, 1, 0.2f}, {2, 1, 0.2f}, {3, 0.5f, 0.1f}, {4, 1 / 3.0f, 0.2f / 3}, {0, 1, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        pager->SetPageCount(c.count);
        EXPECT_EQ(pager->PageCount(), c.count);
        EXPECT_FLOAT_EQ(pager->ValuePerPage(), c.valuePerPage);
        EXPECT_FLOAT_EQ(pager->Threshold(), c.threshold);
        EXPECT_FLOAT_EQ(area->contentLength(), 7.2f * static_cast<float>(c.count));
    }
    // 8 times 0.5 would be 4, which no drag could reach, so the threshold stops at 1.
    pager->movementSensitivity = 8;
    pager->SetPageCount(3);
    EXPECT_FLOAT_EQ(pager->Threshold(), 1) << "never above the whole range";
}

// A release settles by time, distance and direction; 4 pages, so a page is 1/3 of the value and the slow-drag
// threshold is 0.2 of a page (144 pixels).
TEST_F(ScrollPageTest, ReleaseSettlesByFlickOrDragDistance) {
    struct Case {
        const char* name;
        int from;
        float pixels;
        int frames; // between the press and the release, 1/30 s each
        int page;
    };
    // 180 of 720 pixels is 0.25 of a page, above the 0.2 needed, while 72 is 0.1 and falls back. A
    // flick needs no such distance: 30 pixels in 2 frames are enough. The 4 pixel case lasts 8
    // frames, 0.27 s, which is within the 0.3 s limit, so a short time alone does not make a
    // flick. With no time between press and release, whether the finger moved decides.
    const Case cases[] = {
        {"slow drag of a quarter page", 0, -180, 15, 1},
        {"slow drag of a tenth of a page tweens back", 1, -72, 15, 1},
        {"slow drag right", 2, 180, 15, 1},
        {"slow drag of two pages still moves one", 0, -1440, 15, 1},
        {"a short fast flick", 1, -30, 2, 2},
        {"a flick right on the first page stays", 0, 60, 2, 0},
        {"a flick left on the last page stays", 3, -60, 2, 3},
        {"too slow for a flick, too short for a drag", 0, -4, 8, 0},
        {"released in the frame of the press after any move", 0, -3, 0, 1},
        {"released in the frame of the press without a move", 2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build({.customPages = 4});
        pager->ChangePage(c.from, false, 0.5f);
        // Going to the start page writes lines of its own; they are dropped so that the check
        // below sees only the swipe.
        trace.clear();
        Swipe(c.pixels, c.frames);
        Settle();
        EXPECT_EQ(pager->PageIndex(), c.page);
        EXPECT_NEAR(area->value(), PageValue(c.page), 1e-5f);
        EXPECT_FALSE(pager->IsTweening());
        // A swipe that ends where it began must not report a change, so the line is expected only
        // when the page differs.
        EXPECT_EQ(Traced("changed " + std::to_string(c.page) + " Page" + std::to_string(c.page)), c.page != c.from);
    }
}

// Pages 8 long (800 pixels) that are not a screen long settle on the page nearest to the content; a flick
// that stays nearest to its page still moves one page on.
TEST_F(ScrollPageTest, PagesOfAGapSettleOnTheNearestPage) {
    struct Case {
        const char* name;
        float pixels;
        int frames;
        int page;
    };
    // 480 of 800 pixels is 0.6, so page 1 is nearest. 200 is 0.25, which would turn a page one
    // screen long but here stays at 0. 1280 is 1.6 and lands on page 2, so one drag can pass more
    // than one page. The 30 pixel flick is nearest to page 0 and still goes to 1.
    const Case cases[] = {
        {"slow drag of 0.6 of a page", -480, 15, 1},
        {"slow drag of a quarter page: still nearest to page 0", -200, 15, 0},
        {"slow drag of 1.4 pages", -1120, 15, 1},
        {"slow drag of 1.6 pages", -1280, 15, 2},
        {"a short flick", -30, 2, 1},
        {"a flick right on page 0", 30, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build({.customPages = 4, .pageGap = 8});
        Swipe(c.pixels, c.frames);
        Settle();
        EXPECT_EQ(pager->PageIndex(), c.page);
        EXPECT_NEAR(area->value(), PageValue(c.page), 1e-5f);
    }
    // A new gap is the page length; the page stays, the value and the content start over.
    pager->SetPageGap(5);
    EXPECT_FLOAT_EQ(pager->PageGap(), 5);
    EXPECT_FLOAT_EQ(area->visibleAreaLength(), 5);
    EXPECT_FLOAT_EQ(area->contentLength(), 20);
    EXPECT_FLOAT_EQ(area->value(), 0);
    EXPECT_EQ(pager->PageIndex(), 0);
    EXPECT_FLOAT_EQ(content->GetChild(3)->localPosition().x, 15);
}

// A tween of no time lands at the next update and still reports, also when a long drag asked for a negative
// time; a tween replaced by one to another place reports nothing; the report names the page left behind.
TEST_F(ScrollPageTest, TweensCompleteWithOnCompleteSwipe) {
    Build({.customPages = 4});
    pager->ChangePage(2, true, 0.5f);
    EXPECT_EQ(pager->PageIndex(), 2) << "the index changes at once";
    EXPECT_TRUE(pager->IsTweening());
    // 10 steps are 0.33 s of the 0.5 s; the 6 that follow bring it to 0.53 s, just past the end.
    engine::Engine::Step(10);
    EXPECT_TRUE(pager->IsTweening());
    EXPECT_GT(area->value(), 0.5f) << "eased out: most of the way after two thirds of the time";
    EXPECT_LT(area->value(), PageValue(2));
    engine::Engine::Step(6);
    EXPECT_FALSE(pager->IsTweening());
    EXPECT_FLOAT_EQ(area->value(), PageValue(2));

    pager->GoToPrevPage();
    engine::Engine::Step(16);
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        // The target must differ from the current page, as the current page would only refill: the
        // first pass goes from 1 to 3, the second from 3 to 0.
        pager->ChangePage(pager->PageIndex() == 3 ? 0 : 3, true, duration);
        EXPECT_TRUE(pager->IsTweening());
        engine::Engine::Step();
        EXPECT_FALSE(pager->IsTweening());
        EXPECT_FLOAT_EQ(area->value(), PageValue(pager->PageIndex()));
    }
    Strings swipes;
    for (const std::string& line : trace) {
        if (line.rfind("swipe", 0) == 0) {
            swipes.push_back(line);
        }
    }
    // The moves were 0 to 2, 2 to 1, 1 to 3 and 3 to 0, and each line names the page that was
    // left.
    EXPECT_EQ(swipes, (Strings{"swipe 0", "swipe 2", "swipe 1", "swipe 3"}));

    trace.clear();
    pager->GoTo(1, 0.5f);
    engine::Engine::Step(3);
    pager->GoTo(2, 0.5f);
    EXPECT_EQ(pager->PageIndex(), 0) << "GoTo leaves the index alone";
    engine::Engine::Step(20);
    EXPECT_EQ(trace, (Strings{"swipe 0"})) << "only the tween that completed";
    EXPECT_FLOAT_EQ(area->value(), PageValue(2));

    // A press stops a tween where it is.
    pager->ChangePage(3, true, 0.5f);
    engine::Engine::Step(3);
    Finger(Centre(), PointerPhase::Down);
    engine::Engine::Step();
    const float held = area->value();
    EXPECT_FALSE(pager->IsTweening());
    engine::Engine::Step(5);
    EXPECT_FLOAT_EQ(area->value(), held);
    Finger(Centre(), PointerPhase::Up);
    Settle();
    EXPECT_FLOAT_EQ(area->value(), PageValue(3)) << "a still release settles on the current page";
}

TEST_F(ScrollPageTest, ChangePageRefillsOrMovesAndTellsTheListenerOnce) {
    Build({.customPages = 4});
    pager->ChangePage(0, false, 0.5f);
    EXPECT_EQ(trace, (Strings{"update 0 Page0", "update 1 Page1"})) << "the current page only refills";
    trace.clear();
    pager->ChangePage(2, false, 0.5f);
    EXPECT_FLOAT_EQ(area->value(), PageValue(2));
    EXPECT_FALSE(pager->IsTweening());
    // The order is fixed: the current page is filled first, then the one before, then the one
    // after, and the change is reported when all are filled.
    EXPECT_EQ(trace, (Strings{"update 2 Page2", "update 1 Page1", "update 3 Page3", "changed 2 Page2"}));
    pager->ChangePage(3, false, 0.5f);
    trace.clear();
    // On the last page there is no next one, so the call ends as a refill of page 3 and its only
    // neighbour, without a "changed" line.
    pager->GoToNextPage();
    EXPECT_EQ(pager->PageIndex(), 3);
    EXPECT_FALSE(pager->IsTweening());
    EXPECT_EQ(trace, (Strings{"update 3 Page3", "update 2 Page2"}));
    trace.clear();
    pager->SetPageIndex(9);
    EXPECT_EQ(pager->PageIndex(), 3) << "clamped";

    // The same count keeps the page; another returns to page 0 silently.
    pager->SetPageCount(4);
    EXPECT_EQ(pager->PageIndex(), 3);
    pager->SetPageCount(5);
    EXPECT_EQ(pager->PageIndex(), 0);
    EXPECT_FLOAT_EQ(area->value(), 0);
    // These are the lines of SetPageIndex(9), which was clamped to the current page 3; neither
    // call to SetPageCount added to them.
    EXPECT_EQ(trace, (Strings{"update 3 Page3", "update 2 Page2"}));
    EXPECT_EQ(content->GetChild(4)->gameObject()->name(), "Page4") << "a missing design page is made";
    EXPECT_TRUE(warnings.empty());
}

// A view put at a page by its value takes that page silently: no listener call, no filling, the value kept, a
// tween in flight stopped; a press and release there then settle on that page, not on the one before.
TEST_F(ScrollPageTest, ASilentIndexKeepsTheValueAndTellsNoOne) {
    Build({.customPages = 10, .pageGap = 2.7f});
    pager->GoTo(2, 0.5f);
    // With 10 pages, page 6 lies at 6/9 = 0.667. The value 0.7 is slightly off, so a silent call
    // that moved the view to the page would show.
    area->SetValue(0.7f);
    trace.clear();
    pager->SetPageIndexSilently(6);
    EXPECT_EQ(pager->PageIndex(), 6);
    EXPECT_FALSE(pager->IsTweening());
    EXPECT_FLOAT_EQ(area->value(), 0.7f);
    EXPECT_TRUE(trace.empty());
    // A press and a release one frame apart without movement: the pager has to settle from 0.7 to
    // its current page.
    Swipe(0, 1);
    Settle();
    EXPECT_NEAR(area->value(), PageValue(6), 1e-5f);
    EXPECT_EQ(pager->PageIndex(), 6);
    // Page 6 was already the current page, so settling on it is no change.
    EXPECT_FALSE(Traced("changed 6 Page6"));
    pager->SetPageIndexSilently(42);
    EXPECT_EQ(pager->PageIndex(), 9) << "clamped";
}

TEST_F(ScrollPageTest, WithoutPagesNothingMoves) {
    Build({});
    ASSERT_EQ(pager->PageCount(), 0);
    // With no pages there is no valid index to clamp to, so each of these calls has to return
    // without touching a page or the listener.
    pager->ChangePage(2, false, 0.5f);
    pager->ChangePage(1, true, 0.5f);
    pager->GoTo(1, 0.5f);
    pager->SetPageIndex(1);
    pager->GoToNextPage();
    pager->Invalidate();
    Swipe(-300, 2);
    Settle();
    EXPECT_EQ(pager->PageIndex(), 0);
    EXPECT_FALSE(pager->IsTweening());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(warnings.empty());
}

// Three recycled pages around the current one, each a 5 x 5 grid of cells; 60 levels make 3 pages.
TEST_F(ScrollPageTest, RecycledPagesOfLevelCells) {
    Build({.design = false, .levels = true, .levelSize = {2, 2}, .margin = {0.5f, 0.5f}});
    pager->SetPageCount(3);
    ASSERT_EQ(content->childCount(), 3);
    // The children stand for the page before, the current page and the page after, so child 1 is
    // the current one.
    const auto page = [this](int child) { return content->GetChild(child)->gameObject(); };
    EXPECT_EQ(page(0)->name(), "Page-1");
    EXPECT_FLOAT_EQ(page(0)->transform()->localPosition().x, -7.2f);
    EXPECT_EQ(page(2)->name(), "Page1");
    PackagePage* grid = page(1)->GetComponent<PackagePage>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->levels.size(), 25u);
    // Cells are 2 wide with a margin of 0.5, a step of 2.5. The corner cells are two steps from
    // the middle one, which gives 5 on both axes; rows run from the top down.
    EXPECT_EQ((*grid)[0]->transform()->localPosition(), Vector3(-5, 5, -1));
    EXPECT_EQ((*grid)[24]->transform()->localPosition(), Vector3(5, -5, -1));
    // An index past the last cell gives null instead of reading beyond the list.
    EXPECT_EQ((*grid)[25], nullptr);

    pager->ChangePage(0, false, 0.5f);
    EXPECT_EQ(trace, (Strings{"update 0 Page0", "update 1 Page1"})) << "the page before the first is not filled";
    // Two pages of 25 cells are asked for, levels 0 to 49; the page before the first is skipped.
    EXPECT_EQ(listener->levels.size(), 50u);
    EXPECT_EQ(listener->levels.front(), 0);
    EXPECT_EQ(listener->levels.back(), 49);

    trace.clear();
    listener->levels.clear();
    pager->ChangePage(2, false, 0.5f);
    EXPECT_EQ(trace, (Strings{"update 2 Page2", "update 1 Page1", "changed 2 Page2"}));
    EXPECT_EQ(page(1)->name(), "Page2");
    // The same object now stands for page 2, at 2 x 7.2 = 14.4. Child 2 takes the name Page3, but
    // with 3 pages there is no such page and it is not filled.
    EXPECT_FLOAT_EQ(page(1)->transform()->localPosition().x, 14.4f);
    EXPECT_EQ(page(2)->name(), "Page3");
    PackagePage* last = page(1)->GetComponent<PackagePage>();
    int shown = 0;
    for (int i = 0; i < 25; ++i) {
        shown += (*last)[i]->activeSelf() ? 1 : 0;
    }
    // The third page covers levels 50 to 74; with 60 levels only 50 to 59 are enabled, which is 10
    // cells.
    EXPECT_EQ(shown, 10) << "cells 10 to 24 of the third page pass level 59";
    EXPECT_EQ(listener->levels.front(), 50);
}

TEST_F(ScrollPageTest, PageIconsMarkTheCurrentPage) {
    struct Case {
        PAGE_ICON_ALIGN align;
        float y;
    };
    // The row sits the margin plus half the cell grid (5 x 1.2 + 4 x 0.2 = 6.8) above the centre or below it.
    const Case cases[] = {{PAGE_ICON_ALIGN::TOP, 1 + 3.4f}, {PAGE_ICON_ALIGN::BOTTOM, 0.12f - 1 - 3.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Fresh();
        Build({.design = false, .levels = true, .align = c.align});
        pager->SetPageCount(4);
        pager->ChangePage(2, false, 0.5f);
        const GameObject* row = GameObject::Find("pager/PageIcons");
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->transform()->localPosition().y, c.y);
        // Held by reference, so the checks after the second SetPageCount() see the list as it is
        // then.
        const auto& icons = pager->PageIcons();
        ASSERT_EQ(icons.size(), 4u);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // The icons are 0.5 apart and centred on the pager: four of them sit at -0.75, -0.25,
            // 0.25 and 0.75.
            EXPECT_FLOAT_EQ(icons[i]->transform()->localPosition().x, 0.5f * static_cast<float>(i) - 0.75f);
            EXPECT_TRUE(icons[i]->activeSelf());
        }
        // There is one active icon, and it takes the place of the plain one in the slot of the
        // current page.
        EXPECT_EQ(icons[2].Get(), pager->ActiveIcon());
        EXPECT_EQ(pager->ActiveIcon()->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
        pager->SetPageCount(2);
        // Fewer pages hide the surplus icons instead of removing them. The new count also returns
        // to page 0, so the active icon moves to slot 0, and the two icons left are centred at
        // -0.25 and 0.25.
        ASSERT_EQ(icons.size(), 4u);
        EXPECT_EQ(icons[0].Get(), pager->ActiveIcon());
        EXPECT_FALSE(icons[2]->activeSelf());
        EXPECT_FLOAT_EQ(icons[1]->transform()->localPosition().x, 0.25f);
    }
    Fresh();
    Build({.customPages = 3});
    EXPECT_EQ(GameObject::Find("pager/PageIcons"), nullptr) << "DISABLE makes no icons";
}

TEST_F(ScrollPageTest, WakeReportsWhatIsMissing) {
    struct Case {
        const char* name;
        // Runs while the pager object is still inactive, so the change is in place before the
        // pager wakes.
        std::function<void(GameObject*, qk2dUIScrollPage*)> spoil;
        const char* warning;
    };
    const Case cases[] = {
        {"no camera", [](GameObject*, qk2dUIScrollPage* p) { p->pageCamera = nullptr; }, "'Page Camera' must be set."},
        {"a listener without level cells",
         [](GameObject*, qk2dUIScrollPage* p) {
             p->useLevelPackage = true;
             p->eventListener = GameObject::Create("plain");
         },
         "Event Listener must inherit 'IScrollLevel'"},
        {"no box collider",
         [](GameObject* o, qk2dUIScrollPage*) { engine::Destroy(o->GetComponent<engine::BoxCollider>()); },
         "Can't find 'BoxCollider' component."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameObject* cam = GameObject::Create("cam");
        GameObject* object = GameObject::Create("pager");
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::ScrollableArea>();
        auto* p = object->AddComponent<qk2dUIScrollPage>();
        p->pageCamera = cam->AddComponent<engine::ToolkitCamera>();
        // There is a page to count, so a count of 0 shows that the setup stopped at the warning.
        p->customPages.emplace_back(GameObject::Create("custom"));
        c.spoil(object, p);
        object->SetActive(true);
        // The whole list is compared: one cause must give exactly one message, without others
        // following from it.
        EXPECT_EQ(warnings, Strings{c.warning});
        EXPECT_EQ(p->PageCount(), 0) << "no pages";
        // A pager that was not set up still has to take calls; it is enough that this one returns.
        p->ChangePage(1, true, 0.5f);
    }
    Fresh();
    GameObject* bare = GameObject::Create("bare");
    // The object is active, so the component wakes inside AddComponent() and finds no scrollable
    // area beside it.
    bare->AddComponent<qk2dUIScrollPage>();
    EXPECT_EQ(warnings, Strings{"Can't find 'qk2dUIScrollableArea' component."});
}

// A swipe that starts on a level cell turns the page and opens nothing; a tap on the cell still clicks.
TEST_F(ScrollPageTest, ASwipeStartingOnATappableCellTurnsThePage) {
    Build({.design = false, .levels = true});
    pager->SetPageCount(3);
    pager->ChangePage(0, false, 0.5f);
    PackagePage* grid = pager->PageObject(0)->GetComponent<PackagePage>();
    // Index 12 is the third cell of the third row in the 5 x 5 grid, so a touch at Centre() hits
    // it.
    auto* cell = (*grid)[12]->GetComponent<engine::TapItem>(); // the middle cell, at the screen centre
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->transform()->position(), Vector3(0, 0, -1));
    int clicks = 0;
    cell->onClick += engine::Delegate<engine::TapItem*>::Bind(cell, "count", [&clicks](engine::TapItem*) { ++clicks; });

    Finger(Centre(), PointerPhase::Down);
    engine::Engine::Step();
    // A finger that shifts by 5 pixels still counts as a tap: the cell clicks and the page stays.
    Finger(Centre(5), PointerPhase::Move);
    engine::Engine::Step();
    Finger(Centre(5), PointerPhase::Up);
    engine::Engine::Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pager->PageIndex(), 0);

    // 200 of 720 pixels is 0.28 of a page, above the 0.2 of a slow drag. It starts on the same
    // cell, so the count of clicks staying at 1 shows that the pager took the touch.
    Swipe(-200, 15);
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pager->PageIndex(), 1);
    EXPECT_NEAR(area->value(), PageValue(1), 1e-5f);
    // The report of the finished swipe comes last, after the lines for filling and changing the
    // page, and names page 0, the one left behind.
    EXPECT_EQ(trace.back(), "swipe 0");
}

} // namespace
