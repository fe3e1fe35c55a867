// The pack themes and the two backdrops they tint, and the shipped themes against the shipped data.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "board_view/BackdropLayout.h"
#include "board_view/PlaySceneBackgroundChanger.h"
#include "board_view/RiZadezadTheme.h"
#include "board_view/ThemeManager.h"
#include "board_view/VoBackgroundChanger.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Color32.h"
#include "engine/storage/Resources.h"
#include "tests/board_view/HudFixture.h"

namespace {

// Theme i: every pack-screen colour (10 i, 20, 30, alpha 0.3) and play-screen colour (10 i, 40, 50, alpha 0.3).
ThemeSettings Settings(int count) {
    ThemeSettings settings;
    for (int i = 0; i < count; ++i) {
        char package[16], play[16];
        // Two hex digits for each channel: theme 3 gives #1E141E4D, which is 30, 20, 30 and alpha
        // 77 of 255. The red value fits two digits up to theme 25, and the text takes 10 bytes
        // with its end mark.
        std::snprintf(package, sizeof package, "#%02X141E4D", 10 * i);
        std::snprintf(play, sizeof play, "#%02X28324D", 10 * i);
        // Nine pack-screen and seven play-screen colours are the full lists, so these themes raise
        // no error of their own.
        settings.themes.push_back({"T" + std::to_string(i), "#FFFFFF", std::vector<std::string>(9, package),
                                   std::vector<std::string>(7, play), "deco_leaf", "#FFFFFF", "reward_cap"});
    }
    return settings;
}

// Adds a theme manager to the hud world. The manager starts without themes: each test builds the
// ones it needs before a backdrop asks for them.
class ThemeTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ThemeManager::ResetInstance();
        manager = engine::GameObject::Create("Managers")->AddComponent<ThemeManager>();
    }
    // The manager instance and the data are static and outlive a test, so both are dropped here.
    // The data is loaded only in the derived fixture, which relies on this cleanup. The base
    // teardown comes last, after everything built on its world is let go.
    void TearDown() override {
        ThemeManager::ResetInstance();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        HudTest::TearDown();
    }
    // Colours are compared as 8-bit channels, so an exact match is possible despite the float
    // colour underneath.
    static engine::Color32 Tint(const engine::Ref<engine::Sprite>& sprite) { return engine::Color32(sprite->color()); }

    ThemeManager* manager = nullptr;
};

