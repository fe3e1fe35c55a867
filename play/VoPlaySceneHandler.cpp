/*
 * Runs a level on the play screen from entry to exit. OnEnterScene checks its parameter, then
 * StartGame builds the rules object mahjong on the board view and subscribes to the board and the
 * booster buttons. A booster tap passes IsItemPressRefused and ProcessClickItem, which takes from
 * the wallet or opens the purchase popup. The end of a level arrives in OnGameOver and leads
 * through popups whose answers continue, restart or leave it. mahjong is null while no level is
 * loaded, and isOnProcessItem admits one booster press at a time.
 */
#include "play/VoPlaySceneHandler.h"

#include "board_view/PlaySceneBackgroundChanger.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/AdControll.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "play/ExchangeType.h"
#include "play/PlayItem.h"
#include "play/VoPlayOverlayHandler.h"
#include "play/VoPurchaseItemPopupHandler.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::Variant;
using engine::VariantArray;
using GameState = RiZadezad::GameState;

constexpr const char* kPausePopup = "PausePopup";
constexpr const char* kClearRibbonPopup = "ClearRibbonPopup";
constexpr const char* kFeedbackPopup = "FeedbackPopup";
constexpr const char* kClearPopup = "ClearPopup";
constexpr const char* kReadyPopup = "ReadyPopup";
constexpr const char* kLoseRibbonPopup = "LoseRibbonPopup";
constexpr const char* kContinueAsetPopup = "ContinueAsetPopup";
constexpr const char* kContinuePopup = "ContinuePopup";
constexpr const char* kFailPopup = "FailPopup";
constexpr const char* kHeartPopup = "HeartPopup";
constexpr const char* kLevelScene = "LevelScene";
constexpr const char* kDailyScene = "DailyScene";

// The pack (or, for a daily level, the month's pack) of the loaded game data, or null.
const Data::Package* PackOf(int packNum) {
    const Data::Root* root = DataContainer::Data();
    // The test for a negative number must come before the cast, which would turn -1 into a huge
    // index.
    if (root == nullptr || packNum < 0 || static_cast<std::size_t>(packNum) >= Data::Items(root->packages).size()) {
        return nullptr;
    }
    return (*root->packages)[static_cast<std::size_t>(packNum)].get();
}

// How many levels the pack or the daily month has; -1 when there is no such pack or month.
int LevelCount(bool daily, int packNum) {
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr || packNum < 0) {
        return -1;
    }
    // For a daily level packNum is an index into the months of dailyPacks, not into the packs, so
    // the flag and the number must always be passed together.
    if (daily) {
        const auto& months = Data::Items(root->dailyPacks);
        return static_cast<std::size_t>(packNum) < months.size()
                   ? static_cast<int>(Data::Items(months[static_cast<std::size_t>(packNum)]->levels).size())
                   : -1;
    }
    const Data::Package* pack = PackOf(packNum);
    return pack != nullptr ? static_cast<int>(Data::Items(pack->levels).size()) : -1;
}

bool LevelExists(bool daily, int packNum, int levelNum) {
    // A missing pack or month counts -1 levels, so no number passes. With 20 levels, 0 to 19 pass
    // and 20 does not.
    return levelNum >= 0 && levelNum < LevelCount(daily, packNum);
}

// These two ends are continued with a shuffle; TIMEOVER is continued with extra time instead.
bool IsStuckOrLose(GameState state) {
    return state == GameState::STUCK || state == GameState::LOSE;
}

} // namespace

VoPlaySceneHandler::VoPlaySceneHandler() {
    AnswerMessage("DoDataExchange", &VoPlaySceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoPlaySceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoPlaySceneHandler::OnLeaveScene);
    AnswerMessage("OnEscape", &VoPlaySceneHandler::OnEscape);
    AnswerMessage("OnClickPause", &VoPlaySceneHandler::OnClickPause);
}

// A copy takes over the scene references only. The running level, the event subscriptions and the
// booster lock stay with the source.
VoPlaySceneHandler::VoPlaySceneHandler(const VoPlaySceneHandler& other)
    : engine::Behaviour(other), IGameScene(other), IAdPlayScene(other), cam(other.cam), curtain(other.curtain),
      controller(other.controller), background(other.background) {}

// ---- entry and exit ----

