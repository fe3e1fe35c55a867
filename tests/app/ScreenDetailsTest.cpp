// What a player must see whole and in its place, on a design phone, a 9:20 phone and a 3:4 tablet: the
// daily prizes in their slots and the back buttons inside the backdrop's frame, the achievement rows cut to their
// list and their badges inside it, the dress-up guide's hand on what each page names with its banner clear of
// it, and the level select's achievement button as live as it is. Each screen is reached through the game's own
// start and steps, then measured as its cameras draw it.
#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Wallet.h"
#include "data/schema/GameData.h"
#include "engine/core/Rect.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/ClipBox.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "foundation/ScreenAdaptControl.h"
#include "platform/AdControll.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "quests/VoAchievementItem.h"
#include "screens/GuidePointer.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoDailyGameRewardItem.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoGuidePopup.h"
#include "tests/app/RoadFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Variant;
using engine::VariantArray;

// The name becomes part of each test's name, so it must be unique and hold only letters, digits or
// underscores. Width and height are in pixels.
struct Shape {
    const char* name;
    int width, height;
};

// Width over height is 0.5625 for Design, 0.45 for Tall and 0.75 for Tablet, so the list holds a
// narrower and a wider screen than the design.
const Shape kShapes[] = {{"Design", 720, 1280}, {"Tall", 1080, 2400}, {"Tablet", 1536, 2048}};

// GoogleTest finds this by the argument's namespace, so it must stay beside Shape; without it a
// failure would print the parameter as raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name << " " << shape.width << "x" << shape.height;
}

std::string Text(const Rect& r) {
    std::ostringstream out;
    out << "x " << r.xMin() << ".." << r.xMax() << ", y " << r.yMin() << ".." << r.yMax();
    return out.str();
}

// Half a pixel either way, for the rounding of the projection.
constexpr float kSlack = 0.5f;

// An outer edge at 100 lets the inner one start at 99.5 but not at 99.4.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Rectangles must share more than the slack on both axes. If one ends at 100, another that starts
// at 99.6 only touches it, and one that starts at 99.4 overlaps. So "no overlap" checks are
// lenient by half a pixel, and "overlap" checks are strict by as much.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - kSlack && b.xMin() < a.xMax() - kSlack && a.yMin() < b.yMax() - kSlack &&
           b.yMin() < a.yMax() - kSlack;
}

// Each side moves in by the full amount, so width and height shrink by twice that; the amount is
// in the rectangle's own units, here pixels.
Rect Inset(const Rect& r, float by) {
    return Rect::MinMaxRect(r.xMin() + by, r.yMin() + by, r.xMax() - by, r.yMax() - by);
}

// A world box on the screen through the camera that draws the object.
Rect OnScreen(GameObject* object, engine::Vector3 min, engine::Vector3 max) {
    engine::Camera* camera = VoScene::FindCameraForObject(object);
    if (camera == nullptr) {
        // ASSERT macros can only return from void functions, so the failure is recorded by hand
        // and an empty rectangle lets the test go on.
        ADD_FAILURE() << "no camera draws " << object->name();
        return {};
    }
    // Two opposite corners give the whole rectangle as long as the camera is not turned against
    // the box's axes. Taking min and max afterwards keeps the result ordered whichever way the
    // screen axes run.
    const engine::Vector3 a = camera->WorldToScreenPoint(min);
    const engine::Vector3 b = camera->WorldToScreenPoint(max);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// What the object and everything shown below it draw, as one rectangle (empty ones, such as a blank text, left
// out).
Rect Drawn(GameObject* object) {
    // Tells the first rectangle apart from the later ones, so that the default value of the union
    // never stretches the result.
    bool any = false;
    Rect all;
    for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        // Only a renderer with no extent on both axes is dropped; one that is flat on a single
        // axis still counts.
        if (!r->enabled() || (b.size.x <= 0.0f && b.size.y <= 0.0f))
            continue;
        const Rect one = OnScreen(r->gameObject(), b.min(), b.max());
        all = any ? Rect::MinMaxRect(std::min(all.xMin(), one.xMin()), std::min(all.yMin(), one.yMin()),
                                     std::max(all.xMax(), one.xMax()), std::max(all.yMax(), one.yMax()))
                  : one;
        any = true;
    }
    // Callers must therefore check that an optional object is active before they measure it, or a
    // hidden one would fail the test here.
    EXPECT_TRUE(any) << object->name() << " draws nothing";
    return all;
}