TEST_F(ThemeTest, PlayBackdropShowsFogExceptOnPackTenAndTheNewDecorationOnly) {
    manager->BuildThemes(Settings(12));
    ASSERT_EQ(manager->themes.size(), 12u);
    PlaySceneBackgroundChanger* backdrop = BuildPlaySceneBackground(root->transform());
    ASSERT_EQ(backdrop->fogObject.size(), 2u);
    // Pack 10 comes up twice, each time followed by another pack, so the fog must come back after
    // it was hidden as well as go.
    for (const int pack : {0, 9, 10, 11, 10, 3}) {
        backdrop->SetBackground(pack);
        for (const auto& fog : backdrop->fogObject)
            EXPECT_EQ(fog->activeSelf(), pack != 10) << pack;
    }
    // Packs 0, 9, 10, 11 and 3 have shown their decorations; no other was ever switched on, none switched off.
    for (int pack = 0; pack < 12; ++pack) {
        // Switching packs turns on the new decoration and leaves the earlier ones alone, so the
        // visited packs 0, 3, 9, 10 and 11 are all active at the end.
        const bool shown = pack == 0 || pack == 3 || pack >= 9;
        EXPECT_EQ(manager->GetTheme(pack)->PlaySceneObject()->activeSelf(), shown) << pack;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Both backdrops read the same theme, whose alpha is 0.3 everywhere. Only the play backdrop may
// use that alpha; the pack backdrop takes the theme's red, green and blue and puts its own opacity
// for each group on top.
TEST_F(ThemeTest, PackBackdropUsesItsOwnOpacitiesAndPlayBackdropTheThemes) {
    manager->BuildThemes(Settings(4));
    VoBackgroundChanger* pack = BuildPackageBackground(root->transform());
    PlaySceneBackgroundChanger* play = BuildPlaySceneBackground(root->transform());
    pack->SetBackground(3);
    play->SetBackground(3);
    const float opacity[9] = {1.0f, 0.6f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int group = 0; group < 9; ++group) {
        // An empty group would make the loop below check nothing, so it is ruled out first.
        ASSERT_FALSE(pack->Group(group).empty()) << group;
        // The expected colour goes through the same float to 8-bit conversion as the actual one,
        // so rounding cannot make them differ.
        for (const auto& sprite : pack->Group(group))
            EXPECT_EQ(Tint(sprite),
                      engine::Color32(engine::Color{30 / 255.0f, 20 / 255.0f, 30 / 255.0f, opacity[group]}))
                << group;
    }
    for (int group = 0; group < 7; ++group) {
        ASSERT_FALSE(play->Group(group).empty()) << group;
        for (const auto& sprite : play->Group(group))
            EXPECT_EQ(Tint(sprite), (engine::Color32{30, 40, 50, 77})) << group;
    }
    // Groups run from 0 to 8 here and 0 to 6 on the play backdrop; the first number past the end
    // gives an empty group.
    EXPECT_TRUE(pack->Group(9).empty());
    EXPECT_TRUE(play->Group(7).empty());

    // An unknown pack changes nothing and says so.
    play->SetBackground(7);
    // Only four themes exist, so index 7 finds none and the tint of pack 3 must still be there.
    EXPECT_EQ(Tint(play->outerBG), (engine::Color32{30, 40, 50, 77}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no theme at pack index 7"), std::string::npos);
}

TEST_F(ThemeTest, ThemeColoursComeInTheirIndexOrder) {
    ThemeSettings settings;
    // Each colour carries its place in one channel: red 1 to 9 for the pack screen, green 1 to 7
    // for the play screen. Two swapped entries would therefore show up as a wrong number.
    settings.themes.push_back(
        {"Order",
         "#102030",
         {"#010000", "#020000", "#030000", "#040000", "#050000", "#060000", "#070000", "#080000", "#090000"},
         {"#000100", "#000200", "#000300", "#000400", "#000500", "#000600", "#000700"},
         "deco_leaf",
         "#FFFFFF",
         "reward_cap"});
    // A bad colour and a short list are drawn white, with an error each.
    settings.themes.push_back({"Bad",
                               "red",
                               {"#010000"},
                               {"#000100", "#000200", "#000300", "#000400", "#000500", "#000600", "#00070G"},
                               "deco_leaf",
                               "#FFFFFF",
                               "reward_cap"});
    manager->BuildThemes(settings);
    const RiZadezadTheme* theme = manager->GetTheme(0);
    EXPECT_EQ(theme->gameObject()->name(), "Theme_Order");
    EXPECT_EQ(engine::Color32(theme->TitleTextColor()), (engine::Color32{16, 32, 48, 255}));
    const auto package = theme->PackageSceneColors();
    const auto play = theme->PlaySceneColors();
    ASSERT_EQ(package.size(), 9u);
    ASSERT_EQ(play.size(), 7u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(engine::Color32(package[i]).r, i + 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(engine::Color32(play[i]).g, i + 1);
    // Decorations are built switched off; a backdrop turns one on when its pack is set.
    EXPECT_FALSE(theme->PlaySceneObject()->activeSelf());

    const RiZadezadTheme* bad = manager->GetTheme(1);
    EXPECT_EQ(engine::Color32(bad->TitleTextColor()), (engine::Color32{255, 255, 255, 255}));
    // Only one pack-screen colour was given, so index 8 has to be filled in; the list still has
    // its full length.
    EXPECT_EQ(engine::Color32(bad->PackageSceneColors()[8]), (engine::Color32{255, 255, 255, 255}));
    // The last colour ends in G, which is not a hex digit.
    EXPECT_EQ(engine::Color32(bad->PlaySceneColors()[6]), (engine::Color32{255, 255, 255, 255}));
    // The title, the short pack-screen list and the last play-screen colour.
    ASSERT_EQ(problems.size(), 3u);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    // The short list counts as one error, not one for each missing colour.
    for (const std::string& problem : problems)
        EXPECT_EQ(problem.rfind("ThemeManager: theme 1 (Bad)", 0), 0u) << problem;
}

// Runs the same fixture on the shipped data instead of made-up settings. The postfix is set before
// a test first asks for the data.
class ShippedThemes : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        DataContainer::SetPostfix("MASTER");
    }
};

TEST_F(ShippedThemes, CollectionRewardIsTheOutfitAfterTheFirstUnderscore) {
    RiZadezadTheme* theme = engine::GameObject::Create("Theme")->AddComponent<RiZadezadTheme>();
    struct Case {
        const char* reward;
        const char* outfit; // null: no item
    };
    // The name is the part between the first underscore and the next one, so "_large" is cut off
    // and an empty part before the underscore is accepted. No underscore, nothing after it, or an
    // outfit not in the catalogue gives null.
    for (const Case c : {Case{"reward_witchhat", "witchhat"}, Case{"reward_witchhat_large", "witchhat"},
                         Case{"_cap", "cap"}, Case{"witchhat", nullptr}, Case{"reward_", nullptr},
                         Case{"reward_nosuchoutfit", nullptr}, Case{"", nullptr}}) {
        theme->reward = c.reward;
        const Data::CharacterItem* item = theme->CollectionReward();
        if (c.outfit == nullptr) {
            EXPECT_EQ(item, nullptr) << c.reward;
        } else {
            ASSERT_NE(item, nullptr) << c.reward;
            EXPECT_EQ(item->name, c.outfit);
        }
    }
}

// Checks the match from both sides: each pack gives a collection outfit, no two packs give the
// same one, and no collection outfit is left without a pack.
TEST_F(ShippedThemes, EveryPackHasAThemeWhoseRewardIsACollectionOutfit) {
    const Data::Root* data = DataContainer::Data();
    ASSERT_NE(data, nullptr) << "no data file in " << BT_ASSETS_DIR;
    manager->BuildThemes();
    const std::size_t packs = Data::Items(data->packages).size();
    ASSERT_EQ(packs, 10u);
    ASSERT_EQ(manager->themes.size(), packs);
    std::set<std::string> rewards;
    for (std::size_t pack = 0; pack < packs; ++pack) {
        const RiZadezadTheme* theme = manager->GetTheme(static_cast<int>(pack));
        ASSERT_NE(theme, nullptr) << pack;
        const Data::CharacterItem* item = theme->CollectionReward();
        ASSERT_NE(item, nullptr) << "pack " << pack << ": " << theme->reward;
        EXPECT_TRUE(item->IsCollection()) << "pack " << pack << ": " << item->name;
        // Equal names fall together in a set, so a size equal to the number of packs later proves
        // that the rewards differ.
        rewards.insert(item->name);
        // The decoration draws a frame of the hud atlas.
        for (const auto* sprite : theme->PlaySceneObject()->GetComponentsInChildren<engine::Sprite>(true))
            EXPECT_FALSE(sprite->spriteName().empty()) << "pack " << pack;
    }
    EXPECT_EQ(rewards.size(), packs);
    // Every collection outfit of the catalogue is some pack's reward.
    for (const auto& item : Data::Items(data->characterItems)) {
        // Outfits outside the collection are passed over, since no pack has to give them.
        if (item->IsCollection()) {
            EXPECT_EQ(rewards.count(item->name), 1u) << item->name;
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
