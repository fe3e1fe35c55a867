#pragma once
// A level's road through the whole game, headless and frame by frame: the game started on a level select, taps
// through the engine's input at the tapped object's screen position, a level played to its win by tapping its tiles,
// the result popups awaited, and the records read as they are stored.
#include <functional>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/LevelsCheck.h"
#include "app/TapPlayer.h"
#include "board_rules/RiZadezad.h"
#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "play/VoPlaySceneHandler.h"
#include "play/VoReadyPopupHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/VoLevelItem.h"
#include "tests/app/AppFixture.h"

class RoadFixture : public AppFixture {
protected:
    using GameState = RiZadezad::GameState;

    // The game opened on the level select of `pack`, its loading window gone, with the pack's first levels
    // opened in the saved records and the scene entered again at `level` so its cells show them.
    void StartAtLevelSelect(int pack, int level, int openedLevels = 7) {
        ASSERT_TRUE(GameScenes::Start(nullptr, LevelsCheck::Start(pack, std::nullopt)));
        ASSERT_TRUE(WaitUntil([] {
            engine::GameObject* scene = VoScene::CurrentScene();
            return scene != nullptr && scene->name() == "LevelScene" && !UIDLoading::isShowing();
        })) << "the level select did not open";
        for (int i = 0; i < openedLevels; ++i) {
            DataLevel(pack, i).record().isOpened = true;
            DataLevel(pack, i).SaveContext();
        }
        VoScene::ChangeTo("LevelScene", engine::VariantArray{pack, level});
        ASSERT_TRUE(WaitForScene("LevelScene"));
        Frames(10);
    }

    // The popup on top, its show ended.
    static bool WaitForPopup(const std::string& name) {
        return WaitUntil([&] {
            engine::GameObject* top = VoScene::CurrentPopup();
            return top != nullptr && top->name() == name && !VoScene::IsPopupShowing() && !VoScene::IsPopupClosing();
        });
    }
    // The scene shown with no popup over it.
    static bool WaitForScene(const std::string& name) {
        return WaitUntil([&] {
            engine::GameObject* scene = VoScene::CurrentScene();
            return scene != nullptr && scene->name() == name && !VoScene::IsPopupOpen() && !VoScene::IsPopupClosing();
        });
    }

    // A button of an open popup or a shown scene by its path under the member.
    static void Tap(engine::GameObject* member, const std::string& path) {
        ASSERT_NE(member, nullptr) << path;
        engine::Transform* found = member->transform()->Find(path);
        ASSERT_NE(found, nullptr) << member->name() << "/" << path;
        TapObject(found->gameObject());
    }
    static void TapPopup(const std::string& popup, const std::string& path) { Tap(VoScene::FindPopup(popup), path); }
    // The first active one of the paths.
    static void TapShown(const std::string& popup, std::initializer_list<const char*> paths) {
        engine::GameObject* member = VoScene::FindPopup(popup);
        ASSERT_NE(member, nullptr);
        for (const char* path : paths) {
            engine::Transform* found = member->transform()->Find(path);
            if (found != nullptr && found->gameObject()->activeInHierarchy()) {
                TapObject(found->gameObject());
                return;
            }
        }
        FAIL() << "none of the buttons of " << popup << " is shown";
    }

    // The active object of that name anywhere under the popup; null when none shows.
    static engine::GameObject* Shown(const std::string& popup, const std::string& name) {
        engine::GameObject* member = VoScene::FindPopup(popup);
        if (member == nullptr)
            return nullptr;
        std::function<engine::GameObject*(engine::Transform*)> find =
            [&](engine::Transform* at) -> engine::GameObject* {
            for (int i = 0; i < at->childCount(); ++i) {
                engine::Transform* child = at->GetChild(i);
                if (!child->gameObject()->activeSelf())
                    continue;
                if (child->gameObject()->name() == name)
                    return child->gameObject();
                if (engine::GameObject* below = find(child))
                    return below;
            }
            return nullptr;
        };
        return find(member->transform());
    }
    static void TapShownNamed(const std::string& popup, const std::string& name) {
        engine::GameObject* object = Shown(popup, name);
        ASSERT_NE(object, nullptr) << popup << " shows no " << name;
        TapObject(object);
    }

