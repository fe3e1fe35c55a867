/*
 * Opens the game on a pack's level select and, given a level, taps its cell with fed touches and
 * can play on to the saved clear. Start returns a hook for the moment the scene is shown; with a
 * level, that hook sets levelSelectOpen on a LevelsCheck component, whose coroutine Run waits for
 * the flag. Run taps the cell and hands over to PlayLevel when play is set. Both poll frame by
 * frame and close with Finish, which prints the result, tells the caller's hook and may quit the
 * run.
 */
#include "app/LevelsCheck.h"

#include "engine/storage/PreferenceStore.h"

#include <cstdio>

#include "app/TapPlayer.h"
#include "board_rules/Level.h"
#include "board_rules/RiZadezad.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "play/VoClearPopupHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/VoLevelItem.h"

namespace {

// The pager fills its cells as the scene is entered; a few frames leave room for the entry to settle.
constexpr int kFramesBeforeTap = 5;
// About ten seconds of the fixed headless step.
constexpr int kMaxFramesForLoading = 300;
// For a popup to settle, a level to start, and the win's popups to reach the saved clear: ten, ten and thirty
// seconds of the fixed headless step.
constexpr int kMaxFramesForPopup = 300;
constexpr int kMaxFramesForStart = 300;
constexpr int kMaxFramesForClear = 900;

// Null when no data is loaded or the zero-based index lies outside the list. A negative pack is
// turned away before the cast to size_t, which would make a huge index of it.
const Data::Package* PackOf(int pack) {
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return nullptr;
    const auto& packs = Data::Items(root->packages);
    if (pack < 0 || pack >= static_cast<int>(packs.size()))
        return nullptr;
    return packs[static_cast<std::size_t>(pack)].get();
}

std::string PackName(int pack) {
    const Data::Package* found = PackOf(pack);
    return found != nullptr ? found->display : std::string();
}

// The popup on top with its show ended, so that its buttons take presses.
bool PopupSettled(const char* name) {
    const engine::GameObject* top = VoScene::CurrentPopup();
    return top != nullptr && top->name() == name && !VoScene::IsPopupShowing() && !VoScene::IsPopupClosing();
}

engine::GameObject* PopupPart(const char* popup, const char* path) {
    engine::GameObject* member = VoScene::FindPopup(popup);
    engine::Transform* found = member != nullptr ? member->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
}

// Looked up afresh on each call, so that a wait can poll it while the scene is still to come.
VoPlaySceneHandler* PlayScene() {
    engine::GameObject* scene = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
    return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
}

} // namespace

LevelSelectStart LevelsCheck::Start(int pack, std::optional<int> level, bool play, bool quitWhenDone,
                                    Finished onFinished) {
    // Stays empty unless a level is to be played; the hook below tells the two cases apart by it.
    engine::Ref<LevelsCheck> playCheck;
    if (play && level) {
        engine::GameObject* object = engine::GameObject::Create("LevelsCheck");
        engine::DontDestroyOnLoad(object);
        auto* check = object->AddComponent<LevelsCheck>();
        check->pack = pack;
        check->level = *level;
        check->play = true;
        check->quitWhenDone = quitWhenDone;
        check->onFinished = onFinished;
        playCheck = check;
    }
    LevelSelectStart start;
    start.pack = pack;
    start.onOpened = [pack, level, playCheck, onFinished] {
        engine::GameObject* scene = VoScene::CurrentScene();
        if (scene == nullptr || scene->name() != "LevelScene") {
            // Finish marks the check as finished, so quitting later adds no second report. Without
            // a play object there is no component yet, and the hook prints the line and tells the
            // caller itself.
            if (LevelsCheck* check = playCheck.Get()) {
                check->Finish("the level select did not open");
                return;
            }
            std::printf("Level check: the level select did not open.\n");
            std::fflush(stdout);
            if (onFinished)
                onFinished("the level select did not open");
            return;
        }
        std::printf("Level check: the level select of pack %d (%s) is open.\n", pack, PackName(pack).c_str());
        if (const std::string stars = StarsReach(pack); !stars.empty())
            std::printf("Level check: %s.\n", stars.c_str());
        std::fflush(stdout);
        if (!level) {
            if (onFinished)
                onFinished("");
            return;
        }
        LevelsCheck* check = playCheck.Get();
        if (check == nullptr) {
            // A check that ends at the ready popup needs no object beyond the level select, so it
            // is made as that scene's child. Its play stays false, which keeps OnApplicationQuit
            // silent.
            engine::GameObject* object = engine::GameObject::Create("LevelsCheck", scene->transform());
            check = object->AddComponent<LevelsCheck>();
            check->pack = pack;
            check->level = *level;
            check->onFinished = onFinished;
        }
        // Set after pack and level are filled in, because Run goes on to read them once it sees
        // this flag.
        check->levelSelectOpen = true;
    };
    return start;
}

