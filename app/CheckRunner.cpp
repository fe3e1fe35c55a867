#include "app/CheckRunner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/PrizeBoxCheckLayout.h"
#include "app/TapPlayer.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/VoMission.h"
#include "board_view/VoUIController.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "economy/PrizeBox.h"
#include "play/VoClearPopupHandler.h"
#include "play/VoContinuePopupHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoLevelSceneHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Variant.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaCoroutine.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDLoading.h"

namespace {

// Frames between one step's settling and the next one's start, so that what the step began (a scene's entry, a
// pager filling its cells) has run its first frames.
constexpr int kFramesBetweenSteps = 5;
// Frames after a tap in which its click must come: the touch takes effect in the next frame.
constexpr int kFramesForAClick = 3;
// How long the clear popup's mascot takes to pop up once its stars have ended.
constexpr float kMascotPopSeconds = 0.5f;

// The scenes that show a pack's level thumbnails, which are loaded before the scene is entered.
bool ShowsThumbnails(const std::string& scene) {
    return scene == "LevelScene" || scene == "PlayScene";
}

// Changes to the scene with the numbers as its parameter, the level select and the play scene once their pack's
// thumbnails have loaded; the flag turns true once the change has been asked for. It is shared with the
// thumbnails' callback, which may come after the caller has been stopped.
std::shared_ptr<bool> BeginSceneChange(const std::string& name, const std::vector<int>& numbers) {
    engine::Variant param;
    if (!numbers.empty()) {
        engine::VariantArray values;
        for (int number : numbers)
            values.emplace_back(number);
        param = engine::Variant(std::move(values));
    }
    auto changed = std::make_shared<bool>(false);
    if (ShowsThumbnails(name)) {
        VoDirector::BuildLevelMeshDic(numbers.empty() ? 0 : numbers.front(), [name, param, changed] {
            VoScene::ChangeTo(name, param);
            *changed = true;
        });
    } else {
        VoScene::ChangeTo(name, param);
        *changed = true;
    }
    return changed;
}

// Empty when `packs` has that level of that pack; otherwise what they have, the packs called `kind`.
template <typename Packs>
std::string PackLevelProblem(const Packs& packs, const std::string& kind, int pack, int level) {
    if (pack < 0 || pack >= static_cast<int>(packs.size()))
        return "there is no " + kind + " " + std::to_string(pack) + ": the data has " + kind + "s 0 to " +
               std::to_string(static_cast<int>(packs.size()) - 1);
    const int levels = static_cast<int>(Data::Items(packs[static_cast<std::size_t>(pack)]->levels).size());
    if (level < 0 || level >= levels)
        return kind + " " + std::to_string(pack) + " has levels 0 to " + std::to_string(levels - 1);
    return {};
}

// Empty when the game data has that level of that pack; otherwise what it has.
std::string LevelProblem(int pack, int level) {
    return PackLevelProblem(Data::Items(DataContainer::Data()->packages), "pack", pack, level);
}

// Empty when the game data has that day (a level) of that daily pack; otherwise what it has.
std::string DailyDayProblem(int month, int day) {
    return PackLevelProblem(Data::Items(DataContainer::Data()->dailyPacks), "daily pack", month, day);
}

// The daily calendar reads where it was opened from, as the game hands it over: the pack map alone, a level select
// with its pack and level (where its back button returns), or a daily level with its month and day (the day picked).
std::string DailySceneProblem(const std::vector<int>& numbers) {
    using From = VoDailySceneHandler::PrevScene;
    if (numbers.empty())
        return {};
    const int from = numbers.front();
    const bool fromMap = from == static_cast<int>(From::PACKAGE);
    const bool known = fromMap || from == static_cast<int>(From::LEVEL) || from == static_cast<int>(From::PLAY);
    if (!known || numbers.size() != (fromMap ? 1u : 3u))
        return std::string(VoDailySceneHandler::kSceneName) +
               " needs no numbers, or 0 (from the pack map), 1 PACK LEVEL (from that level's select) or 2 MONTH DAY "
               "(from that daily level)";
    if (from == static_cast<int>(From::LEVEL))
        return LevelProblem(numbers[1], numbers[2]);
    if (from == static_cast<int>(From::PLAY))
        return DailyDayProblem(numbers[1], numbers[2]);
    return {};
}

VoPlaySceneHandler* PlayScene() {
    engine::GameObject* scene = VoScene::FindScene(VoPlaySceneHandler::kSceneName);
    return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
}

// That pack level runs in the play scene with its board taking taps: its entry over, no popup open.
bool LevelRuns(int pack, int level) {
    const VoPlaySceneHandler* play = PlayScene();
    return play != nullptr && play->mahjong != nullptr && !play->isDaily &&
           play->mahjong->CurrentLevel().PackNumber() == pack && play->mahjong->CurrentLevel().LevelNumber() == level &&
           play->mahjong->State() == RiZadezad::GameState::PLAY && play->controller.Get() != nullptr &&
           !play->controller->isEnterAnimationOn && !VoScene::IsPopupOpen();
}

// The popup on top, shown and not closing; null otherwise.
engine::GameObject* SettledTopPopup() {
    engine::GameObject* top = VoScene::CurrentPopup();
    if (top == nullptr || !top->activeInHierarchy() || VoScene::IsPopupShowing() || VoScene::IsPopupClosing())
        return nullptr;
    return top;
}

// Where a tap may land, in the order a finger meets them: a check's panel, the top popup, the open pages (newest
// first), the open overlays (the last drawn first), the current scene.
std::vector<engine::GameObject*> TapRoots() {
    std::vector<engine::GameObject*> roots;
    auto add = [&roots](engine::GameObject* root) {
        if (root != nullptr && root->activeInHierarchy() && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    };
    // A check's own panel lies above everything.
    add(engine::GameObject::Find(kPrizeBoxCheckHolder));
    add(VoScene::CurrentPopup());
    const std::vector<TTUIPage*>& nodes = TTUIPage::currentPageNodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (*it != nullptr && (*it)->IsActive())
            add((*it)->pageObject.Get());
    for (TTUIPage* page : TTUIPage::allPages())
        if (page != nullptr && page->IsActive())
            add(page->pageObject.Get());
    if (engine::GameObject* overlays = engine::GameObject::Find(VoScene::kOverlayRoot))
        for (int i = overlays->transform()->childCount() - 1; i >= 0; --i)
            add(overlays->transform()->GetChild(i)->gameObject());
    add(VoScene::CurrentScene());
    return roots;
}

// The object's path from its scene's root ("PopupWnd/SettingPopup/bg"), or "nothing".
std::string PathOf(const engine::GameObject* object) {
    if (object == nullptr)
        return "nothing";
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

} // namespace

CheckRunner::CheckRunner(const engine::AppOptions& options)
    : windowless(options.offscreen()), offline(options.offline) {
    if (!options.filedCheck.empty()) {
        filed = true;
        Step step;
        step.text = options.filedCheck;
        steps.push_back(std::move(step));
        return;
    }
    for (const engine::AppOptions::CheckStep& written : options.checkSteps) {
        const auto& rows = Rows();
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&written](const Row& r) { return written.option == r.option; });
        if (row == rows.end())
            continue; // the parser knows no option without a row
        Step step;
        step.written = written;
        step.text = written.Text();
        step.slot = row->slot;
        step.run = row->run;
        step.seconds = row->seconds;
        steps.push_back(std::move(step));
    }
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.slot < b.slot; });
}