// Where the object takes taps.
Rect Box(GameObject* object) {
    // The collider is measured instead of the picture, because the area that takes a tap can
    // differ from what is drawn.
    const auto* box = object->GetComponent<engine::BoxCollider>();
    if (box == nullptr) {
        ADD_FAILURE() << object->name() << " has no box";
        return {};
    }
    const engine::Bounds b = box->bounds();
    return OnScreen(object, b.min(), b.max());
}

// Climbs the parents from the object up. The root counts as below itself, and a null start gives
// false.
bool Below(const engine::Transform* t, const engine::Transform* root) {
    for (; t != nullptr; t = t->parent())
        if (t == root)
            return true;
    return false;
}

// Runs the road's steps at the screen size of the parameter. The size is set in SetUp, before a
// test body starts the game, so the scenes open on a screen that already has its shape.
class ScreenDetailsTest : public RoadFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // looked for here before going on.
        if (HasFatalFailure())
            return;
        // This state is static and outlives a test, so it is cleared before the new size is set
        // and again in TearDown; otherwise one shape could carry over to the next.
        ScreenAdaptControl::Reset();
        ASSERT_TRUE(engine::Screen::SetSize(GetParam().width, GetParam().height));
    }
    void TearDown() override {
        RoadFixture::TearDown();
        ScreenAdaptControl::Reset();
    }

    // Fails the test and gives null for a null member as well as for a missing path.
    static GameObject* Child(GameObject* member, const std::string& path) {
        engine::Transform* found = member != nullptr ? member->transform()->Find(path) : nullptr;
        if (found == nullptr) {
            ADD_FAILURE() << "no " << path;
            return nullptr;
        }
        return found->gameObject();
    }
    // Screen pixels of one world unit through the camera that draws the object.
    static float PixelsPerUnit(GameObject* object) {
        const engine::Camera* camera = VoScene::FindCameraForObject(object);
        // An orthographic size is half the view's height in units. At 1280 pixels and a size of
        // 6.4 the view is 12.8 units high, which makes 100 pixels a unit.
        return static_cast<float>(engine::Screen::height()) / (2.0f * camera->orthographicSize());
    }
};

TEST_P(ScreenDetailsTest, DailyPrizesSitWholeInTheirSlotsAndBackButtonsInsideTheBackdropsFrame) {
    StartAtLevelSelect(0, 0);
    // With these flags set, the first visit brings up a help popup, and WaitForScene does not
    // succeed while a popup is open.
    DataContainer::Data()->gameData->record().isFirstDailyScene = false;
    DataContainer::Data()->gameData->record().isFirstCollectionScene = false;

    // Every month's three prizes: coins, boosters and outfits, claimable or not.
    VoScene::ChangeTo("DailyScene",
                      VariantArray{Variant(VoDailySceneHandler::PrevScene::LEVEL), Variant(0), Variant(0)});
    ASSERT_TRUE(WaitForScene("DailyScene"));
    auto* daily = VoScene::CurrentScene()->GetComponent<VoDailySceneHandler>();
    ASSERT_NE(daily, nullptr);
    const int months = static_cast<int>(Data::Items(DataContainer::Data()->dailyPacks).size());
    // Counts the outfit prizes, so that the centring check below cannot pass merely because no
    // slot ever held one.
    int outfits = 0;
    for (int month = 0; month < months; ++month) {
        // Refills the same slots for the next month without leaving the scene; they are measured
        // at once, with no frame run in between.
        daily->UpdateUI(month);
        for (const engine::Ref<VoDailyGameRewardItem>& ref : daily->prizeItems) {
            VoDailyGameRewardItem* slot = ref.Get();
            ASSERT_NE(slot, nullptr);
            SCOPED_TRACE("month " + std::to_string(month) + " " + slot->gameObject()->name() + " " + slot->type);
            const Rect plate = Drawn(Child(slot->gameObject(), "plate"));
            const Rect caption = Drawn(slot->dayText->gameObject());
            const Rect picture = Drawn(slot->rewardImage->gameObject());
            // The inset of 2 less the slack of 0.5 leaves a real margin of 1.5 pixels: in a plate
            // starting at x 100 the picture may start at 101.5.
            EXPECT_TRUE(Inside(picture, Inset(plate, 2.0f))) << Text(picture) << " in " << Text(plate);
            EXPECT_FALSE(Overlap(picture, caption)) << Text(picture) << " over the caption " << Text(caption);
            GameObject* amount = slot->rewardAmount->gameObject();
            if (amount->activeInHierarchy()) {
                EXPECT_FALSE(Overlap(picture, Drawn(amount))) << "the picture over its amount";
            }
            if (GameObject* claim = slot->claimBtnRoot.Get(); claim->activeInHierarchy()) {
                const Rect button = Drawn(claim);
                EXPECT_FALSE(Overlap(picture, button)) << Text(picture) << " over CLAIM " << Text(button);
                if (amount->activeInHierarchy()) {
                    EXPECT_FALSE(Overlap(Drawn(amount), button)) << "the amount over CLAIM";
                }
            }
            if (slot->type == "cloth") {
                ++outfits;
                // Alone in its slot, the outfit is centred in it.
                EXPECT_NEAR((picture.xMin() + picture.xMax()) / 2.0f, (plate.xMin() + plate.xMax()) / 2.0f, 1.0f);
            }
        }
    }
    EXPECT_GT(outfits, 0) << "no month has an outfit prize";

    // The backdrop's rounded frame is its outer 30 pixels at 100 a unit; the back button stays inside it.
    for (const char* scene : {"DailyScene", "CollectionScene", "CharacterScene"}) {
        SCOPED_TRACE(scene);
        VoScene::ChangeTo(scene, VariantArray{0, 0});
        ASSERT_TRUE(WaitForScene(scene));
        GameObject* member = VoScene::CurrentScene();
        GameObject* bg = Child(member, "bg");
        // 0.3 units are the 30 pixels of the frame at 100 a unit. On the screen they grow with the
        // camera's scale: 30 pixels at 100 pixels a unit, 45 at 150.
        const Rect inner = Inset(Drawn(bg), 0.3f * PixelsPerUnit(bg));
        const Rect back = Drawn(Child(member, "btnBack"));
        EXPECT_TRUE(Inside(back, inner)) << Text(back) << " leaves the frame's inside " << Text(inner);
    }
}

