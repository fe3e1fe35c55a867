#pragma once
// The scripted lessons on the first levels of pack 0: the mascot's speech popup, a dark curtain over the board
// with holes over the tiles to tap, and free copies of the booster buttons. A lesson is a short list of steps;
// each waits for one answer (a tap on the curtain, a matched pair of masked tiles, a tap on a booster copy). The
// board prepares a lesson at set-up, starts it after its entry animation, reports tile taps and ends it at the
// win; a lesson's completion is kept in the game record.
//
// A scene singleton; the operations the board and the play screen call are statics that forward to it.
#include "board_rules/TilePos.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "foundation/SingletonVexBehaviour.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TileUI;
class VoUIController;

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class TextMesh;
class TapItem;
} // namespace engine

class VoTutorialManager : public SingletonVexBehaviour<VoTutorialManager> {
public:
    enum class TutorialState { NONE = 0, READY = 1, ONGOING = 2, WAIT = 3, END = 4 };

    // Step types besides the boosters 0 (hint), 1 (bomb), 2 (shuffle) and 3 (timer).
    static constexpr int kInfoStep = 98;
    static constexpr int kTargetStep = 99;
    // The lesson that has the time limit: its clock hole shows and the board's clock waits for the curtain tap.
    static constexpr int kTimeLimitLesson = 6;
    // The list position of the lesson that never runs.
    static constexpr int kNeverRunLesson = 9;

    struct Step {
        int Type = kInfoStep;
        int Character = 0; // kept with the tables; nothing reads it
        engine::Vector3 PopupPos;
        std::vector<TilePos> MaskPos;
        std::array<bool, 2> targetSelected{false, false};

        bool IsItemTutorial() const { return Type >= 0 && Type <= 3; }
        bool IsTargetTutorial() const { return Type == kTargetStep; }
        // The position in MaskPos of the first cell equal to the given one cut to whole numbers, or -1.
        int GetMaskIndex(TilePos pos) const;
        // Flips the flag of a target cell; an index outside the two flags changes nothing.
        void SetTargetSelected(int index);
        bool IsBothTargetSelected() const { return targetSelected[0] && targetSelected[1]; }
    };

    // Scene parts, set by the overlay's layout.
    engine::Ref<engine::Camera> tutorialCam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> popupObj;
    engine::Ref<engine::TextMesh> msg;
    engine::Ref<engine::GameObject> timerMask;
    engine::Ref<engine::GameObject> tapToContinue;
    std::vector<engine::Ref<engine::GameObject>> maskObjects;
    std::vector<engine::Ref<engine::GameObject>> items;       // hint, bomb, shuffle, timer
    std::vector<engine::Ref<engine::GameObject>> lureEffects; // one glow per booster copy
    std::vector<engine::Ref<engine::ParticleSystem>> selectEffects;

    // The lesson tables (rebuilt at wake and by ReadyTutorial).
    std::vector<int> tutorialLevelsA;
    std::vector<std::vector<Step>> tutorials;

    // Where the speech bubble stands for a step that asks for `wanted` (local to the overlay, whose camera looks
    // at its origin): moved left off the pause button's column, and down until it lies inside the safe area below
    // the HUD's score row (`viewTop` is the top of the camera's view, `safeTopBand` the unsafe band at the top,
    // both in world units).
    static engine::Vector3 BubblePosition(engine::Vector3 wanted, float viewTop, float safeTopBand);
    static constexpr float kBubbleHalfHeight = 1.15f;
    static constexpr float kBubbleShiftX = -0.35f;
    // From the top of the safe area to the bottom of the HUD's score row.
    static constexpr float kHudScoreBand = 1.05f;

    static TutorialState State() { return state_; }
    static void SetState(TutorialState state) { state_ = state; }
    // A mask of a target step was tapped: the cell of that mask.
    inline static engine::Event<TilePos> onClickTarget;
    // The step shown has been answered.
    inline static engine::Event<> onFullfillTarget;

    // Whether the level index of pack 0 has a lesson that may run: not the never-run one, not cleared yet in the
    // game record, and the overlay is built (without it a lesson could not be answered).
    static bool IsTutorialLevel(int levelIndex);
    // Prepares the lesson of that level on the board; the overlay stays hidden until StartTutorial.
    static void ReadyTutorial(int levelIndex, VoUIController* board);
    static void StartTutorial();
    static bool HasNextStep();
    static void ShowNextStep();
    static void WaitTutorialEnd();
    // Whether the step shown is a booster step.
    static bool IsItemTutorial();
    // The board's tap on a tile while a lesson's target or info step is shown.
    static void SetTargetSelect(TilePos pos);
    // At the win: hides the overlay; marks the lesson cleared and saves the game record when its last step was
    // reached; forgets the lesson and the events' subscribers.
    static void EndTutorial();
    // When the level is left or lost: as EndTutorial without touching the game record.
    static void QuitTutorial();
    // The mascot's line of a lesson's step, upper-cased; empty for a step that has none.
    static std::string GetTobbinLine(int lesson, int step);
    // The state, the events and the registered instance; for tests.
    static void ResetStatics();

    // Taps on the overlay's parts.
    void OnClickCurtain(engine::TapItem* item);
    void OnClickMask(engine::TapItem* item);
    void OnClickTutorialItem(engine::TapItem* item);

    void HideTutorialUI();
    void ResetTutorialItems();

    // Read access for the board and tests.
    int TutorialIndex() const { return tutorialIndex; }
    int CurrentStep() const { return currentStep; }
    const Step* CurrentStepData() const;
    bool IsStepOnLoading() const { return isStepOnLoading; }
    bool IsTargetSatisfied() const { return isTargetSatisfied; }
    const std::vector<TilePos>& NeedMaskTiles() const { return needMaskTiles; }
    VoUIController* TargetController() const;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void BuildTables();
    void DoReadyTutorial(int levelIndex, VoUIController* board);
    void DoStartTutorial();
    bool DoHasNextStep() const;
    void DoShowNextStep();
    void DoSetTargetSelect(TilePos pos);
    void FinishTutorial(bool keepRecord);
    void ShowStep();
    Step* MutableStep() { return const_cast<Step*>(CurrentStepData()); }
    // A lesson is in progress: started and not yet ended or quit.
    bool IsLessonRunning() const;
    // The step shown takes answers: a lesson runs, the step has finished showing and is not yet answered.
    bool TakesAnswers() const;
    static bool TapsReachOverlay();
    void Answer();
    engine::Routine CoShowStep();
    // A world point of the board's camera seen at the same screen point through the tutorial camera.
    engine::Vector3 GetCurrentCameraPos(engine::Vector3 worldPos) const;
    // The rectangle the tile view's face covers on the screen, in the curtain's local units.
    std::optional<engine::Rect> CurtainHoleOver(const TileUI& view) const;
    // Cuts the curtain open over those rectangles (none: it dims everything).
    void CutCurtainHoles(std::vector<engine::Rect> holes);

    std::vector<Step>* currentTutorial = nullptr;
    int tutorialIndex = -1;
    int currentStep = 0;
    bool isStepOnLoading = false;
    bool isTargetSatisfied = false;
    bool clockHeld = false; // the board's clock is paused until the curtain is tapped
    bool registered_ = false;
    engine::Coroutine stepRoutine_;
    std::vector<TilePos> needMaskTiles;
    engine::Ref<VoUIController> targetController; // the board of the lesson, not owned

    inline static TutorialState state_ = TutorialState::NONE;
};