std::string LevelsCheck::StarsReach(int pack) {
    const Data::Package* found = PackOf(pack);
    if (found == nullptr)
        return {};
    const auto& levels = Data::Items(found->levels);
    // Walks down from the last level, so the first record with stars is the furthest one, whatever
    // gaps lie below it. The test lowers i after comparing: with 60 levels the body can see 59
    // down to 0, and an empty list ends at once instead of wrapping round.
    for (std::size_t i = levels.size(); i-- > 0;) {
        const Data::LevelRecord& record = levels[i]->record();
        if (record.earnedStar <= 0)
            continue;
        std::string line = "level " + std::to_string(i) + " has " + std::to_string(record.earnedStar) + " stars";
        if (i + 1 < levels.size())
            line += "; level " + std::to_string(i + 1) + (levels[i + 1]->record().isOpened ? " is open" : " is locked");
        return line;
    }
    return {};
}

void LevelsCheck::Start() {
    StartCoroutine(Run());
}

void LevelsCheck::OnApplicationQuit() {
    // The finished flag keeps a check that has already given its result from reporting a second
    // one when the run quits.
    if (play && !finished)
        Finish("level " + std::to_string(level) + " was not cleared and saved before the run ended");
}

engine::Routine LevelsCheck::Run() {
    co_await engine::WaitUntil([this] { return levelSelectOpen; });
    // The director's loading window lies over the scene until the platform services have started.
    int waited = 0;
    while (UIDLoading::isShowing() && waited < kMaxFramesForLoading) {
        co_await engine::NextFrame();
        ++waited;
    }
    // Asked again because the loop above also ends when its 300 frames are used up.
    if (UIDLoading::isShowing()) {
        Finish("the loading window is still open, so no level was tapped");
        co_return;
    }
    for (int i = 0; i < kFramesBeforeTap; ++i)
        co_await engine::NextFrame();
    engine::GameObject* scene = VoScene::FindScene("LevelScene");
    engine::Camera* camera = scene != nullptr ? VoScene::GetCamera(scene) : nullptr;
    const VoLevelItem* cell = nullptr;
    // Inactive cells are passed over, as are other packs' cells; with no match, cell stays null
    // and the check fails below.
    for (VoLevelItem* item : engine::FindObjectsOfType<VoLevelItem>())
        if (item->gameObject()->activeInHierarchy() && item->packNum == pack && item->levelNum == level)
            cell = item;
    if (camera == nullptr || cell == nullptr) {
        Finish("level " + std::to_string(level) + " has no cell on the page shown");
        co_return;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(cell->transform()->position());
    // Down and up at the same screen point make the tap. The two frames after it leave time for
    // the popup to open before it is asked for.
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Down);
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Up);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!VoScene::IsPopupOpen("ReadyPopup")) {
        if (!cell->isOpened)
            Finish("level " + std::to_string(level) + " is locked; its tap opened nothing");
        else
            Finish("level " + std::to_string(level) + " tapped; the ready popup did not open");
        co_return;
    }
    if (!play) {
        Finish("level " + std::to_string(level) + " tapped; the ready popup is open", true);
        co_return;
    }
    // Finish here would tell the caller's hook, and might quit the run, while the level is still
    // to be played.
    Report("level " + std::to_string(level) + " tapped; the ready popup is open");
    co_await PlayLevel();
}