TEST_P(ScreenDetailsTest, AchievementRowsAreCutToTheirListAndNewBadgesSitInsideTheRows) {
    StartAtLevelSelect(0, 0);
    ASSERT_TRUE(VoScene::ShowPopup("AchievementPopup"));
    ASSERT_TRUE(WaitForPopup("AchievementPopup"));
    GameObject* popup = VoScene::FindPopup("AchievementPopup");
    GameObject* area = Child(popup, "panel/scrollArea");
    ASSERT_NE(area, nullptr);
    const auto* clip = area->GetComponent<engine::ClipBox>();
    ASSERT_NE(clip, nullptr) << "the list has no clip box";
    // The window is taken through the camera that draws the list, so it is in the same screen
    // pixels as the rectangles compared with it.
    const Rect window = clip->ScreenRect(*VoScene::FindCameraForObject(area));
    const Rect panel = Drawn(Child(popup, "panel"));
    EXPECT_TRUE(Inside(window, panel)) << "the list's window " << Text(window) << " leaves the panel " << Text(panel);
    const engine::Transform* rows = Child(area, "content/achieveRoot")->transform();

    // Tab 0 has more rows than the window shows: the last one shown reaches past it, and is drawn cut.
    const auto rowsDrawnInside = [&] {
        // Counts the pieces whose full bounds leave the window while what is drawn of them is
        // checked to stay inside. Without the count, a list too short to reach the edge would pass
        // and prove nothing about the cutting.
        int cut = 0;
        // The draw list holds the geometry as it goes to the screen, whereas a renderer's bounds
        // tell its size before the cut.
        const engine::DrawList drawn = engine::Graphics::BuildDrawList();
        for (const engine::CameraDraw& camera : drawn.cameras) {
            for (const engine::DrawItem& item : camera.items) {
                const engine::Renderer* r = item.renderer.Get();
                // Pieces outside the rows, such as the panel and the tabs, are not bound to the
                // window, and an item without vertices puts nothing on the screen.
                if (r == nullptr || !Below(r->transform(), rows) || item.vertices.empty())
                    continue;
                EXPECT_TRUE(Inside(item.ScreenRect(), window))
                    << item.objectName << " drawn at " << Text(item.ScreenRect()) << " past " << Text(window);
                const engine::Bounds b = r->bounds();
                if (!Inside(OnScreen(r->gameObject(), b.min(), b.max()), window))
                    ++cut;
            }
        }
        return cut;
    };
    EXPECT_GT(rowsDrawnInside(), 0) << "no row reaches past the window, so none is seen cut";

    // Every quest achieved and not yet seen: each row of tab 1 wears its new badge, inside the row and clear of its
    // description.
    for (const engine::Ref<Kelpwise::Quest::Quest>& quest : Kelpwise::Quest::QuestManager::Quests())
        if (quest)
            quest->SetState(Kelpwise::Quest::STATE::ACHIEVED);
    // The states are changed before this tap, so the tab is opened with the quests already
    // achieved.
    Tap(popup, "panel/toggleGroup/tab1");
    Frames(10);
    int badges = 0;
    for (VoAchievementItem* row : engine::FindObjectsOfType<VoAchievementItem>()) {
        // The search covers the whole game, so rows that are hidden or belong elsewhere are left
        // out.
        if (!row->gameObject()->activeInHierarchy() || !Below(row->transform(), rows))
            continue;
        GameObject* badge = row->newBadge.Get();
        ASSERT_NE(badge, nullptr);
        if (!badge->activeInHierarchy())
            continue;
        ++badges;
        const Rect plate = Drawn(Child(row->gameObject(), "normalRoot/panel"));
        const Rect mark = Drawn(badge);
        EXPECT_TRUE(Inside(mark, plate)) << "a NEW badge " << Text(mark) << " sticks out of its row " << Text(plate);
        const Rect desc = Drawn(Child(row->gameObject(), "normalRoot/Desc"));
        EXPECT_FALSE(Overlap(mark, desc)) << "a NEW badge " << Text(mark) << " covers the description " << Text(desc);
        // Only the sides are compared: a row at the top or bottom edge of a scrolled list may
        // rightly be cut there together with its badge.
        EXPECT_TRUE(mark.xMin() >= window.xMin() - kSlack && mark.xMax() <= window.xMax() + kSlack)
            << "a NEW badge " << Text(mark) << " is cut by the list's sides " << Text(window);
    }
    EXPECT_GT(badges, 0) << "no NEW badge on the achieved tab";
    // Run again for the checks inside it; the count is ignored, since this tab need not have
    // enough rows to reach past the window.
    rowsDrawnInside();
}