void VoPlaySceneHandler::OnEnterScene(const Variant& param) {
    isEditorMode = false;
    const VariantArray* values = param.GetArray();
    // {3, 7} means level 7 of pack 3, and {0, 14, true} means daily level 14 of month 0. The types
    // are tested before any value is read, and a third value that is not a bool rejects the whole
    // parameter.
    if (values == nullptr || values->size() < 2 || !(*values)[0].Is<int>() || !(*values)[1].Is<int>() ||
        (values->size() > 2 && !(*values)[2].Is<bool>())) {
        engine::Log::Error("VoPlaySceneHandler.OnEnterScene : the parameter is not {int pack, int level[, bool "
                           "daily]}; no level starts");
        return;
    }
    const int packNum = (*values)[0].Get<int>();
    const int levelNum = (*values)[1].Get<int>();
    const bool daily = values->size() > 2 && (*values)[2].Get<bool>();
    if (!LevelExists(daily, packNum, levelNum)) {
        engine::Log::Error("VoPlaySceneHandler.OnEnterScene : there is no " + std::string(daily ? "daily " : "") +
                           "level " + std::to_string(levelNum) + " of " + (daily ? "month " : "pack ") +
                           std::to_string(packNum) + "; no level starts");
        return;
    }
    // Set before the call because StartGame reads isDaily to decide what packNum refers to. A
    // rejected parameter returns earlier and leaves the member as it was.
    isDaily = daily;
    StartGame(packNum, levelNum);
}

void VoPlaySceneHandler::OnLeaveScene() {
    // The overlay shows only once a level has started.
    if (engine::GameObject* shown = VoScene::FindOverlay(VoPlayOverlayHandler::kOverlayName);
        shown != nullptr && shown->activeSelf()) {
        VoScene::CloseOverlay(VoPlayOverlayHandler::kOverlayName);
    }
    // Without a level nothing was subscribed or built, so there is nothing to undo.
    if (mahjong != nullptr) {
        Reset();
    }
}

// ---- the level ----

void VoPlaySceneHandler::StartGame(int packNum, int levelNum) {
    VoUIController* board = controller.Get();
    if (board == nullptr) {
        engine::Log::Error("VoPlaySceneHandler.StartGame : the scene has no board view");
        return;
    }
    // Tested here too, as RestartGame and the ready popup also start levels. It comes before
    // Reset, so a refused start leaves the current level untouched.
    if (!LevelExists(isDaily, packNum, levelNum)) {
        engine::Log::Error("VoPlaySceneHandler.StartGame : there is no level " + std::to_string(levelNum) + " of " +
                           (isDaily ? "month " : "pack ") + std::to_string(packNum));
        return;
    }
    if (mahjong != nullptr) {
        Reset();
    }
    // The overlay comes first, so the board finds its booster buttons ready when the rules set it up.
    VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName, isDaily ? 0 : packNum);
    // For a daily level packNum is a month, which is no backdrop index, so backdrop 0 is used.
    if (PlaySceneBackgroundChanger* backdrop = background.Get()) {
        backdrop->SetBackground(isDaily ? 0 : packNum);
    }
    // The board's events are connected before the rules are built on it. Reset above has already
    // removed the connections of a previous level.
    board->onGameStart += engine::Delegate<>::Method(this, &VoPlaySceneHandler::OnGameStart, "OnGameStart");
    board->onGameOver += engine::Delegate<GameState>::Method(this, &VoPlaySceneHandler::OnGameOver, "OnGameOver");
    if (VoPlayOverlayHandler* overlay = Overlay()) {
        const auto onClick =
            engine::Delegate<std::string>::Method(this, &VoPlaySceneHandler::OnClickItem, "OnClickItem");
        // Removing the delegate before adding it keeps a tap from being handled twice if a
        // subscription is still there.
        overlay->onClickItem -= onClick;
        overlay->onClickItem += onClick;
    }
    // mahjong stays null until the constructor has returned, so a handler called from inside it
    // meets the null tests, as in OnGameOver.
    mahjong = std::make_unique<RiZadezad>(packNum, levelNum, board, isDaily, records, BoardServices{random, log});
    // A restart or a next level finds the music already playing and lets it run on without
    // starting over.
    if (!VoKWSoundHelper::IsPlaying("bgm_play")) {
        VoKWSoundHelper::PlayBGM("bgm_play");
    }
    SendStageStartEvent();
}

void VoPlaySceneHandler::RestartGame() {
    if (isEditorMode || mahjong == nullptr) {
        return;
    }
    const Level& level = mahjong->CurrentLevel();
    // Both numbers are passed by value, because the Reset inside StartGame destroys the rules they
    // were read from.
    StartGame(level.PackNumber(), level.LevelNumber());
}