const std::vector<CheckRunner::Row>& CheckRunner::Rows() {
    static const std::vector<Row> rows = {
        {"--check-scene", Slot::Scene, &CheckRunner::RunScene},
        {"--check-end", Slot::Play, &CheckRunner::RunEnd, kEndStepSeconds},
        {"--check-popup", Slot::Popup, &CheckRunner::RunPopup},
        {"--check-tap", Slot::Tap, &CheckRunner::RunTap},
        {"--check-hit", Slot::Hit, &CheckRunner::RunHit},
        {"--check-ads", Slot::Report, &CheckRunner::RunAds},
        {"--check-services", Slot::Services, &CheckRunner::RunServices},
        {"--check-prize-boxes", Slot::Fixture, &CheckRunner::RunPrizeBoxes},
    };
    return rows;
}

std::string CheckRunner::SceneParameterProblem(const std::string& scene, const std::vector<int>& numbers) {
    if (scene == VoDailySceneHandler::kSceneName)
        return DailySceneProblem(numbers);
    const bool play = scene == VoPlaySceneHandler::kSceneName;
    // The level select without numbers stays on the pack it showed last.
    if (!play && (scene != VoLevelSceneHandler::kSceneName || numbers.empty()))
        return {};
    // Either scene reads two numbers or none at all: one, or a third, would leave the level select on its last pack
    // and start no level.
    if (numbers.size() != 2)
        return scene + (play ? " needs PACK LEVEL" : " needs PACK LEVEL, or no numbers for the pack it showed last");
    return LevelProblem(numbers[0], numbers[1]);
}