engine::Routine LevelsCheck::PlayLevel() {
    const std::string name = "level " + std::to_string(level);
    // A popup that has already settled costs no frame; otherwise the wait fails after 301 frames.
    for (int waited = 0; !PopupSettled("ReadyPopup"); ++waited) {
        if (waited > kMaxFramesForPopup) {
            Finish("the ready popup of " + name + " did not settle");
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (!TapPlayer::Tap(PopupPart("ReadyPopup", "panel/btnPlay"))) {
        Finish("the ready popup's Play button does not show");
        co_return;
    }
    // True once the play scene holds the wanted level, outside the daily game, with no popup left
    // open over the board. The order matters: mahjong is tested for null before its level is read.
    const auto running = [this] {
        const VoPlaySceneHandler* handler = PlayScene();
        return handler != nullptr && handler->mahjong != nullptr && !handler->isDaily &&
               handler->mahjong->CurrentLevel().PackNumber() == pack &&
               handler->mahjong->CurrentLevel().LevelNumber() == level && !VoScene::IsPopupOpen();
    };
    for (int waited = 0; !running(); ++waited) {
        if (waited > kMaxFramesForStart) {
            Finish(name + " did not start from the ready popup's Play");
            co_return;
        }
        co_await engine::NextFrame();
    }

    auto* player = gameObject()->AddComponent<TapPlayer>();
    // No frame has passed since running() held, so PlayScene() still finds its handler here.
    co_await player->Play(*PlayScene());
    if (!player->Won()) {
        Finish(name + " was not cleared: " + player->Problem());
        co_return;
    }

    // The win leads through the clear ribbon (and on some levels the feedback popup) to the clear popup, whose
    // star sequence records the clear and saves the preference store.
    bool feedbackAnswered = false;
    for (int waited = 0; waited <= kMaxFramesForClear; ++waited) {
        engine::GameObject* popup = VoScene::FindPopup(VoClearPopupHandler::kPopupName);
        const VoClearPopupHandler* clear = popup != nullptr && VoScene::IsPopupOpen(VoClearPopupHandler::kPopupName)
                                               ? popup->GetComponent<VoClearPopupHandler>()
                                               : nullptr;
        // A failed save ends the check at once with the store's own reason instead of waiting out
        // the 900 frames.
        if (clear != nullptr && clear->SaveFailed()) {
            Finish(name + " was won, but its clear could not be saved: " +
                   engine::PreferenceStore::Instance().LastSaveError());
            co_return;
        }
        if (clear != nullptr && clear->IsSaved() && clear->currentLevel != nullptr) {
            Finish(name + " cleared with " + std::to_string(clear->currentLevel->StarCount()) +
                       " stars; the clear is saved",
                   true);
            co_return;
        }
        // Takes the tap's result, so a tap that did not succeed is tried again on the next frame
        // and one that did is not repeated.
        if (!feedbackAnswered && PopupSettled("FeedbackPopup"))
            feedbackAnswered = TapPlayer::Tap(PopupPart("FeedbackPopup", "panel/btnClose"));
        co_await engine::NextFrame();
    }
    Finish(name + " was won, but the clear popup did not save its clear");
}

void LevelsCheck::Report(const std::string& line) const {
    std::printf("Level check: %s.\n", line.c_str());
    // Flushed at once, since stdout is buffered when it goes to a pipe or file and the line could
    // otherwise come late or be lost.
    std::fflush(stdout);
}

void LevelsCheck::Finish(const std::string& line, bool passed) {
    // Set before anything else, so that the quit below finds the check finished. The caller's hook
    // hears the result before the run is told to quit.
    finished = true;
    Report(line);
    if (onFinished)
        onFinished(passed ? std::string() : line);
    if (quitWhenDone)
        engine::Application::Quit();
}
