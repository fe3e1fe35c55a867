#include "tests/play/PlayFixture.h"
#include "tests/screens/EconomyManagers.h"
#include "tests/screens/ScreenFakes.h"

#include "data/Wallet.h"
#include "data/schema/List.h"
#include "economy/VoCoinManager.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ScrollableArea.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "scene_framework/VoDirector.h"
#include "screens/PackageItem.h"
#include "screens/PackageSceneLayout.h"
#include "screens/VoPackageSceneHandler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace screentest;
using Strings = std::vector<std::string>;

// The tiles of the real pack map, tapped through the engine's input.
class PackageItemTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        ZendaCoroutine::ResetInstance();
        ASSERT_NE(DataContainer::Data(), nullptr);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info)
                info.emplace_back(text);
        });
        economy = std::make_unique<EconomyManagers>();
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        for (const char* popup : {"PackageLockPopup", "UnLockTitlePopup", "StorePopup", "DailySpinPopup"})
            AddFake<FakePopup>(popup, popupRoot, 10, trace);
        handler = BuildPackageScene(gameRoot->transform(), 8);
        // Today's reward taken and the wheel seen: an entry opens nothing.
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        const engine::DateTime today = engine::DateTime::Today();
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardYearKey, today.Year());
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardMonthKey, today.Month());
        prefs.SetInt(VoDailyRewardPopupHandler::kRewardDayKey, today.Day());
        handler->hasPupDailySpin = true;
    }
    void TearDown() override {
        ZendaCoroutine::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        VoDirector::levelMeshes.clear();
        economy.reset();
        PlayFixture::TearDown();
    }
    static Data::Package& Pack(int i) {
        return *Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(i)];
    }
    void Enter() {
        VoScene::ChangeTo("PackageScene");
        Frames(2);
    }
    PackageItem* Tile(int k) const { return handler->packs[static_cast<std::size_t>(k)].Get(); }
    engine::GameObject* Part(int k, const char* path) const {
        engine::Transform* found = Tile(k)->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // The looks shown, as "locked", "unlocked" or "selected".
    std::string Look(int k) const {
        std::string shown;
        for (const char* look : {"locked", "unlocked", "selected"})
            if (Part(k, (std::string("card/") + look).c_str())->activeSelf())
                shown += (shown.empty() ? "" : "+") + std::string(look);
        return shown;
    }
    void TapPart(int k, const char* path) {
        Tap(DesignScreen(Part(k, path)->transform()->position()));
        Frames(2);
    }
    bool Logged(const std::string& line) const { return std::find(info.begin(), info.end(), line) != info.end(); }

    std::unique_ptr<EconomyManagers> economy;
    VoPackageSceneHandler* handler = nullptr;
    Strings trace;
    Strings info;
};

// Locked shows the star count needed; the last played pack the selected look; any other open pack its picture.
TEST_F(PackageItemTest, EachTileShowsOneLookByItsRecord) {
    Pack(0).record().isCleared = true;
    DataContainer::Data()->gameData->record().lastPlayedPack = 1;
    Enter();
    EXPECT_EQ(Look(0), "unlocked");
    EXPECT_EQ(Look(1), "selected");
    EXPECT_EQ(Look(2), "locked");
    EXPECT_EQ(Tile(2)->needStarCount->text(), std::to_string(Pack(2).needStarCount));
    EXPECT_EQ(Tile(0)->packImage->spriteName(), "packImage_0");
    EXPECT_EQ(Tile(1)->packImage->spriteName(), "packImage_1") << "the selected look keeps its picture";
    EXPECT_EQ(Tile(1)->lastLevelNum, Pack(1).record().lastLevelIndex);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

// The padlock and the rest of the locked tile open their own popups; never for pack 0, once the pack before is
// cleared, or under a popup.
TEST_F(PackageItemTest, TheLockedLookOpensTheLockPopupsByItsTwoParts) {
    Pack(2).record().isLocked = true;
    Pack(3).record().isLocked = true;
    Enter();
    // Pack 2 (locked, pack 1 not cleared) and pack 3 are on screen at the row's start only from tile 3 on: bring
    // tile 2 to the middle.
    handler->areaMain->SetValue(2.0f / 9.0f);
    Frames(1);
    TapPart(2, "card/locked/lockImage");
    EXPECT_EQ(trace, Strings{"PackageLockPopup:member"});
    ASSERT_TRUE(VoScene::ClosePopup("", engine::Variant(true)));
    Frames(2);
    EXPECT_TRUE(Logged("OnCloseLockPopup OnCloseLockPopup OnCloseLockPopup"));

    trace.clear();
    TapPart(2, "card/nameplate");
    EXPECT_EQ(trace, Strings{"UnLockTitlePopup:member"});
    // Under that popup nothing on the map takes a tap.
    TapPart(2, "card/locked/lockImage");
    EXPECT_EQ(trace, Strings{"UnLockTitlePopup:member"});
    ASSERT_TRUE(VoScene::ClosePopup(""));
    Frames(2);

    trace.clear();
    Pack(1).record().isCleared = true;
    TapPart(2, "card/locked/lockImage");
    TapPart(2, "card/nameplate");
    Pack(0).record().isLocked = true;
    Tile(0)->UpdateItem();
    Tile(0)->OnClickLock(nullptr);
    Tile(0)->OnClickLockImage(nullptr);
    Frames(2);
    EXPECT_TRUE(trace.empty()) << trace.front();
}

// An open tile loads its pack's thumbnails, then opens the level select at the level last shown; a second tap
// while they load is ignored.
TEST_F(PackageItemTest, AnOpenTileOpensItsLevelSelectOnceAfterItsThumbnails) {
    Pack(0).record().isCleared = true;
    Pack(1).record().lastLevelIndex = 7;
    Enter();
    ASSERT_EQ(Look(1), "unlocked");
    Tap(DesignScreen(Part(1, "card/unlocked")->transform()->position()));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_TRUE(Tile(1)->IsLoadingThumbnails());
    Tile(1)->OnClickPackage(nullptr);
    Frames(4);
    EXPECT_EQ(trace, Strings{"LevelScene:{1,7}"});
    EXPECT_TRUE(VoDirector::levelMeshes.contains("lv_thumb_1_0"));
    EXPECT_FALSE(Tile(1)->IsLoadingThumbnails());
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

TEST_F(PackageItemTest, ABindingBeyondThePacksOnlyLogs) {
    Enter();
    Tile(3)->Init(10);
    EXPECT_TRUE(Logged("Init 初始化扩展关卡"));
    EXPECT_EQ(Tile(3)->packNum, 3);
    EXPECT_EQ(Tile(3)->pack, &Pack(3));
    Tile(3)->OnClickUnlockPackage(nullptr);
    EXPECT_EQ(std::count(info.begin(), info.end(), " 尝试解锁物品： package_" + Pack(3).id), 3);
}

} // namespace