void VoPlaySceneHandler::Reset() {
    if (VoUIController* board = controller.Get()) {
        // The rules were built on this board, so the board is cleared while they still exist; they
        // go last, after the events are disconnected.
        board->Reset();
    }
    Unsubscribe();
    mahjong.reset();
    // A press whose popup was still open would otherwise keep the boosters locked in the next
    // level.
    isOnProcessItem = false;
}

void VoPlaySceneHandler::Unsubscribe() {
    if (VoUIController* board = controller.Get()) {
        // The delegates are built anew from the same object, method and name as in StartGame. A
        // change to one side has to be made on the other, or the removal no longer matches.
        board->onGameStart -= engine::Delegate<>::Method(this, &VoPlaySceneHandler::OnGameStart, "OnGameStart");
        board->onGameOver -= engine::Delegate<GameState>::Method(this, &VoPlaySceneHandler::OnGameOver, "OnGameOver");
    }
    if (VoPlayOverlayHandler* overlay = Overlay()) {
        overlay->onClickItem -=
            engine::Delegate<std::string>::Method(this, &VoPlaySceneHandler::OnClickItem, "OnClickItem");
    }
}

// The overlay is looked up on each call instead of being kept, so callers must expect null when it
// is not there.
VoPlayOverlayHandler* VoPlaySceneHandler::Overlay() const {
    engine::GameObject* overlay = VoScene::FindOverlay(VoPlayOverlayHandler::kOverlayName);
    return overlay != nullptr ? overlay->GetComponent<VoPlayOverlayHandler>() : nullptr;
}

void VoPlaySceneHandler::PauseGame() {
    VoUIController* board = controller.Get();
    // Only a running level is paused. A finished one keeps its state, which later decides between
    // a shuffle and extra time.
    if (mahjong != nullptr && board != nullptr && mahjong->State() == GameState::PLAY) {
        board->Pause();
    }
}

void VoPlaySceneHandler::ResumeGame() {
    VoUIController* board = controller.Get();
    // Only PAUSE is resumed, so calling this without a matching pause does no harm. A finished
    // level is not revived here; OnCloseContinuePopup and Reward call the board's Resume directly
    // for that.
    if (mahjong != nullptr && board != nullptr && mahjong->State() == GameState::PAUSE) {
        board->Resume();
    }
}

void VoPlaySceneHandler::OnApplicationPause(bool paused) {
    if (paused) {
        PauseGame();
    } else if (!VoScene::IsPopupOpen()) {
        // An open popup resumes the level with its own answer.
        ResumeGame();
    }
}