TEST_P(ScreenDetailsTest, TheGuidesHandPointsAtWhatEachPageNamesAndItsBannerLeavesThatInSight) {
    StartAtLevelSelect(0, 0);
    // Coins are in the wallet before the guide starts, because the third page's step taps the
    // purchase button.
    Kelpwise::Wallet::Gain("coin", 5);
    // The way back from a level to the level select brings the guide while it is not done.
    ASSERT_NE(AdControll::instance(), nullptr);
    AdControll::instance()->ShowInterstLevelScene();
    Frames(2);
    VoGuidePopup* guide = VoGuidePopup::Instance();
    ASSERT_NE(guide, nullptr);
    // The pages below are matched to these objects by index, so both lists must have the same
    // length and order.
    ASSERT_EQ(guide->objGuideAry.size(), 4u);

    // Looked up at each call and not once, since the character scene is opened only by the first
    // page's step.
    const auto character = [] { return VoScene::FindScene("CharacterScene"); };
    // Gives null when no active cell has that name, which the check on the named object then
    // reports.
    const auto cheapHat = []() -> GameObject* {
        for (VoCharacterItem* cell : engine::FindObjectsOfType<VoCharacterItem>())
            if (cell->gameObject()->activeInHierarchy() && cell->Name() == "cap")
                return cell->gameObject();
        return nullptr;
    };
    // The targets are functions because most of them can be found only after the steps of the
    // earlier pages have been taken.
    struct Page {
        // What its text tells the player to tap.
        std::function<GameObject*()> named;
        // What else of the scene the banner must leave in sight.
        std::vector<std::string> inSight;
        // The player's step to the next page.
        std::function<void()> next;
    };
    const Page pages[] = {
        {[] { return Child(VoScene::FindScene("LevelScene"), "characterBtn"); },
         {},
         [this] {
             Tap(VoScene::FindScene("LevelScene"), "characterBtn");
             // A failed ASSERT leaves only this lambda; the loop then stops at the next page,
             // which is not active.
             ASSERT_TRUE(WaitForScene("CharacterScene"));
             Frames(2);
         }},
        {cheapHat, {"gridPlate", "tabs", "tobbin"}, [&] { TapObject(cheapHat()); }},
        {[&] { return Child(character(), "purchaseBtn"); },
         {"gridPlate", "tabs", "tobbin"},
         [&] {
             Tap(character(), "purchaseBtn");
             // The purchase may take some frames, so the step waits for the last page, index 3, to
             // show before it is measured.
             ASSERT_TRUE(WaitUntil([&] { return guide->objGuideAry[3]->activeSelf(); }));
             Frames(2);
         }},
        {[&] { return Child(character(), "tabs/tab1"); }, {"gridPlate", "tobbin", "purchaseBtn"}, [] {}},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        GameObject* page = guide->objGuideAry[i].Get();
        // Also proves that the step before moved the guide on to this page.
        ASSERT_TRUE(page != nullptr && page->activeInHierarchy());
        GameObject* named = pages[i].named();
        ASSERT_NE(named, nullptr);
        const auto* pointer = page->GetComponent<GuidePointer>();
        ASSERT_NE(pointer, nullptr);
        // Knowing the target is not enough: the overlap below checks that the hand is really drawn
        // on it at this screen shape.
        EXPECT_EQ(pointer->Target(), named) << "the hand points at something else than " << named->name();

        const Rect target = Box(named);
        const Rect hand = Drawn(pointer->hand.Get());
        const Rect banner = Drawn(Child(page, "banner"));
        EXPECT_TRUE(Overlap(hand, target)) << "the hand " << Text(hand) << " is off its target " << Text(target);
        EXPECT_FALSE(Overlap(banner, target)) << "the banner " << Text(banner) << " covers " << named->name();
        for (const std::string& path : pages[i].inSight) {
            GameObject* shown = Child(VoScene::CurrentScene(), path);
            // A missing path fails in Child, while a piece that is merely hidden cannot be covered
            // and is skipped.
            if (shown != nullptr && shown->activeInHierarchy()) {
                EXPECT_FALSE(Overlap(banner, Drawn(shown))) << "the banner " << Text(banner) << " covers " << path;
            }
        }
        pages[i].next();
    }
}

