#pragma once
// The checks of one run of the game binary and what they say: one "check:" line for each step, named as it was
// written without "--check-" ("check: scene LevelScene 0 0 ok", "check: tap dailyBtn failed: REASON"), and the run's
// exit status, 3 when a step failed or did not finish ("check: STEP failed: unfinished").
//
// A run has either one filed check (--check-tiles, --check-board, --check-levels with --check-play) or the game's
// steps. A filed check builds its own first scene or start and settles its one step through FiledCheckSettle.
// The game's steps run in the real game, on the game's delayed-call object, from the first frame at which the
// director's loading window no longer shows; they run in a fixed order of slots, whatever the order written (the
// taps in their written order), each beginning once no popup shows or closes and no ad card is up, and each
// failing when it has not settled 20 seconds after it began (the end of a level: 300 seconds, as a whole level may
// be played). The first failure ends the steps. A run without a window then ends 30 frames after the last step
// settled (when a popup or an ad card is still moving or up then, 30 frames after it has ended, 20 seconds at
// most); a window stays open for the player.
//
//   scene NAME [INT...]  changes to that scene with the numbers as its parameter (the level select and the play
//                        scene after their pack's thumbnails have loaded): ok once it is the current scene; the
//                        numbers of those two and of the daily calendar are checked against the game data before
//                        the game starts (SceneParameterProblem)
//   end PACK LEVEL WIN|LOSE|TIMEOVER
//                        enters that level of the play scene (as scene PlayScene PACK LEVEL does) and, once it runs
//                        with its board taking taps, ends it: WIN plays it to its win by taps (TapPlayer; a free
//                        shuffle when no pair is left), LOSE through the board's forced game over, TIMEOVER through
//                        the rules' time over (a level without a TIME mission fails); ok, with a line naming the
//                        popup ("check: end 1 5 LOSE ContinueAsetPopup on top, coin price 60"), once the clear popup
//                        has ended its star sequence (and popped its mascot up) or the continue offer is on top, no
//                        ad card up; a screenshot run keeps that frame as its picture
//   popup NAME           shows that popup: ok once it is on top with its show ended
//   tap OBJECT-PATH      taps the object of that path under the top popup, the open pages, the overlays or the
//                        current scene (a bare name anywhere below them), through the engine's input as a finger
//                        would: ok once its tap item or canvas button clicked
//   hit X Y              reports what a finger going down at that pixel of the screen (from its top-left corner)
//                        reaches, and what was drawn on top there in the last frame, by object path from the scene's
//                        root: "check: hit 360 640 -> PopupWnd/SettingPopup/bg, drawn: PopupWnd/SettingPopup/panel"
//                        ("nothing" for none); ok once said
//   ads                  once the advertisement wrapper has started, an interstitial, then after it closed a
//                        rewarded video, each action saying when it runs; a screenshot run keeps the frame of the
//                        reward as its picture
//   prize-boxes pack|daily
//                        first of all, shows the panel "PrizeBoxCheck" above every screen: pack: Box3 of pack 0's first
//                        level, opened at once (OpenPrizeBox), ok once its pieces have landed; daily: Box0 to Box2 of
//                        daily pack 0's first level at price 0, ok once shown, for a tap (PrizeBoxCheck/Box0) to open
//   services             once the remote configuration's start has ended (FIRE_BASE_REMOTE_CFG_INIT), prints the
//                        facade's flags, the remote values and the analytics events recorded; then sends the game to
//                        the background and back and prints the stored alarm list and its key entries; fails when
//                        the start ended without success (and at once in an --offline run, which never starts it)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class CheckRunner {
public:
    // The exit status of a run in which a check failed or did not finish.
    static constexpr int kFailedExitCode = 3;
    // How long a step of the game may take from its start to its settling, in unscaled game seconds.
    static constexpr float kStepSeconds = 20.0f;
    // How long the end of a level may take: a whole level played by taps.
    static constexpr float kEndStepSeconds = 300.0f;
    // Free shuffles the end step gives a played level that has no pair or no clearing order left.
    static constexpr int kMaxFreeShuffles = 3;
    // Frames between the last step's settling and the end of a run without a window.
    static constexpr int kFramesBeforeQuit = 30;
    static constexpr float kSecondsToQuietBeforeQuit = 20.0f;

    // What a filed check calls with its outcome once it has one: empty when it passed, otherwise why not.
    using Settle = std::function<void(const std::string& problem)>;

    explicit CheckRunner(const engine::AppOptions& options);
    CheckRunner(const CheckRunner&) = delete;
    CheckRunner& operator=(const CheckRunner&) = delete;

    // Why the game data cannot take the numbers of the scene step NAME: the level select (LevelScene PACK LEVEL, or
    // no numbers for the pack it showed last) and the play scene (PlayScene PACK LEVEL) open on a level of a pack,
    // which must be in the data, as the end step's level must ("there is no pack -1: the data has packs 0 to 9",
    // "PlayScene needs PACK LEVEL"); the daily calendar (DailyScene) takes no numbers, 0 (opened from the pack map),
    // 1 PACK LEVEL (from that level's select) or 2 MONTH DAY (after that day's level of daily pack MONTH), each of the
    // data ("there is no daily pack 12: the data has daily packs 0 to 11"); empty when it can, and for the other
    // scenes. Once the data is loaded.
    static std::string SceneParameterProblem(const std::string& scene, const std::vector<int>& numbers);

    bool HasGameSteps() const { return !filed && !steps.empty(); }
    // The settling of the filed check's step; it must outlive the run's engine objects (it does in main).
    Settle FiledCheckSettle();
    // Starts the game's steps; after the game has started. Nothing happens without steps.
    void Start();
    // For AppLoop::Setup::screenshotNow: true once, on the frame a step wants as the run's picture.
    bool ScreenshotNow();
    // After the run: the line of every step that did not settle, and the run's exit status (`runCode` when the
    // run itself failed).
    int Finish(int runCode);

    // The step texts in the order they run; for tests.
    std::vector<std::string> StepTexts() const;