std::vector<std::string> CheckRunner::StepTexts() const {
    std::vector<std::string> texts;
    for (const Step& step : steps)
        texts.push_back(step.text);
    return texts;
}

CheckRunner::Settle CheckRunner::FiledCheckSettle() {
    return [this](const std::string& problem) {
        if (!filed || steps.empty() || steps.front().settled)
            return;
        if (problem.empty())
            Pass(steps.front());
        else
            Fail(steps.front(), problem);
    };
}

void CheckRunner::Start() {
    if (!HasGameSteps())
        return;
    // The remote configuration may finish starting while the loading window still shows, before any step runs.
    EventManager::AddEventListener(
        EventKey::FIRE_BASE_REMOTE_CFG_INIT,
        EventManager::Listener::Bind(this, alive, "CheckRunner.RemoteConfig", [this](EventMessageArgs* args) {
            const engine::Variant value = args != nullptr ? args->Get("FIRE_BASE_REMOTE_CFG_INIT") : engine::Variant();
            const bool* ok = value.GetIf<bool>();
            remoteConfigStarted = ok != nullptr && *ok;
        }));
    if (ZendaCoroutine* host = ZendaCoroutine::Instance())
        host->StartCoroutine(RunSteps());
}

bool CheckRunner::ScreenshotNow() {
    if (!screenshotWanted || screenshotTaken)
        return false;
    screenshotTaken = true;
    return true;
}

int CheckRunner::Finish(int runCode) {
    for (Step& step : steps)
        if (!step.settled)
            Fail(step, "unfinished");
    if (runCode != 0)
        return runCode;
    // A check never passes over progress that was not kept.
    const engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if ((filed || !steps.empty()) && store.FailedSaveCount() > 0) {
        std::printf("check: progress not saved: %d saves failed, the last because %s\n", store.FailedSaveCount(),
                    store.LastSaveError().empty() ? "of an error" : store.LastSaveError().c_str());
        std::fflush(stdout);
        return kFailedExitCode;
    }
    return failed ? kFailedExitCode : 0;
}

engine::Routine CheckRunner::RunSteps() {
    // The director's loading window lies over the first scene until the platform services have started, or for
    // its ten seconds.
    co_await engine::WaitUntil([] { return VoScene::HasEnteredFirstScene() && !UIDLoading::isShowing(); });
    ZendaCoroutine* host = ZendaCoroutine::Instance();
    bool first = true;
    for (Step& step : steps) {
        if (!first)
            for (int i = 0; i < kFramesBetweenSteps; ++i)
                co_await engine::NextFrame();
        first = false;
        co_await engine::WaitUntil([] { return Quiet(); });
        const float began = engine::Time::unscaledTime();
        const engine::Coroutine body = host->StartCoroutine((this->*step.run)(step));
        co_await engine::WaitUntil(
            [&step, began] { return step.settled || engine::Time::unscaledTime() - began >= step.seconds; });
        if (!step.settled) {
            host->StopCoroutine(body);
            Fail(step, "not settled within " + std::to_string(static_cast<int>(step.seconds)) + " seconds");
        }
        if (failed)
            break;
    }
    if (!windowless)
        co_return;
    for (int i = 0; i < kFramesBeforeQuit; ++i)
        co_await engine::NextFrame();
    // What the last step set going (an advertisement card before a level, a popup on its way) ends first, so the
    // last frame shows where it led.
    if (!Quiet()) {
        const float began = engine::Time::unscaledTime();
        co_await engine::WaitUntil(
            [began] { return Quiet() || engine::Time::unscaledTime() - began >= kSecondsToQuietBeforeQuit; });
        for (int i = 0; i < kFramesBeforeQuit; ++i)
            co_await engine::NextFrame();
    }
    engine::Application::Quit();
}