TEST_P(ScreenDetailsTest, TheAchievementButtonLooksAsLiveAsItIs) {
    StartAtLevelSelect(0, 0);
    // One achievement not yet seen: the red dot is due once the button works.
    const auto& quests = Kelpwise::Quest::QuestManager::Quests();
    ASSERT_FALSE(quests.empty());
    // Done before the scene is entered again, so in both cases the dot has a reason to show and
    // only the guide's state decides.
    quests.front()->SetState(Kelpwise::Quest::STATE::ACHIEVED);
    VoGuidePopup* guide = VoGuidePopup::Instance();
    ASSERT_NE(guide, nullptr);

    // The order matters: the second case ends the guide for good, so the unfinished one has to
    // come first.
    const struct {
        const char* what;
        bool guideDone;
        float alpha;
    } cases[] = {{"while the dress-up guide is not done", false, 0.4f}, {"once it is done", true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With four pages, numbered 0 to 3, this passes 4.
        if (c.guideDone)
            guide->ShowGuidDec(static_cast<int>(guide->objGuideAry.size())); // the page past the last ends it
        // Entering the scene again makes it set up the button from the guide's present state.
        VoScene::ChangeTo("LevelScene", VariantArray{0, 0});
        ASSERT_TRUE(WaitForScene("LevelScene"));
        GameObject* button = Child(VoScene::CurrentScene(), "achieveBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->GetComponent<engine::Sprite>()->color().a, c.alpha);
        EXPECT_FLOAT_EQ(Child(button, "icon")->GetComponent<engine::Sprite>()->color().a, c.alpha);
        EXPECT_EQ(Child(button, "badge")->activeSelf(), c.guideDone);

        TapObject(button);
        if (!c.guideDone) {
            // There is no event to wait for when nothing should happen, so a wrong popup gets 30
            // frames, one second of game time, to appear.
            Frames(30);
            EXPECT_FALSE(VoScene::IsPopupOpen()) << "the inert button opened a popup";
            continue;
        }
        ASSERT_TRUE(WaitForPopup("AchievementPopup")) << "the live button opened no achievements";
        // Closed again, with the scene awaited, so that the test ends with no popup open.
        ASSERT_TRUE(VoScene::ClosePopup("AchievementPopup"));
        ASSERT_TRUE(WaitForScene("LevelScene"));
    }
}

// Each of the four tests runs once per shape, twelve runs in all, with the shape's name as the
// suffix in place of an index.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenDetailsTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
