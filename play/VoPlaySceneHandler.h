#pragma once
// The handler of the scene "PlayScene": it runs one level at a time. It creates the rules of the level with the
// scene's board view as their listener, pauses and resumes the level (pause button, application pause), and when
// the board reports the end of the level it leads the player through the result popups (ribbons, clear, continue
// offer, fail) to the next level, a replay, or back to the level select or the daily calendar. Restarts and
// replays after a failure spend hearts; every exit asks for an interstitial. A booster button's press uses a held
// booster at once, or pauses the level and sells one in "PurchaseItemPopup" at a price that rises with each one
// bought in the level; a press the board would refuse costs nothing.
//
// Scene parameter: an object array {int pack, int level} for a pack level or {int month, int day, bool true} for
// a daily level. Anything else, or indexes outside the game data, starts nothing and logs an error.
//
// Left out: the two unused test routines (the repeated restart and the play-every-level run) and the screenshot
// routine; the unused helpers without a caller (cheat and editor buttons, level quality log, package checks).
#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/AppConfigBoardLog.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_rules/data_source/EngineBoardRandom.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "platform/IAdPlayScene.h"
#include "scene_framework/IGameScene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class PlayItem;
class PlaySceneBackgroundChanger;
class VoPlayOverlayHandler;
class VoUIController;

class VoPlaySceneHandler : public engine::Behaviour, public IGameScene, public IAdPlayScene {
public:
    using GameState = RiZadezad::GameState;

    static constexpr const char* kSceneName = "PlayScene";
    // The value of the daily scene's PrevScene for a return from a level (PACKAGE 0, LEVEL 1, PLAY 2); the enum
    // itself lives with the daily scene, above this folder.
    static constexpr int kDailyPrevScenePlay = 2;
    // The dress-up button's red dot shows after a win on these level indexes.
    static constexpr int kRedDotLevelA = 5;
    static constexpr int kRedDotLevelB = 9;
    // A win on these level indexes asks for feedback between the ribbon and the clear popup.
    static constexpr int kFeedbackLevelA = 6;
    static constexpr int kFeedbackLevelB = 11;
    // The lessons whose continue offer is free: stuck on pack 0 level 3, out of time on pack 0 level 12.
    static constexpr int kShuffleLessonLevel = 3;
    static constexpr int kTimerLessonLevel = 12;
    // The analytics numbers of the booster uses ("playing_item_usenums_" + number).
    static constexpr int kHintAnalytics = 1;
    static constexpr int kBombAnalytics = 2;
    static constexpr int kShuffleAnalytics = 3;
    static constexpr int kTimerAnalytics = 4;

    VoPlaySceneHandler();
    // A copy keeps the scene references, not a running level.
    VoPlaySceneHandler(const VoPlaySceneHandler& other);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<VoUIController> controller;
    engine::Ref<PlaySceneBackgroundChanger> background;

    std::unique_ptr<RiZadezad> mahjong; // the running level's rules; null when none runs
    bool isEditorMode = false;
    bool isOnProcessItem = false;
    bool isDaily = false;
    std::string authorInfo; // the running level's stage id
    int levelNumber = 0;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;

    void StartGame(int packNum, int levelNum);
    void RestartGame();
    void Reset();
    void PauseGame();
    void ResumeGame();
    void OnClickPause();
    void OnEscape();
    void OnGameStart() {}
    void OnGameOver(GameState state);
    void Reward() override;

    // ---- boosters ----
    // A press of a booster button: ignored without a level, after WIN, STUCK or LOSE, while a popup shows, while a
    // lesson runs, on a locked button and, but for the timer, while a bomb or a shuffle runs; else processed.
    void OnClickHint(PlayItem* item);
    void OnClickShuffle(PlayItem* item);
    void OnClickBomb(PlayItem* item);
    void OnClickTime(PlayItem* item);
    // Uses a held booster at once, or pauses the level and offers it in "PurchaseItemPopup". `canUse` tells whether
    // the board would take it now: asked before anything is taken from the wallet, shown or paid, so a refused
    // press costs nothing. `action` (bought) uses it and clears isOnProcessItem.
    void ProcessClickItem(PlayItem* item, std::function<void(bool)> action, std::function<bool()> canUse);
    // Coins for the next booster of that id bought in this level: hint 15; shuffle and timer 50 + 10 a booster
    // already bought, at most 90; bomb 60 up to 100; 0 for any other id.
    int GetItemPrice(const std::string& id) const;
    // The shuffle booster: the board's shuffle, then the press is done.
    void Shuffle(bool bought);

    void OnClosePausePopup(const engine::Variant& result);
    void OnCloseContinuePopup(const engine::Variant& result);
    void OnCloseClearPopup(const engine::Variant& result);
    void OnCloseFailPopup(const engine::Variant& result);

    // The board's mission row, which the continue offer copies over itself.
    engine::GameObject* UIMission() const;
    const std::string& AuthorInfo() const { return authorInfo; }

    // "000_NORMAL/{pack:D3}_{display}/{level+1}@{author}" (or "001_DAILY/{month:D3}_daily/..."), "unknown" for a
    // missing author, with every blank removed.
    static std::string StageId(bool daily, int packNum, const std::string& display, int levelNum,
                               const std::string& author);

protected:
    void OnApplicationPause(bool paused) override;

private:
    void SendStageStartEvent();
    void ShowPausePopup();
    void ShowClearPopup();
    void ShowFailPopup();
    void ShowContinueOffer(GameState state);
    void ExitToLevelScene(int packNum, int levelNum);
    void ExitToDailyScene(bool afterClear);
    void Unsubscribe();
    VoPlayOverlayHandler* Overlay() const;
    // The overlay's button tap, by the button's id.
    void OnClickItem(std::string id);
    bool IsItemPressRefused(const PlayItem* item, bool refusedWhileItemInUse) const;
    // A hint, bomb or timer press: the board operation, the board's own check (none for the timer, which needs a
    // clock instead), and the analytics number of the use.
    void PressBoardBooster(PlayItem* item, void (VoUIController::*use)(bool), bool (VoUIController::*canUse)() const,
                           int analytics);
    void OnClosePurchaseItemPopup(const engine::Variant& result, const std::string& id, int price,
                                  const std::function<void(bool)>& action, const std::function<bool()>& canUse);

    DataLevelRecordSource records;
    EngineBoardRandom random;
    AppConfigBoardLog log;
};