void VoPlaySceneHandler::OnClickPause() {
    if (mahjong == nullptr) {
        return;
    }
    const GameState state = mahjong->State();
    // FAIL and TIMEOVER are not in this list: PauseGame then changes nothing, but the pause popup
    // still opens.
    if (state == GameState::WIN || state == GameState::STUCK || state == GameState::LOSE || VoScene::IsPopupShowing()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    PauseGame();
    ShowPausePopup();
}

void VoPlaySceneHandler::OnEscape() {
    PauseGame();
    // Escape can arrive again while the pause popup is open, and a second one must not be stacked
    // on it.
    if (!VoScene::IsPopupOpen(kPausePopup)) {
        ShowPausePopup();
    }
}

void VoPlaySceneHandler::ShowPausePopup() {
    // The callback runs whenever the popup closes, so it holds a Ref and does nothing if this
    // handler is gone by then.
    engine::Ref<VoPlaySceneHandler> self(this);
    VoScene::ShowPopup(kPausePopup, {}, [self](const Variant& result) {
        if (VoPlaySceneHandler* handler = self.Get()) {
            handler->OnClosePausePopup(result);
        }
    });
}

engine::GameObject* VoPlaySceneHandler::UIMission() const {
    VoUIController* board = controller.Get();
    return board != nullptr ? board->missionRoot.Get() : nullptr;
}

// ---- boosters ----

int VoPlaySceneHandler::GetItemPrice(const std::string& id) const {
    // Each earlier use adds 10 coins, up to four steps. A bomb costs 60 at first, 80 after two
    // uses, and 100 from the fourth use on; a shuffle or a timer goes from 50 to 90.
    const auto raised = [](int base, int bought) { return base + 10 * std::clamp(bought, 0, 4); };
    if (id == "hint") {
        return 15;
    }
    if (id == "shuffle") {
        return raised(50, mahjong != nullptr ? mahjong->ShuffleUsed() : 0);
    }
    if (id == "timer") {
        return raised(50, mahjong != nullptr ? mahjong->TimerUsed() : 0);
    }
    if (id == "bomb") {
        return raised(60, mahjong != nullptr ? mahjong->BombUsed() : 0);
    }
    // An unknown id costs 0.
    return 0;
}

void VoPlaySceneHandler::OnClickItem(std::string id) {
    VoPlayOverlayHandler* overlay = Overlay();
    // The button may be null here; IsItemPressRefused turns that into a refused press.
    PlayItem* item = overlay != nullptr ? overlay->GetItem(id) : nullptr;
    if (id == "hint") {
        OnClickHint(item);
    } else if (id == "shuffle") {
        OnClickShuffle(item);
    } else if (id == "bomb") {
        OnClickBomb(item);
    } else if (id == "timer") {
        OnClickTime(item);
    }
}

bool VoPlaySceneHandler::IsItemPressRefused(const PlayItem* item, bool refusedWhileItemInUse) const {
    VoUIController* board = controller.Get();
    // Everything that is dereferenced below is tested first. A true result means the press is
    // ignored without any feedback.
    if (item == nullptr || board == nullptr || mahjong == nullptr || !item->isItemUnlocked) {
        return true;
    }
    const GameState state = mahjong->State();
    if (state == GameState::WIN || state == GameState::STUCK || state == GameState::LOSE || VoScene::IsPopupShowing()) {
        return true;
    }
    // While a lesson is ongoing on a tutorial level, presses that arrive this way are refused.
    if (VoTutorialManager::IsTutorialLevel(mahjong->CurrentLevel().LevelNumber()) &&
        VoTutorialManager::State() == VoTutorialManager::TutorialState::ONGOING) {
        return true;
    }
    // The caller chooses whether a booster still at work blocks the press: hint, shuffle and bomb
    // pass true, the timer passes false.
    return refusedWhileItemInUse && board->IsOnItemUse();
}

void VoPlaySceneHandler::OnClickHint(PlayItem* item) {
    PressBoardBooster(item, &VoUIController::Hint, &VoUIController::CanHint, kHintAnalytics);
}

void VoPlaySceneHandler::OnClickShuffle(PlayItem* item) {
    if (IsItemPressRefused(item, true)) {
        return;
    }
    // This follows the same path as the other boosters, except that the action goes through
    // Shuffle, which also releases the press lock.
    ProcessClickItem(
        item,
        [this](bool bought) {
            Shuffle(bought);
            FirebaseControl::Instance()->EventGameProps(kShuffleAnalytics);
        },
        [this] { return controller.Get() != nullptr && controller->CanShuffle(); });
}

void VoPlaySceneHandler::OnClickBomb(PlayItem* item) {
    PressBoardBooster(item, &VoUIController::Bomb, &VoUIController::CanBomb, kBombAnalytics);
}

void VoPlaySceneHandler::OnClickTime(PlayItem* item) {
    // Extra time only counts on a level with a clock; it is taken while a bomb or a shuffle runs.
    PressBoardBooster(item, &VoUIController::AddExtraTime, nullptr, kTimerAnalytics);
}

void VoPlaySceneHandler::PressBoardBooster(PlayItem* item, void (VoUIController::*use)(bool),
                                           bool (VoUIController::*canUse)() const, int analytics) {
    // A null canUse marks the timer. It skips the test for a booster in use and is judged by the
    // level's mission instead of by the board.
    const bool timer = canUse == nullptr;
    if (IsItemPressRefused(item, !timer)) {
        return;
    }
    ProcessClickItem(
        item,
        [this, use, analytics](bool bought) {
            if (VoUIController* board = controller.Get()) {
                (board->*use)(bought);
            }
            // The lock taken in ProcessClickItem is released here even if the board is gone;
            // otherwise no booster would react any more.
            isOnProcessItem = false;
            FirebaseControl::Instance()->EventGameProps(analytics);
        },
        [this, canUse, timer] {
            if (timer) {
                // Without a TIME mission the press ends before anything is taken from the wallet
                // or offered for sale.
                return mahjong != nullptr && mahjong->HasMissionType(VoMission::MType::TIME);
            }
            VoUIController* board = controller.Get();
            return board != nullptr && (board->*canUse)();
        });
}

void VoPlaySceneHandler::Shuffle(bool bought) {
    if (VoUIController* board = controller.Get()) {
        board->Shuffle(bought);
    }
    // Outside the if, so the lock is released without a board too.
    isOnProcessItem = false;
}

void VoPlaySceneHandler::ProcessClickItem(PlayItem* item, std::function<void(bool)> action,
                                          std::function<bool()> canUse) {
    // isOnProcessItem is held from here until the action has run, the purchase is turned down or
    // the level is reset. Each way out below has to release it.
    if (isOnProcessItem || item == nullptr) {
        return;
    }
    isOnProcessItem = true;
    // Asked before any payment, so a booster the board cannot use now is neither spent nor
    // offered.
    if (canUse && !canUse()) {
        isOnProcessItem = false;
        return;
    }
    const std::string id = item->Id();
    // An owned booster is used at once, and the action gets false because it was not bought during
    // this press.
    if (Kelpwise::Wallet::GetItemCount(id) != 0) {
        VoKWSoundHelper::Play("item_" + id);
        item->PlaySelectParticle();
        // The booster and whatever its use records (quest counts) reach the disk in one commit.
        engine::SaveScope use;
        Kelpwise::Wallet::Use(id, 1);
        action(false);
        return;
    }
    // The price is fixed now and copied into the callback, so the player is charged the amount the
    // popup was given.
    const int price = GetItemPrice(id);
    PauseGame();
    engine::Ref<VoPlaySceneHandler> self(this);
    const bool shown = VoScene::ShowPopup(VoPurchaseItemPopupHandler::kPopupName, VariantArray{id, price},
                                          [self, id, price, action, canUse](const Variant& result) {
                                              if (VoPlaySceneHandler* handler = self.Get()) {
                                                  handler->OnClosePurchaseItemPopup(result, id, price, action, canUse);
                                              }
                                          });
    if (!shown) {
        engine::Log::Error("VoPlaySceneHandler.ProcessClickItem : \"PurchaseItemPopup\" did not open");
        // With no popup there will be no answer, so the pause and the lock are undone here.
        ResumeGame();
        isOnProcessItem = false;
    }
}

void VoPlaySceneHandler::OnClosePurchaseItemPopup(const Variant& result, const std::string& id, int price,
                                                  const std::function<void(bool)>& action,
                                                  const std::function<bool()>& canUse) {
    // Resumed before the answer is looked at, so a turned-down purchase also lets the level go on.
    ResumeGame();
    // A popup closed without an ExchangeType counts as None, and nothing is bought.
    const ExchangeType answer = result.Get<ExchangeType>(ExchangeType::None);
    // The level may have been left or restarted meanwhile; nothing is paid for a board that would refuse it.
    if (mahjong == nullptr || answer == ExchangeType::None || (canUse && !canUse())) {
        isOnProcessItem = false;
        return;
    }
    if (answer == ExchangeType::Coin) {
        // The popup checked the coins when it was tapped; they are checked again right before they are spent.
        if (!VoCoinManager::HasEnoughCoin(price)) {
            isOnProcessItem = false;
            return;
        }
        VoKWSoundHelper::Play("item_" + id);
        engine::SaveScope purchase;
        VoCoinManager::Use(price, "Play_" + id);
        action(true);
        return;
    }
    // For any answer other than None and Coin no payment is made here, yet the action still gets
    // true, as for a purchase.
    VoKWSoundHelper::Play("item_" + id);
    action(true);
}

// ---- stage id ----

std::string VoPlaySceneHandler::StageId(bool daily, int packNum, const std::string& display, int levelNum,
                                        const std::string& author) {
    char pack[16];
    std::snprintf(pack, sizeof pack, "%03d", packNum);
    // Level 4 of pack 2 with the display name "Sea View" and no author gives
    // "000_NORMAL/002_SeaView/5@unknown". The level is counted from 1 in the id, while the pack
    // keeps its index, padded to three digits.
    std::string id = std::string(daily ? "001_DAILY/" : "000_NORMAL/") + pack + "_" + (daily ? "daily" : display) +
                     "/" + std::to_string(levelNum + 1) + "@" + (author.empty() ? "unknown" : author);
    // Blanks are removed from the finished id, so those in the display name and the author go too.
    std::erase_if(id, [](char c) { return c == ' '; });
    return id;
}

void VoPlaySceneHandler::SendStageStartEvent() {
    // Needs a built level, so StartGame calls it last. Here the stage id is only stored in
    // authorInfo; a daily level has no pack to look up and passes an empty display name.
    const Level& level = mahjong->CurrentLevel();
    const Data::Package* pack = isDaily ? nullptr : PackOf(level.PackNumber());
    authorInfo = StageId(isDaily, level.PackNumber(), pack != nullptr ? pack->display : std::string(),
                         level.LevelNumber(), level.author);
}

// ---- the end of the level ----

void VoPlaySceneHandler::OnGameOver(GameState state) {
    if (mahjong == nullptr) {
        return;
    }
    engine::Ref<VoPlaySceneHandler> self(this);
    switch (state) {
    // A FAIL goes straight to the fail popup, with no offer to continue.
    case GameState::FAIL:
        ShowFailPopup();
        break;
    case GameState::WIN: {
        const int levelNum = mahjong->CurrentLevel().LevelNumber();
        // The mark is set as soon as the level is won, before any popup, so it does not depend on
        // how the player answers them.
        if (levelNum == kRedDotLevelA || levelNum == kRedDotLevelB) {
            if (VoDirector* director = VoDirector::instance()) {
                director->SetClickCharacterRed();
            } else {
                engine::Log::Error("VoPlaySceneHandler.OnGameOver : no director to set the dress-up red dot");
            }
        }
        // Decided now and copied into the callback, which runs only after the ribbon has closed.
        // On the two feedback levels the order is ribbon, feedback, clear popup; on the others the
        // feedback step is left out.
        const bool feedback = levelNum == kFeedbackLevelA || levelNum == kFeedbackLevelB;
        VoScene::ShowPopup(kClearRibbonPopup, {}, [self, feedback](const Variant&) {
            if (self.Get() == nullptr) {
                return;
            }
            if (!feedback) {
                self->ShowClearPopup();
                return;
            }
            VoScene::ShowPopup(kFeedbackPopup, {}, [self](const Variant&) {
                if (VoPlaySceneHandler* handler = self.Get()) {
                    handler->ShowClearPopup();
                }
            });
        });
        break;
    }
    // The three share one offer; the state passed along tells it whether time or moves ran out.
    case GameState::STUCK:
    case GameState::TIMEOVER:
    case GameState::LOSE:
        ShowContinueOffer(state);
        break;
    default:
        break;
    }
}

void VoPlaySceneHandler::ShowClearPopup() {
    // The popups before this one take time, and the level may have been dropped in between.
    if (mahjong == nullptr) {
        return;
    }
    Level& level = mahjong->CurrentLevel();
    // The popup gets the counts by position, in the order hint, bomb, shuffle, timer.
    const VariantArray bought{mahjong->HintUsed(), mahjong->BombUsed(), mahjong->ShuffleUsed(), mahjong->TimerUsed()};
    engine::Ref<VoPlaySceneHandler> self(this);
    VoScene::ShowPopup(kClearPopup, VariantArray{mahjong->Score(), Variant::Record(&level), bought, isDaily},
                       [self](const Variant& result) {
                           if (VoPlaySceneHandler* handler = self.Get()) {
                               handler->OnCloseClearPopup(result);
                           }
                       });
}

void VoPlaySceneHandler::ShowFailPopup() {
    if (mahjong == nullptr) {
        return;
    }
    engine::Ref<VoPlaySceneHandler> self(this);
    VoScene::ShowPopup(kFailPopup, VariantArray{Variant::Record(&mahjong->CurrentLevel()), isDaily},
                       [self](const Variant& result) {
                           if (VoPlaySceneHandler* handler = self.Get()) {
                               handler->OnCloseFailPopup(result);
                           }
                       });
}

void VoPlaySceneHandler::ShowContinueOffer(GameState state) {
    VoUIController::isTimePaused = true;
    // mahjong is not tested here, because the only caller, OnGameOver, has already done so.
    const Level& level = mahjong->CurrentLevel();
    const int packNum = level.PackNumber();
    const int levelNum = level.LevelNumber();
    // Continues are counted in the records of pack levels only; a daily level's packNum would pick
    // an unrelated pack.
    if (!isDaily) {
        if (const Data::Package* pack = PackOf(packNum);
            pack != nullptr && levelNum >= 0 && static_cast<std::size_t>(levelNum) < Data::Items(pack->levels).size()) {
            Data::Level& record = *(*pack->levels)[static_cast<std::size_t>(levelNum)];
            record.record().continueCount += 1;
            record.SaveContext();
            // The record lives in the preference store: saved now, so a kill does not lose the count.
            engine::PreferenceStore::Instance().Save();
        }
    }
    int count = 0;
    bool tutorial = false;
    // The offer concerns one booster: the timer when time ran out, otherwise the shuffle. Its use
    // count and its lesson level are chosen together. A lesson counts only in pack 0 and outside
    // daily levels.
    if (state == GameState::TIMEOVER) {
        count = mahjong->TimerUsed();
        tutorial = !isDaily && packNum == 0 && levelNum == kTimerLessonLevel &&
                   VoTutorialManager::IsTutorialLevel(kTimerLessonLevel);
    } else {
        count = mahjong->ShuffleUsed();
        tutorial = !isDaily && packNum == 0 && levelNum == kShuffleLessonLevel &&
                   VoTutorialManager::IsTutorialLevel(kShuffleLessonLevel);
    }
    // The third value turns true once HasContinue reaches 2. OnCloseContinuePopup adds one for
    // each closed offer, so it changes from one offer to the next within a level.
    const Variant param = VariantArray{state, count, mahjong->HasContinue() > 1, tutorial};
    engine::Ref<VoPlaySceneHandler> self(this);
    // Both popups below share this callback, so OnCloseContinuePopup need not know which one was
    // shown.
    auto onClose = [self](const Variant& result) {
        if (VoPlaySceneHandler* handler = self.Get()) {
            handler->OnCloseContinuePopup(result);
        }
    };
    // With this data set the lose ribbon comes first and the offer opens when it closes; otherwise
    // the offer opens at once.
    if (DataContainer::GetPostfix() == VoDirector::kDataSet) {
        VoScene::ShowPopup(kLoseRibbonPopup, {}, [param, onClose](const Variant&) {
            VoScene::ShowPopup(kContinueAsetPopup, param, onClose);
        });
    } else {
        VoScene::ShowPopup(kContinuePopup, param, onClose);
    }
}

// ---- popup answers ----

void VoPlaySceneHandler::OnClosePausePopup(const Variant& result) {
    // A result that is none of the three strings does nothing, and the level stays paused.
    const std::string answer = result.Get<std::string>();
    if (answer == "Play") {
        ResumeGame();
    } else if (answer == "Restart") {
        // The heart is spent only here, after the pause popup has closed with the confirmed
        // answer.
        VoHeartManager::UseHeart(1);
        RestartGame();
    } else if (answer == "Exit") {
        ShowFailPopup();
    }
}

void VoPlaySceneHandler::OnCloseContinuePopup(const Variant& result) {
    VoUIController* board = controller.Get();
    if (mahjong == nullptr || board == nullptr) {
        return;
    }
    // Counted before the answer is read, so giving up counts as well.
    mahjong->SetHasContinue(mahjong->HasContinue() + 1);
    const std::string answer = result.Get<std::string>();
    const GameState state = mahjong->State();
    // Handled before the state test, so giving up leads to the fail popup in whatever state the
    // level is.
    if (answer == "GiveUp") {
        ShowFailPopup();
        return;
    }
    // An offer is honoured only while the level is still ended; if it has moved on, nothing is
    // spent or given.
    if (!IsStuckOrLose(state) && state != GameState::TIMEOVER) {
        return;
    }
    // Kept before the board acts, so the booster taken from the wallet and the one applied are the
    // same.
    const bool stuck = IsStuckOrLose(state);
    if (answer == "Use" || answer == "Free") {
        engine::SaveScope use;
        // "Free" has the same effect as "Use" but takes nothing from the wallet. Both pass false
        // to the board, as neither is a purchase.
        if (answer == "Use") {
            Kelpwise::Wallet::Use(stuck ? "shuffle" : "timer", 1);
        }
        stuck ? board->Shuffle(false) : board->AddExtraTime(false);
        board->Resume();
    } else if (answer == "Coin") {
        // No coins are taken here; true only tells the board that the booster counts as bought.
        stuck ? board->Shuffle(true) : board->AddExtraTime(true);
        board->Resume();
    } else if (answer == "ShowAd") {
        // This branch gives nothing and leaves the level ended. Reward is the method that applies
        // the continue.
        engine::Log::Info("时间耗尽或死牌时触发\t\tShow Ad");
        if (AdControll* ads = AdControll::instance()) {
            ads->ShowAd_RewardFreeShuffleVideo();
        } else {
            engine::Log::Error("VoPlaySceneHandler.OnCloseContinuePopup : no ad helper for the continue video");
        }
    }
}

void VoPlaySceneHandler::Reward() {
    VoUIController* board = controller.Get();
    if (mahjong == nullptr || board == nullptr) {
        return;
    }
    // The state is read again rather than remembered from the offer, so a reward that comes after
    // the level has moved on has no effect.
    const GameState state = mahjong->State();
    if (IsStuckOrLose(state)) {
        board->Shuffle(true);
        board->Resume();
        engine::Log::Info("免费洗牌");
    } else if (state == GameState::TIMEOVER) {
        board->AddExtraTime(true);
        board->Resume();
        engine::Log::Info("添加额外的时间");
    }
}

void VoPlaySceneHandler::OnCloseClearPopup(const Variant& result) {
    if (mahjong == nullptr) {
        return;
    }
    const int packNum = mahjong->CurrentLevel().PackNumber();
    levelNumber = mahjong->CurrentLevel().LevelNumber();
    const std::string answer = result.Get<std::string>();
    if (answer == "Next") {
        // After the last level the count starts again at 0 in the same pack or month: of 20
        // levels, 4 leads to 5 and 19 leads to 0.
        const int next = levelNumber + 1 < LevelCount(isDaily, packNum) ? levelNumber + 1 : 0;
        // Copied for the callback, so that "Cancel" returns to the level just cleared and not to
        // the one offered next.
        const int cleared = levelNumber;
        engine::Ref<VoPlaySceneHandler> self(this);
        VoScene::ShowPopup(kReadyPopup, VariantArray{packNum, next, true},
                           [self, packNum, next, cleared](const Variant& ready) {
                               VoPlaySceneHandler* handler = self.Get();
                               if (handler == nullptr) {
                                   return;
                               }
                               const std::string choice = ready.Get<std::string>();
                               if (choice == "Play") {
                                   // Levels with an index below COST_HEAT_MAX start without
                                   // spending a heart.
                                   if (next >= VoDirector::COST_HEAT_MAX) {
                                       VoHeartManager::UseHeart(1);
                                   }
                                   handler->StartGame(packNum, next);
                               } else if (choice == "Cancel") {
                                   handler->ExitToLevelScene(packNum, cleared);
                               }
                           });
    } else if (answer == "Clear") {
        // "Clear" opens the level select at level 0 instead of at the level just played.
        ExitToLevelScene(packNum, 0);
    } else if (answer == "Exit") {
        if (isDaily) {
            ExitToDailyScene(true);
        } else {
            ExitToLevelScene(packNum, levelNumber);
        }
    } else {
        // A replay after a clear costs no heart.
        RestartGame();
    }
}

void VoPlaySceneHandler::OnCloseFailPopup(const Variant& result) {
    if (mahjong == nullptr) {
        return;
    }
    const std::string answer = result.Get<std::string>();
    if (answer == "Replay") {
        VoHeartManager::UseHeart(1);
        RestartGame();
    } else if (answer == "DailyAd" || answer == "DailyFree") {
        // The heart is tested before it is spent; without one the heart popup opens and neither
        // the count nor the level changes.
        if (!VoHeartManager::HasRemainHeart()) {
            // The failed level stays on screen; its pause button leads out.
            VoScene::ShowPopup(kHeartPopup, "Level");
            return;
        }
        VoHeartManager::UseHeart(1);
        RestartGame();
    } else if (answer == "Close") {
        if (isDaily) {
            ExitToDailyScene(false);
        } else {
            ExitToLevelScene(mahjong->CurrentLevel().PackNumber(), mahjong->CurrentLevel().LevelNumber());
        }
    }
}

// ---- exits ----

void VoPlaySceneHandler::ExitToLevelScene(int packNum, int levelNum) {
    // Stored at once, while the scene change itself may come later, when the thumbnails are ready.
    // The callback copies both numbers and uses nothing of this handler, so it need not check
    // whether the handler still exists.
    levelNumber = levelNum;
    // The level select shows the pack's thumbnails, so the change waits until they are loaded.
    VoDirector::BuildLevelMeshDic(packNum, [packNum, levelNum] {
        VoScene::ChangeTo(kLevelScene, VariantArray{packNum, levelNum});
        if (AdControll* ads = AdControll::instance()) {
            ads->ShowInterstLevelScene();
        }
    });
}

void VoPlaySceneHandler::ExitToDailyScene(bool afterClear) {
    // Callers must have tested mahjong; it is read here without a check.
    const Level& level = mahjong->CurrentLevel();
    const int month = level.PackNumber();
    const int day = level.LevelNumber();
    // Leaving the scene drops the rules, so nothing of them is read after the change.
    VoScene::ChangeTo(kDailyScene, VariantArray{kDailyPrevScenePlay, month, day});
    // The flag only picks which ad is requested. In both cases that happens after the scene change
    // has been asked for.
    if (afterClear) {
        if (AdControll* ads = AdControll::instance()) {
            ads->ShowInterstDailyScene();
        }
    } else {
        GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd(nullptr);
    }
}