engine::Routine CheckRunner::RunScene(Step& step) {
    const std::string name = step.written.words.front();
    if (VoScene::FindScene(name) == nullptr) {
        Fail(step, "there is no scene " + name);
        co_return;
    }
    const std::shared_ptr<bool> changed = BeginSceneChange(name, step.written.numbers);
    // Only plain pointers in a co_await's closure: g++ 12 destroys the captures of such a temporary twice.
    const bool* done = changed.get();
    co_await engine::WaitUntil([done] { return *done; });
    const engine::GameObject* current = VoScene::CurrentScene();
    if (current == nullptr || current->name() != name) {
        Fail(step, "the game did not change to it; the current scene is " +
                       (current != nullptr ? current->name() : std::string("none")));
        co_return;
    }
    Pass(step);
}

engine::Routine CheckRunner::RunEnd(Step& step) {
    // The parser has made sure of the two whole numbers and of the end's word.
    const int pack = std::stoi(step.written.words[0]);
    const int level = std::stoi(step.written.words[1]);
    const std::string end = step.written.words[2];
    const std::string name = "level " + std::to_string(level) + " of pack " + std::to_string(pack);
    if (const std::string problem = LevelProblem(pack, level); !problem.empty()) {
        Fail(step, problem);
        co_return;
    }
    const std::shared_ptr<bool> changed = BeginSceneChange(VoPlaySceneHandler::kSceneName, {pack, level});
    const bool* done = changed.get();
    co_await engine::WaitUntil([done] { return *done; });
    const float began = engine::Time::unscaledTime();
    co_await engine::WaitUntil([pack, level, began] {
        return LevelRuns(pack, level) || engine::Time::unscaledTime() - began >= kStepSeconds;
    });
    if (!LevelRuns(pack, level)) {
        Fail(step, name + " did not start within " + std::to_string(static_cast<int>(kStepSeconds)) + " seconds");
        co_return;
    }
    VoPlaySceneHandler* play = PlayScene();
    if (end == "WIN") {
        std::string problem;
        co_await PlayToWin(&problem);
        if (!problem.empty()) {
            Fail(step, problem);
            co_return;
        }
    } else if (end == "LOSE") {
        play->controller->ForceGameOver();
    } else {
        if (!play->mahjong->HasMissionType(VoMission::MType::TIME)) {
            Fail(step, name + " has no TIME mission");
            co_return;
        }
        play->mahjong->TimeOver();
    }
    // A win leads through the clear ribbon (after some levels the feedback popup, answered by its close) to the
    // clear popup, whose star sequence ends with the clear saved; the other ends through the lose ribbon to the
    // continue offer, which opens with an interstitial.
    bool feedbackAnswered = false;
    bool mascotWaited = false;
    for (;; co_await engine::NextFrame()) {
        // A clear that could not be kept is a failed end, whatever the popups then show.
        if (engine::GameObject* popup = VoScene::FindPopup(VoClearPopupHandler::kPopupName)) {
            const auto* clear = popup->GetComponent<VoClearPopupHandler>();
            if (clear != nullptr && clear->SaveFailed()) {
                Fail(step, name + " was won, but its clear could not be saved: " +
                               engine::PreferenceStore::Instance().LastSaveError());
                co_return;
            }
        }
        engine::GameObject* top = SettledTopPopup();
        if (top == nullptr || AdCardUp())
            continue;
        if (top->name() == VoClearPopupHandler::kPopupName) {
            const auto* clear = top->GetComponent<VoClearPopupHandler>();
            if (clear == nullptr || !clear->IsSaved() || clear->currentLevel == nullptr)
                continue;
            // The mascot pops up as the stars end: the picture shows it in its place.
            if (!mascotWaited) {
                mascotWaited = true;
                co_await engine::WaitForSeconds(kMascotPopSeconds);
                continue;
            }
            Say("check: " + step.text + " " + top->name() + " on top, " +
                std::to_string(clear->currentLevel->StarCount()) + " stars");
            break;
        }
        if (top->name() == VoContinuePopupHandler::kAsetPopupName) {
            // The price as the coin button reads it; a player holding the booster is offered its use instead.
            const auto* offer = top->GetComponent<VoContinuePopupHandler>();
            const bool coinShown = offer != nullptr && offer->coinBtnRoot.Get() != nullptr &&
                                   offer->coinBtnRoot->activeInHierarchy() && offer->coinAmount.Get() != nullptr;
            Say("check: " + step.text + " " + top->name() + " on top, " +
                (coinShown ? "coin price " + offer->coinAmount->text() : std::string("no coin price")));
            break;
        }
        if (top->name() == "FailPopup") {
            Fail(step, name + " ended in the fail popup");
            co_return;
        }
        if (top->name() == "FeedbackPopup" && !feedbackAnswered) {
            engine::Transform* close = top->transform()->Find("panel/btnClose");
            feedbackAnswered = close != nullptr && TapPlayer::Tap(close->gameObject());
        }
    }
    // The picture of the run shows the popup the level ended in.
    screenshotWanted = true;
    Pass(step);
}

