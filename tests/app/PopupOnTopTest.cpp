// Each scene with each popup it opens, run by the game's check steps as the binary runs them: the top popup's panel
// is drawn over everything else and takes every tap on it, and what the popup dims (the title's promotion corner
// too) takes none.
#include <climits>
#include <string>
#include <vector>

#include "app/CheckRunner.h"
#include "app/GameScenes.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene_framework/pages/UIDInternalAd.h"
#include "tests/app/AppFixture.h"

namespace {

using Args = std::vector<std::string>;

struct PopupCase {
    const char* name;
    Args steps;        // the check steps that bring the popup up
    const char* popup; // the popup then on top
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent())
        if (t->gameObject() == root)
            return true;
    return false;
}

// An advertisement card: its canvas lies over everything, popups included.
bool OnAdCard(const engine::GameObject* object) {
    const engine::Transform* t = object->transform();
    while (t->parent() != nullptr)
        t = t->parent();
    const auto* canvas = t->GetComponent<engine::Canvas>();
    return canvas != nullptr && canvas->sortingOrder() == INT_MAX;
}

std::string NameOf(const engine::GameObject* object) {
    return object != nullptr ? object->name() : "nothing";
}

// Where the popup's panel was drawn in the last frame, in screen pixels from the lower-left corner.
engine::Rect PanelRect(const engine::GameObject* popup) {
    const engine::Transform* panel = popup->transform()->Find("panel");
    if (panel == nullptr)
        return {};
    for (const engine::CameraDraw& draw : engine::Graphics::lastDrawList().cameras)
        for (const engine::DrawItem& item : draw.items)
            if (item.DrawnObject() == panel->gameObject())
                return item.ScreenRect();
    return {};
}

class PopupOnTopTest : public AppFixture, public ::testing::WithParamInterface<PopupCase> {
protected:
    // Neither the draw list nor the tap routing puts anything but the popup, or an ad card, over the point.
    static void ExpectThePopupOnTopAt(const engine::GameObject* popup, engine::Vector2 point) {
        SCOPED_TRACE("at " + std::to_string(point.x) + ", " + std::to_string(point.y));
        const engine::DrawItem* drawn = engine::Graphics::lastDrawList().TopItemAt(point);
        ASSERT_NE(drawn, nullptr);
        const engine::GameObject* drawnObject = drawn->DrawnObject();
        ASSERT_NE(drawnObject, nullptr) << drawn->objectName;
        EXPECT_TRUE(IsUnder(drawnObject, popup) || OnAdCard(drawnObject)) << "drawn on top: " << NameOf(drawnObject);
        const engine::GameObject* reached = engine::TapRouter::ReachAt(point).object;
        ASSERT_NE(reached, nullptr);
        EXPECT_TRUE(IsUnder(reached, popup) || OnAdCard(reached)) << "a tap reaches " << NameOf(reached);
    }
};

TEST_P(PopupOnTopTest, TheTopPopupsPanelIsDrawnOverAllAndTakesItsTaps) {
    const PopupCase& c = GetParam();
    Args args = {"--headless"};
    args.insert(args.end(), c.steps.begin(), c.steps.end());
    // The middle of the screen lies on every panel.
    args.insert(args.end(), {"--check-hit", "360", "640"});
    CheckRunner runner(*engine::AppOptions::Parse(args, nullptr));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameScenes::Start());
    runner.Start();
    const bool quit = WaitUntil([] { return engine::Application::isQuitRequested(); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(quit) << out;
    ASSERT_EQ(runner.Finish(0), 0) << out;
    const std::string popupPath = std::string("PopupWnd/") + c.popup + "/";
    EXPECT_NE(out.find("check: hit 360 640 -> " + popupPath), std::string::npos) << out;
    EXPECT_NE(out.find(", drawn: " + popupPath), std::string::npos) << out;

    const engine::GameObject* popup = VoScene::CurrentPopup();
    ASSERT_NE(popup, nullptr) << out;
    ASSERT_EQ(popup->name(), c.popup) << out;
    Frames(1);
    const engine::Rect panel = PanelRect(popup);
    ASSERT_GT(panel.width, 0.0f);
    // A grid of pixels over the whole panel.
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            ExpectThePopupOnTopAt(popup, {panel.x + panel.width * (static_cast<float>(i) + 0.5f) / kSteps,
                                          panel.y + panel.height * (static_cast<float>(j) + 0.5f) / kSteps});
    // The title's promotion corner, shown beside the panel, lies under the popup's dimmed backdrop.
    if (TTUIPage::IsShowing<UIDInternalAd>()) {
        const engine::GameObject* shown = nullptr;
        if (const engine::Transform* items =
                engine::GameObject::Find("UIRoot/Global")->transform()->Find("NormalRoot/UIDInternalAd/_obj"))
            for (int i = 0; i < items->childCount(); ++i)
                if (items->GetChild(i)->gameObject()->activeInHierarchy() &&
                    items->GetChild(i)->GetComponent<engine::RectTransform>()->rect().width > 0.0f)
                    shown = items->GetChild(i)->gameObject();
        ASSERT_NE(shown, nullptr) << "the promotion shows one of its games";
        ExpectThePopupOnTopAt(popup, shown->GetComponent<engine::RectTransform>()->screenRect().center());
    }
}

const PopupCase kCases[] = {
    {"TitleSettings", {"--check-popup", "SettingPopup"}, "SettingPopup"},
    {"TitleQuitQuestion", {"--check-popup", "ExitPopup"}, "ExitPopup"},
    {"LevelSelectAchievements",
     {"--check-scene", "LevelScene", "0", "0", "--check-popup", "AchievementPopup"},
     "AchievementPopup"},
    {"LevelSelectStore", {"--check-scene", "LevelScene", "0", "0", "--check-popup", "StorePopup"}, "StorePopup"},
    {"LevelSelectHearts", {"--check-scene", "LevelScene", "0", "0", "--check-popup", "HeartPopup"}, "HeartPopup"},
    {"PlayPause", {"--check-scene", "PlayScene", "1", "5", "--check-tap", "pauseButton"}, "PausePopup"},
    {"PlayStore", {"--check-scene", "PlayScene", "1", "5", "--check-popup", "StorePopup"}, "StorePopup"},
    {"PlayContinueOffer", {"--check-end", "1", "5", "LOSE"}, "ContinueAsetPopup"},
    {"PackMapDailyReward", {"--check-scene", "PackageScene"}, "DailyRewardPopup"},
    {"DailyHelp", {"--check-scene", "DailyScene"}, "DailyGameHelpPopup"},
    {"CollectionHelp", {"--check-scene", "CollectionScene"}, "CollectionHelpPopup"},
};

INSTANTIATE_TEST_SUITE_P(EachSceneAndPopup, PopupOnTopTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

} // namespace
