#pragma once
// The level select built on the shipped data with its records in memory, the gift table, hearts and coins in the
// wallet, a connected device, and stand-ins for the scenes and popups it opens: each records what it was entered
// with.
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "economy/VoCoinManager.h"
#include "economy/VoGiftManager.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/PlatformControl.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "screens/LevelSceneLayout.h"
#include "screens/PackagePage.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoLevelItem.h"
#include "screens/VoLevelSceneHandler.h"
#include "screens/qk2dUIScrollPage.h"
#include "tests/play/PlayFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace leveltest {

// A scene or popup stand-in: counts its entries and keeps the last parameter.
class FakeMember : public engine::Behaviour {
public:
    // Scene and popup entries both lead to Enter, so one class can stand for either kind. The
    // leave and data exchange messages are answered by doing nothing.
    FakeMember() {
        AnswerMessage("DoDataExchange", &FakeMember::Nothing);
        AnswerMessage("OnEnterScene", &FakeMember::Enter);
        AnswerMessage("OnEnterPopup", &FakeMember::Enter);
        AnswerMessage("OnLeaveScene", &FakeMember::Nothing);
        AnswerMessage("OnLeavePopup", &FakeMember::Nothing);
    }
    FakeMember(const FakeMember&) = default;
    int entered = 0;
    engine::Variant param;

private:
    void Nothing() {}
    void Enter(const engine::Variant& value) {
        // Only the last parameter is kept, so the count is what tells a repeated entry from a
        // single one.
        ++entered;
        param = value;
    }
};

// Pack first, then level: PackLevel(2, 7) holds {2, 7}, and Ints turns it back into that pair for
// comparison.
inline engine::Variant PackLevel(int pack, int level) {
    return engine::VariantArray{engine::Variant(pack), engine::Variant(level)};
}

// {a, b, ...} of a parameter of boxed ints; empty for anything else.
inline std::vector<int> Ints(const engine::Variant& param) {
    std::vector<int> values;
    if (const engine::VariantArray* array = param.GetArray()) {
        for (const engine::Variant& value : *array) {
            // An element that does not yield an int becomes -999 instead of being skipped, so the
            // other values keep their positions.
            values.push_back(value.Get<int>(-999));
        }
    }
    return values;
}

class LevelSceneFixture : public playtest::PlayFixture {
protected:
    static constexpr int kLayer = 8;

    void SetUp() override {
        PlayFixture::SetUp();
        // Must come before the wallet and managers are made, as it resets the very state they set
        // up.
        ResetStatics();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoHeartManager>();
        managers->AddComponent<VoCoinManager>();
        managers->AddComponent<VoGiftManager>();
        VoHeartManager::Initialize();
        VoGiftManager::Initialize();
        SetOnline(true);
        for (const char* name : {"PlayScene", "PackageScene", "DailyScene", "CollectionScene", "CharacterScene"}) {
            scenes[name] = Fake(gameRoot, name);
        }
        for (const char* name : {"ReadyPopup", "HeartPopup", "StorePopup", "AchievementPopup", "MsgBoxPopup"}) {
            popups[name] = Fake(popupRoot, name);
        }
    }
    void TearDown() override {
        // The wallet instance goes before the static wallet state is reset, and both before the
        // base fixture is taken down.
        wallet.reset();
        ResetStatics();
        PlayFixture::TearDown();
    }
    static void ResetStatics() {
        AppConfig::Reset();
        VoKWSoundHelper::Reset();
        VoDirector::ResetStatics();
        VoGuidePopup::ResetStatics();
        VoHeartManager::ResetStatics();
        VoHeartManager::ResetInstance();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        VoGiftManager::ResetInstance();
        PlatformControl::ResetInstance();
        Kelpwise::Wallet::ResetForTests();
        EventManager::Reset();
    }
    static FakeMember* Fake(engine::GameObject* root, const char* name) {
        return BuildSceneMember(name, root->transform(), kLayer + 1).member->AddComponent<FakeMember>();
    }
    static void SetOnline(bool online) { PlatformControl::Instance()->CurrentPlatform()->SetIsNetConnect(online); }
    static void SetHearts(int count) {
        // The wallet is changed by a difference, not set: with 5 hearts held, SetHearts(2) gains
        // -3. The literal "heart" has to name the same item as kHeartItem for the sum to come out.
        Kelpwise::Wallet::Gain(VoHeartManager::kHeartItem, count - Kelpwise::Wallet::GetItemCount("heart"));
    }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount(VoHeartManager::kHeartItem); }

    // Returns a reference into the shared game data, so a change made through it is seen by the
    // scene as well. The index must be within the pack list.
    static Data::Package& Pack(int pack) { return *Data::Items(DataContainer::Data()->packages)[pack]; }
    static Data::Level& LevelOf(int pack, int level) { return *Data::Items(Pack(pack).levels)[level]; }

    // Builds the scene and enters it with `param`.
    void Enter(const engine::Variant& param) {
        // A second Enter reuses the scene already built, so whatever the handler kept from the
        // first entry is still there.
        if (handler == nullptr) {
            handler = BuildLevelScene(gameRoot->transform(), kLayer);
        }
        VoScene::ChangeTo(VoLevelSceneHandler::kSceneName, param);
        Frames(3);
    }
    qk2dUIScrollPage* Pager() const { return handler->uiScrollPageMain.Get(); }
    // The cell of a level on the page shown now (null when that page is not shown).
    engine::GameObject* Cell(int level) const {
        // A page holds 25 levels, so level 37 is cell 12 on page 1.
        engine::GameObject* page = Pager()->PageObject(level / 25);
        PackagePage* grid = page != nullptr ? page->GetComponent<PackagePage>() : nullptr;
        return grid != nullptr ? (*grid)[level % 25] : nullptr;
    }
    engine::GameObject* Object(const char* name) const { return VoScene::FindInChildren(handler->gameObject(), name); }
    void TapObject(const engine::GameObject* object) { Tap(DesignScreen(object->transform()->position())); }
    // The level's page must be showing, because Cell gives null otherwise and TapObject does not
    // check for it.
    void TapCell(int level) { TapObject(Cell(level)); }
    // Closes the top popup with an answer and lets its close run.
    static void Answer(const char* result) {
        VoScene::ClosePopup("", engine::Variant(std::string(result)));
        Frames(3);
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    engine::GameObject* managers = nullptr;
    VoLevelSceneHandler* handler = nullptr;
    // Keyed by the names used in SetUp. Looking up an unknown name with [] adds a null entry
    // instead of failing.
    std::map<std::string, FakeMember*> scenes;
    std::map<std::string, FakeMember*> popups;
};

} // namespace leveltest