engine::Routine CheckRunner::PlayToWin(std::string* problem) {
    const engine::Ref<VoPlaySceneHandler> play(PlayScene());
    engine::GameObject* host = engine::GameObject::Create("CheckEndPlayer");
    auto* player = host->AddComponent<TapPlayer>();
    for (int shuffles = 0;; ++shuffles) {
        co_await player->Play(*play);
        if (player->Won())
            break;
        const RiZadezad* rules = play.Get() != nullptr ? play->mahjong.get() : nullptr;
        const bool stuck = rules != nullptr && rules->State() == RiZadezad::GameState::STUCK;
        const bool unsolved = rules != nullptr && rules->State() == RiZadezad::GameState::PLAY && player->Unsolved();
        if (shuffles >= kMaxFreeShuffles || !(stuck || unsolved)) {
            *problem = "the level was not won: " + player->Problem();
            break;
        }
        if (stuck) {
            // No pair left: the continue offer, once up with its interstitial gone, takes the free answer, whose
            // shuffle the play scene carries out as for a lesson's free continue.
            co_await engine::WaitUntil([] {
                const engine::GameObject* top = SettledTopPopup();
                return top != nullptr && top->name() == VoContinuePopupHandler::kAsetPopupName && !AdCardUp();
            });
            VoScene::ClosePopupOnTop(VoScene::CurrentPopup(), engine::Variant(std::string("Free")));
        } else {
            play->controller->Shuffle(false);
        }
        const engine::Ref<VoPlaySceneHandler>* watched = &play;
        co_await engine::WaitUntil([watched] {
            const VoPlaySceneHandler* scene = watched->Get();
            return scene == nullptr || scene->mahjong == nullptr ||
                   (scene->mahjong->State() == RiZadezad::GameState::PLAY && !scene->mahjong->IsShuffleOn() &&
                    !VoScene::IsPopupOpen() && !VoScene::IsPopupClosing());
        });
    }
    engine::Destroy(host);
}