    static void TapLevelCell(int pack, int level) {
        VoLevelItem* cell = nullptr;
        for (VoLevelItem* item : engine::FindObjectsOfType<VoLevelItem>())
            if (item->gameObject()->activeInHierarchy() && item->packNum == pack && item->levelNum == level)
                cell = item;
        ASSERT_NE(cell, nullptr) << "level " << level << " has no cell on the page shown";
        TapObject(cell->gameObject());
    }

    static VoPlaySceneHandler* Play() {
        engine::GameObject* scene = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
        return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
    }
    static bool Running(int pack, int level) {
        VoPlaySceneHandler* play = Play();
        return play != nullptr && play->mahjong != nullptr && play->mahjong->CurrentLevel().PackNumber() == pack &&
               play->mahjong->CurrentLevel().LevelNumber() == level && play->mahjong->State() == GameState::PLAY;
    }

    // Takes free pairs by tapping their tile views until the level is won, waiting `pairPause` seconds of game
    // time after each pair it takes.
    static void PlayToWin(float pairPause = 0.0f) {
        VoPlaySceneHandler* play = Play();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->mahjong, nullptr);
        auto* player = engine::GameObject::Create("TapPlayer")->AddComponent<TapPlayer>();
        player->SetPairPause(pairPause);
        const engine::Coroutine playing = player->Play(*play);
        // Room for a pause after each of the largest board's 72 pairs, at the fixed step of 30 frames a second.
        const int frames = kMaxFrames + static_cast<int>(pairPause * 30.0f) * 72;
        ASSERT_TRUE(WaitUntil([&] { return !playing.IsRunning(); }, frames)) << "the level was not won in time";
        ASSERT_TRUE(player->Won()) << player->Problem();
        ASSERT_EQ(play->mahjong->State(), GameState::WIN);
        engine::Destroy(player->gameObject());
    }

    // From a tap on the level cell to the level running.
    void OpenAndPlay(int pack, int level) {
        TapLevelCell(pack, level);
        ASSERT_TRUE(WaitForPopup("ReadyPopup"));
        TapPopup("ReadyPopup", "panel/btnPlay");
        ASSERT_TRUE(WaitUntil([&] { return Running(pack, level) && !VoScene::IsPopupOpen(); }));
    }
    // A won level through its ribbon to the clear popup with its star sequence ended.
    // `stars` stands for a slower player's star count, set while the ribbon shows.
    void WinToClearPopup(std::optional<int> stars = std::nullopt) {
        PlayToWin();
        ASSERT_TRUE(WaitForPopup("ClearRibbonPopup"));
        if (stars)
            Play()->mahjong->CurrentLevel().SetStarCount(*stars);
        ASSERT_TRUE(WaitForPopup("ClearPopup"));
        Frames(150);
    }

    static Data::Level& DataLevel(int pack, int level) {
        return *Data::Items(Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(pack)]
                                ->levels)[static_cast<std::size_t>(level)];
    }
    static Data::Level& DailyLevel(int month, int day) {
        return *Data::Items(Data::Items(DataContainer::Data()->dailyPacks)[static_cast<std::size_t>(month)]
                                ->levels)[static_cast<std::size_t>(day)];
    }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount("heart"); }
    static std::string ReadyTitle() {
        engine::GameObject* popup = VoScene::FindPopup("ReadyPopup");
        auto* handler = popup != nullptr ? popup->GetComponent<VoReadyPopupHandler>() : nullptr;
        return handler != nullptr && handler->titleText ? handler->titleText->text() : std::string();
    }
    // The stored text of a key after the store is closed and opened again, as after a kill.
    std::string Durable(const std::string& key) {
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.Close();
        EXPECT_EQ(store.OpenInFolder(dataDir.string()), engine::PreferenceStore::OpenResult::Opened);
        return store.GetString(key);
    }
};
