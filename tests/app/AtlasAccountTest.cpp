// The art in memory follows the screens. The game is started as for a player and taken through its screens in
// turn; on each, once it has stood for longer than art is kept undrawn, the engine's account holds exactly the
// atlases the screen draws, its own among them, and the atlases only the screens left behind draw are let go.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureResidency.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/DateTime.h"
#include "game_helpers/CommonFunc.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoPackageSceneHandler.h"
#include "tests/app/AppFixture.h"

namespace {

using engine::TextureResidency;
using engine::Variant;
using engine::VariantArray;

using Names = std::set<std::string>;

// The atlases the last frame drew.
Names Drawn() {
    Names names;
    for (const engine::CameraDraw& camera : engine::Graphics::lastDrawList().cameras)
        for (const engine::DrawItem& item : camera.items)
            if (item.texture != nullptr && item.texture->reloadable())
                names.insert(item.texture->name());
    return names;
}

Names Resident() {
    const std::vector<std::string> names = TextureResidency::ResidentNames();
    return {names.begin(), names.end()};
}

std::string Listed(const Names& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

class AtlasAccountTest : public AppFixture {
protected:
    static bool Shown(const std::string& name) {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == name && !VoScene::IsPopupOpen() && !VoScene::IsPopupShowing() &&
               !VoScene::IsPopupClosing() && !UIDLoading::isShowing();
    }
};

TEST_F(AtlasAccountTest, EachScreenHoldsTheAtlasesItDrawsAndLetsGoOfTheOthers) {
    ASSERT_TRUE(GameScenes::Start());
    ASSERT_TRUE(WaitUntil([] { return Shown("MainScene"); })) << "the title did not open";
    // No popup of the first day over the pack map, the calendar or the collection.
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    const engine::DateTime today = CommonFunc::Today();
    store.SetInt(VoDailyRewardPopupHandler::kRewardYearKey, today.Year());
    store.SetInt(VoDailyRewardPopupHandler::kRewardMonthKey, today.Month());
    store.SetInt(VoDailyRewardPopupHandler::kRewardDayKey, today.Day());
    DataContainer::Data()->gameData->record().isFirstDailyScene = false;
    DataContainer::Data()->gameData->record().isFirstCollectionScene = false;
    VoScene::FindScene("PackageScene")->GetComponent<VoPackageSceneHandler>()->hasPupDailySpin = true;

    struct Visit {
        const char* scene;
        Variant param;
        Names own; // atlases that only this screen, of those visited, draws
    };
    const std::vector<Visit> visits{
        {"MainScene", Variant(), {"atlases/title"}},
        {"PackageScene", Variant(), {"atlases/packmap"}},
        {"LevelScene", VariantArray{0, 0}, {"atlases/levels"}},
        {VoPlaySceneHandler::kSceneName, VariantArray{9, 39}, {"atlases/tiles", "atlases/board"}},
        {"DailyScene", VariantArray{Variant(VoDailySceneHandler::PrevScene::LEVEL), Variant(0), Variant(0)},
         {"atlases/daily"}},
        {"CollectionScene", VariantArray{0, 0}, {"atlases/collect"}},
        {"CharacterScene", VariantArray{0, 0}, {"atlases/dressup"}},
        {"MainScene", Variant(), {"atlases/title"}},
    };
    Names left; // the own atlases of the screen before
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const Visit& visit = visits[i];
        SCOPED_TRACE(std::to_string(i) + ": " + visit.scene);
        if (i > 0)
            VoScene::ChangeTo(visit.scene, visit.param);
        ASSERT_TRUE(WaitUntil([&] { return Shown(visit.scene); })) << "the screen did not open";
        Frames(TextureResidency::kIdleFrames + 5);
        const Names resident = Resident();
        EXPECT_EQ(Listed(resident), Listed(Drawn())) << "held is not what is drawn";
        for (const std::string& name : visit.own)
            EXPECT_TRUE(resident.count(name)) << name << " is not held";
        for (const std::string& name : left) {
            if (!visit.own.count(name)) {
                EXPECT_FALSE(resident.count(name)) << name << " was not let go";
            }
        }
        left = visit.own;
    }
    // The account counts every atlas read so far, held or not.
    Names counted;
    for (const TextureResidency::Entry& entry : TextureResidency::Account()) {
        counted.insert(entry.name);
        EXPECT_GT(entry.bytes, 0u) << entry.name;
    }
    for (const Visit& visit : visits)
        for (const std::string& name : visit.own)
            EXPECT_TRUE(counted.count(name)) << name;
}

} // namespace