private:
    // The order in which the game's steps run.
    enum class Slot { Fixture, Scene, Play, Popup, Tap, Hit, Report, Services };

    struct Step {
        engine::AppOptions::CheckStep written;
        std::string text;
        Slot slot = Slot::Report;
        engine::Routine (CheckRunner::*run)(Step&) = nullptr;
        float seconds = kStepSeconds;
        bool settled = false;
        bool passed = false;
    };

    // One row of the table of the game's steps: its option, its slot, its body and its time to settle.
    struct Row {
        const char* option;
        Slot slot;
        engine::Routine (CheckRunner::*run)(Step&);
        float seconds = kStepSeconds;
    };
    static const std::vector<Row>& Rows();

    // A thing to tap: the object, and when it cannot take a finger's tap, why not.
    struct TapTarget {
        engine::GameObject* object = nullptr;
        std::string problem;
    };
    static TapTarget FindTapTarget(const std::string& path);
    static std::string TapProblem(engine::GameObject* object);

    engine::Routine RunSteps();
    engine::Routine RunScene(Step& step);
    engine::Routine RunEnd(Step& step);
    // The end step's win: the level played by taps, with free shuffles where it sticks; empty, or why not.
    engine::Routine PlayToWin(std::string* problem);
    engine::Routine RunPopup(Step& step);
    engine::Routine RunTap(Step& step);
    engine::Routine RunHit(Step& step);
    engine::Routine RunAds(Step& step);
    engine::Routine RunServices(Step& step);
    engine::Routine RunPrizeBoxes(Step& step);

    // No popup show or close runs and no ad card is up: a step may begin.
    static bool Quiet();
    // Whether a full-screen advertisement card is up.
    static bool AdCardUp();
    void Pass(Step& step);
    void Fail(Step& step, const std::string& reason);
    static void Say(const std::string& line);

    std::vector<Step> steps;
    bool filed = false;
    bool windowless = false;
    bool failed = false;
    bool screenshotWanted = false;
    bool screenshotTaken = false;
    bool offline = false;
    // How the remote configuration's start ended, once it has (heard from Start on, before the first frame).
    std::optional<bool> remoteConfigStarted;
    engine::LifeToken alive;
};