engine::Routine CheckRunner::RunPopup(Step& step) {
    const std::string name = step.written.words.front();
    if (VoScene::FindPopup(name) == nullptr) {
        Fail(step, "there is no popup " + name);
        co_return;
    }
    if (!VoScene::ShowPopup(name)) {
        Fail(step, "the game refused to show it");
        co_return;
    }
    for (;;) {
        const engine::GameObject* top = VoScene::CurrentPopup();
        if (top != nullptr && top->name() == name && top->activeInHierarchy() && !VoScene::IsPopupShowing()) {
            Pass(step);
            co_return;
        }
        if (!VoScene::IsPopupOpen(name)) {
            Fail(step, "it closed before it was shown on top");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

CheckRunner::TapTarget CheckRunner::FindTapTarget(const std::string& path) {
    const bool bare = path.find('/') == std::string::npos;
    TapTarget firstFound;
    // Each object of the name deeper down, depth first: pooled rows left hidden beside the shown ones share it.
    const std::function<engine::Transform*(engine::Transform*)> tappableDeeper =
        [&](engine::Transform* parent) -> engine::Transform* {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (child->gameObject()->name() == path) {
                const std::string problem = TapProblem(child->gameObject());
                if (problem.empty())
                    return child;
                if (firstFound.object == nullptr)
                    firstFound = {child->gameObject(), problem};
            }
            if (engine::Transform* found = tappableDeeper(child))
                return found;
        }
        return nullptr;
    };
    for (engine::GameObject* root : TapRoots()) {
        engine::Transform* found = root->transform()->Find(path);
        if (found == nullptr && bare)
            found = tappableDeeper(root->transform());
        if (found == nullptr)
            continue;
        const std::string problem = TapProblem(found->gameObject());
        if (problem.empty())
            return {found->gameObject(), {}};
        if (firstFound.object == nullptr)
            firstFound = {found->gameObject(), problem};
    }
    if (firstFound.object != nullptr)
        return firstFound;
    return {nullptr, "there is no " + path + " under the top popup, the open pages, the overlays or the current scene"};
}

std::string CheckRunner::TapProblem(engine::GameObject* object) {
    if (!object->activeInHierarchy())
        return "it is not active";
    if (const auto* collider = object->GetComponent<engine::BoxCollider>(); collider != nullptr && collider->enabled())
        return object->GetComponent<engine::TapItem>() != nullptr ? std::string() : "its collider has no tap item";
    const auto* button = object->GetComponent<engine::Button>();
    const auto* graphic = object->GetComponent<engine::Graphic>();
    if (button == nullptr || graphic == nullptr || !graphic->raycastTarget())
        return "it has neither an enabled collider nor a canvas button that takes pointers";
    if (!button->isActiveAndEnabled() || !button->IsInteractable())
        return "its canvas button is not interactable";
    return {};
}

engine::Routine CheckRunner::RunTap(Step& step) {
    const std::string path = step.written.words.front();
    const TapTarget target = FindTapTarget(path);
    if (!target.problem.empty()) {
        Fail(step, target.problem);
        co_return;
    }
    engine::GameObject* object = target.object;
    auto clicked = std::make_shared<bool>(false);
    engine::Vector2 point;
    engine::Ref<engine::TapItem> item;
    engine::Ref<engine::Button> button;
    const auto onItemClick = engine::Delegate<engine::TapItem*>::Bind(this, "CheckRunner.RunTap",
                                                                      [clicked](engine::TapItem*) { *clicked = true; });
    const auto onButtonClick = engine::Delegate<>::Bind(this, "CheckRunner.RunTap", [clicked] { *clicked = true; });
    if (const auto* collider = object->GetComponent<engine::BoxCollider>();
        collider != nullptr && collider->enabled()) {
        engine::Camera* camera = VoScene::FindCameraForObject(object);
        if (camera == nullptr) {
            Fail(step, "no camera shows it");
            co_return;
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform()->position());
        point = {screen.x, screen.y};
        item = object->GetComponent<engine::TapItem>();
        item->onClick += onItemClick;
    } else {
        button = object->GetComponent<engine::Button>();
        point = button->GetComponent<engine::RectTransform>()->screenRect().center();
        button->onClick += onButtonClick;
    }
    engine::Input::FeedTouch(0, point, engine::PointerPhase::Down);
    engine::Input::FeedTouch(0, point, engine::PointerPhase::Up);
    for (int i = 0; i < kFramesForAClick && !*clicked; ++i)
        co_await engine::NextFrame();
    if (engine::TapItem* alive = item.Get())
        alive->onClick -= onItemClick;
    if (engine::Button* alive = button.Get())
        alive->onClick -= onButtonClick;
    if (!*clicked) {
        Fail(step, "the tap brought no click");
        co_return;
    }
    Pass(step);
}

engine::Routine CheckRunner::RunHit(Step& step) {
    // The last frame drawn shows the screen as the step begins.
    co_await engine::NextFrame();
    const int x = step.written.numbers[0];
    const int y = step.written.numbers[1];
    // The pixel is the window's, as in a screenshot; its centre in the engine's screen points from the view's
    // lower-left corner. A pixel on a wide window's bars lies outside the view: nothing is drawn there, nothing
    // takes a tap.
    const engine::Rect view = engine::Screen::viewRect();
    const engine::Vector2 point{static_cast<float>(x) + 0.5f - view.x,
                                static_cast<float>(engine::Screen::windowHeight() - y) - 0.5f - view.y};
    const bool inView = point.x >= 0.0f && point.x < view.width && point.y >= 0.0f && point.y < view.height;
    const engine::GameObject* reached = inView ? engine::TapRouter::ReachAt(point).object : nullptr;
    const engine::DrawItem* drawn = inView ? engine::Graphics::lastDrawList().TopItemAt(point) : nullptr;
    std::string drawnPath = "nothing";
    if (drawn != nullptr) {
        const engine::GameObject* object = drawn->DrawnObject();
        drawnPath = object != nullptr ? PathOf(object) : drawn->objectName;
    }
    Say("check: " + step.text + " -> " + PathOf(reached) + ", drawn: " + drawnPath);
    Pass(step);
}

engine::Routine CheckRunner::RunAds(Step& step) {
    // A phone's advertisement service takes a moment to start; offline it never does.
    co_await engine::WaitUntil([] { return GoogleMobAds::VAZizAdControl::Instance()->HasInit(); });
    auto closed = std::make_shared<bool>(false);
    GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd([closed] {
        *closed = true;
        Say("check: ads interstitial closed");
    });
    const bool* interstitialClosed = closed.get();
    co_await engine::WaitUntil([interstitialClosed] { return *interstitialClosed && !AdCardUp(); });
    auto earned = std::make_shared<bool>(false);
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([this, earned] {
        *earned = true;
        Say("check: ads rewarded earned");
        // The picture of the run shows the rewarded card with the banner, as they are on this frame.
        screenshotWanted = true;
    });
    const bool* rewardEarned = earned.get();
    co_await engine::WaitUntil([rewardEarned] { return *rewardEarned; });
    Pass(step);
}

engine::Routine CheckRunner::RunServices(Step& step) {
    if (offline) {
        Fail(step, "the services start on the first network connection, which an --offline run never reports");
        co_return;
    }
    const std::optional<bool>* started = &remoteConfigStarted;
    co_await engine::WaitUntil([started] { return started->has_value(); });
    if (!*remoteConfigStarted) {
        Fail(step, "the remote configuration did not start");
        co_return;
    }
    const auto yesNo = [](bool value) { return std::string(value ? "true" : "false"); };
    FirebaseControl* facade = FirebaseControl::Instance();
    Say("check: services flags: analytics " + yesNo(facade->IsInitAnalytics()) + ", remote " +
        yesNo(facade->IsInitRemote()) + ", database " + yesNo(facade->IsinitDatabase()));
    Say("check: services remote values: game_version " + std::to_string(facade->GetRemoteGameVersion()) +
        ", test_json_key " + facade->GetTestJsonValue() + ", bool_game_link " + yesNo(facade->GetBoolGameVideoLink()));
    const std::vector<std::string> events = engine::Analytics::eventNames();
    std::string eventList;
    for (const std::string& name : events)
        eventList += (eventList.empty() ? "" : ", ") + name;
    Say("check: services analytics events: " + std::to_string(events.size()) +
        (events.empty() ? std::string() : " (" + eventList + ")"));
    // The director schedules the notifications as the game goes to the background.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    const engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    Say("check: services background: Alarm =\n" + store.GetString("Alarm"));
    for (const std::string& key : store.KeysWithPrefix("KW_ALARM_"))
        Say("check: services background: " + key + " = " + std::to_string(store.GetInt(key)));
    Pass(step);
}

engine::Routine CheckRunner::RunPrizeBoxes(Step& step) {
    const bool daily = step.written.words.front() == "daily";
    const PrizeBoxCheckPanel built = BuildPrizeBoxCheck(daily);
    const engine::Ref<PrizeBox> box(built.boxes[daily ? 0 : 3]);
    if (box.Get() == nullptr) {
        Fail(step,
             daily ? "the game data has no daily pack 0 with a level" : "the game data has no pack 0 with a level");
        co_return;
    }
    if (daily) {
        Say("check: prize-boxes daily Box0, Box1 and Box2 wait for taps");
        Pass(step);
        co_return;
    }
    box->OpenPrizeBox();
    const engine::Ref<PrizeBox>* watched = &box;
    co_await engine::WaitUntil([watched] { return watched->Get() == nullptr || (*watched)->HasSpilled(); });
    if (box.Get() == nullptr) {
        Fail(step, "the box was destroyed");
        co_return;
    }
    Say("check: prize-boxes pack Box3 opened, " + std::to_string(box->PrizeItems().size()) + " pieces landed");
    Pass(step);
}

bool CheckRunner::Quiet() {
    return !VoScene::IsPopupShowing() && !VoScene::IsPopupClosing() && !AdCardUp();
}

bool CheckRunner::AdCardUp() {
    return engine::AdNetwork::IsFullScreenAdShowing();
}

void CheckRunner::Pass(Step& step) {
    step.settled = true;
    step.passed = true;
    Say("check: " + step.text + " ok");
}

void CheckRunner::Fail(Step& step, const std::string& reason) {
    step.settled = true;
    failed = true;
    Say("check: " + step.text + " failed: " + reason);
}

void CheckRunner::Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
