/*
 * Checks the step-by-step guide banner, first on its own and then over the level select. Show
 * reveals the first page, and each GUIDE_DEC event carries the number of the page to show next,
 * until a number past the last page hides the content and stores completion. The second fixture
 * shows that the banner lets a tap through to the scene below.
 */
#include "tests/play/PlayFixture.h"
#include "tests/screens/LevelSceneFixture.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "foundation/EventManager.h"
#include "screens/GuidePopupLayout.h"
#include "screens/VoGuidePopup.h"

#include <string>
#include <vector>

namespace {

class GuidePopupLayoutTest : public playtest::PlayFixture {
protected:
    // The event reset comes before the guide is built, because its pages turn on GUIDE_DEC and a
    // later reset could drop its listener.
    void SetUp() override {
        PlayFixture::SetUp();
        EventManager::Reset();
        VoGuidePopup::ResetStatics();
        object = engine::GameObject::Create("GuidePopup");
        guide = BuildGuidePopup(object, 40);
        VoGuidePopup::Init(guide);
    }
    void TearDown() override {
        VoGuidePopup::ResetStatics();
        EventManager::Reset();
        PlayFixture::TearDown();
    }
    // The index of each page shown.
    std::vector<int> Shown() const {
        // A page counts only when its parents are active too, so hidden content gives an empty
        // list.
        std::vector<int> shown;
        for (std::size_t i = 0; i < guide->objGuideAry.size(); ++i)
            if (guide->objGuideAry[i]->activeInHierarchy())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::string Text(int page) const {
        return guide->objGuideAry[static_cast<std::size_t>(page)]
            ->transform()
            ->Find("banner/text")
            ->gameObject()
            ->GetComponent<engine::TextMesh>()
            ->text();
    }

    engine::GameObject* object = nullptr;
    VoGuidePopup* guide = nullptr;
};

TEST_F(GuidePopupLayoutTest, TheFourBuiltPagesFollowTheDressUpStepsAndTheTabTapCompletesTheGuide) {
    ASSERT_EQ(guide->objGuideAry.size(), 4u);
    EXPECT_FALSE(guide->IsGuideComplete());
    EXPECT_FALSE(guide->objContent->activeSelf());
    // A banner only: nothing of it takes a tap, and it draws over the scenes, under the popups.
    EXPECT_TRUE(object->GetComponentsInChildren<engine::BoxCollider>(true).empty());
    auto* camera = guide->objContent->GetComponentInChildren<engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->depth(), 0.0f);
    EXPECT_LT(camera->depth(), 1.0f);
    // The 40 passed to BuildGuidePopup is the layer: the banner's camera draws that layer and no
    // other.
    EXPECT_EQ(camera->cullingMask(), engine::Camera::LayerBit(40));

    guide->Show();
    EXPECT_TRUE(guide->objContent->activeInHierarchy());
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_NE(Text(0).find("mascot button"), std::string::npos) << Text(0);

    // Entering the dress-up scene, tapping an outfit, buying it: one page each, each naming the next step.
    const struct {
        int page;
        const char* says;
    } steps[] = {{1, "outfit"}, {2, "1 coin"}, {3, "tab"}};
    // The event's value is the page index itself. Comparing the whole list of shown pages also
    // proves that the page before was hidden.
    for (const auto& step : steps) {
        EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(step.page));
        EXPECT_EQ(Shown(), std::vector<int>{step.page});
        EXPECT_NE(Text(step.page).find(step.says), std::string::npos) << Text(step.page);
        EXPECT_FALSE(guide->IsGuideComplete());
    }

    // Pages run from 0 to 3, so 4 names no page and ends the guide.
    EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(4));
    EXPECT_FALSE(guide->objContent->activeSelf());
    EXPECT_TRUE(guide->IsGuideComplete());
    // Completion goes to the preference store as well as the object; the default of 0 keeps a
    // missing key from passing as done.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(VoGuidePopup::GUIDE_KEY, 0), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Over the level select the banner leaves every control to the player: its dress-up button still opens the scene.
class GuideOverLevelSelectTest : public leveltest::LevelSceneFixture {};

TEST_F(GuideOverLevelSelectTest, TheShownBannerTakesNoTapFromTheLevelSelect) {
    Enter(leveltest::PackLevel(0, 0));
    VoGuidePopup* guide = BuildGuidePopup(engine::GameObject::Create("GuidePopup"), 40);
    VoGuidePopup::Init(guide);
    guide->Show();
    Frames(2);
    // Fatal, since the tap below proves nothing unless the banner is really on screen.
    ASSERT_TRUE(guide->objGuideAry[0]->activeInHierarchy());
    TapObject(Object("characterBtn"));
    // Exactly one entry shows that the tap reached the button under the banner.
    EXPECT_EQ(scenes["CharacterScene"]->entered, 1);
}

} // namespace
