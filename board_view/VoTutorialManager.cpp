/*
 * Runs the guided lessons: it picks a lesson by level, shows its steps on the overlay and decides
 * when a step has been answered. The static calls forward to the one instance and do little or
 * nothing without it. ReadyTutorial must come before StartTutorial; each step is then shown by a
 * coroutine, during which taps are refused, and an answer hides the overlay and raises
 * onFullfillTarget. ShowNextStep moves on, and EndTutorial or QuitTutorial clears up. Lesson
 * numbers are positions shared by the level list, the step tables, the spoken lines and the saved
 * record, so these must keep the same order.
 */
#include "board_view/VoTutorialManager.h"

#include "board_view/TileUI.h"
#include "board_view/TutorialCurtain.h"
#include "board_view/VoUIController.h"
#include "data/schema/DataContainer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/text/TextFormat.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Step = VoTutorialManager::Step;

// The popup's z of -1 keeps the bubble in front of the masks and the curtain. The height is a wish
// that BubblePosition may lower.
Step Info(float popupY, std::vector<TilePos> masks = {}, int character = 0) {
    Step step;
    step.Type = VoTutorialManager::kInfoStep;
    step.Character = character;
    step.PopupPos = {0.0f, popupY, -1.0f};
    step.MaskPos = std::move(masks);
    return step;
}

// Differs from Info only by its type, which makes the tiles and not the curtain answer the step.
Step Target(float popupY, std::vector<TilePos> masks) {
    Step step = Info(popupY, std::move(masks));
    step.Type = VoTutorialManager::kTargetStep;
    return step;
}

// The type is also the booster's index in items, lureEffects and selectEffects: 0 hint, 1 bomb, 2
// shuffle, 3 timer.
Step Booster(int type, float popupY) {
    Step step = Info(popupY);
    step.Type = type;
    return step;
}

// The mascot's lines by lesson and step, as written; shown upper-cased.
const std::vector<std::vector<const char*>>& Lines() {
    // The outer index is the lesson and the inner one the step, as in BuildTables. Lesson 3, step
    // 1 is the line about the two tiles beside the baby bird. A step added to one table needs its
    // line here, or the bubble is empty.
    static const std::vector<std::vector<const char*>> lines{
        {"Hi! I'm Pemmo.\nI lost all my food.\nHelp me to find them.",
         "Select two free tiles\nwith same symbol\nto remove them.",
         "Good job!\nRemove the top tiles\nto free the under tiles."},
        {"You can match\n'Bamboo' tiles although\nthey look different.",
         "Also, You can match\n'Season' tiles although\nthey look different."},
        {"Try 'Shuffle' as many\nas you want. It \nshuffles tiles instantly!"},
        {"Oh! Baby birds are stuck\nbetween the tiles.\nLet's save them!",
         "Remove the two tiles\nat the side of the\nbaby bird!"},
        {"Try 'Hint' as many as\nyou want.\nIt shows a pair of tiles!"},
        {"Try 'Bomb' as many as\nyou want. It removes\nthree random pairs!"},
        {"This level has a time\nlimit. Clear the level\nwithin the time!"},
        {"Try 'Timer' as many as\nyou want.\nIt adds 30 seconds!"},
        {"There are green mahjong!\nCollect them by\nmatching themselves."},
        {"You can touch\nthe tile to see\nthe tile type."},
    };
    return lines;
}

// Null when either the data root or its game record is absent; callers must check before using the
// record.
Data::GameData* GameRecordHolder() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr ? root->gameData.get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

// Empty references are skipped, so a null object never matches one; -1 means the object is not in
// the list.
template <class T> int IndexOf(const std::vector<engine::Ref<T>>& list, const engine::GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() != nullptr && list[i].Get() == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

// ---- Step ----

int VoTutorialManager::Step::GetMaskIndex(TilePos pos) const {
    // Fractions are cut towards zero, so x 7.9 finds a cell at 7. All three coordinates must then
    // agree.
    const TilePos cut{std::trunc(pos.x), std::trunc(pos.y), std::trunc(pos.z)};
    for (std::size_t i = 0; i < MaskPos.size(); ++i) {
        if (MaskPos[i] == cut) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// This is a toggle: choosing the same tile again takes the choice back. An index of -1, which
// GetMaskIndex gives for a tile outside the step, is ignored.
void VoTutorialManager::Step::SetTargetSelected(int index) {
    if (index >= 0 && index < static_cast<int>(targetSelected.size())) {
        targetSelected[static_cast<std::size_t>(index)] = !targetSelected[static_cast<std::size_t>(index)];
    }
}

// ---- statics ----

bool VoTutorialManager::IsTutorialLevel(int levelIndex) {
    VoTutorialManager* self = Instance();
    if (self == nullptr) {
        return false;
    }
    const auto it = std::find(self->tutorialLevelsA.begin(), self->tutorialLevelsA.end(), levelIndex);
    if (it == self->tutorialLevelsA.end()) {
        return false;
    }
    // The place in the list is the lesson number: level index 6 stands at position 4, the hint
    // lesson, so tutorialCleared[4] decides whether it still runs.
    const auto position = static_cast<std::size_t>(it - self->tutorialLevelsA.begin());
    if (position == static_cast<std::size_t>(kNeverRunLesson)) {
        return false;
    }
    if (self->curtain.Get() == nullptr) {
        // Without its overlay a lesson could not be answered and would hold the board for good.
        engine::Log::Warning("VoTutorialManager.IsTutorialLevel : the tutorial overlay is not built; no lesson runs");
        return false;
    }
    Data::GameData* game = GameRecordHolder();
    if (game == nullptr) {
        // Without the game record a lesson could never be marked cleared; none runs.
        engine::Log::Error("VoTutorialManager.IsTutorialLevel : no game data is loaded");
        return false;
    }
    const std::vector<bool>& cleared = game->record().tutorialCleared;
    // A position beyond the end of the record counts as not cleared.
    return !(position < cleared.size() && cleared[position]);
}

void VoTutorialManager::ReadyTutorial(int levelIndex, VoUIController* board) {
    if (VoTutorialManager* self = Instance()) {
        self->DoReadyTutorial(levelIndex, board);
    }
}

void VoTutorialManager::StartTutorial() {
    if (VoTutorialManager* self = Instance()) {
        self->DoStartTutorial();
    }
}

bool VoTutorialManager::HasNextStep() {
    VoTutorialManager* self = Instance();
    return self != nullptr && self->DoHasNextStep();
}

void VoTutorialManager::ShowNextStep() {
    if (VoTutorialManager* self = Instance()) {
        self->DoShowNextStep();
    }
}

void VoTutorialManager::WaitTutorialEnd() {
    // The lesson still counts as running in this state, so IsLessonRunning and the tap checks
    // treat it like ONGOING.
    state_ = TutorialState::WAIT;
}

bool VoTutorialManager::IsItemTutorial() {
    VoTutorialManager* self = Instance();
    const Step* step = self != nullptr ? self->CurrentStepData() : nullptr;
    return step != nullptr && step->IsItemTutorial();
}

void VoTutorialManager::SetTargetSelect(TilePos pos) {
    if (VoTutorialManager* self = Instance()) {
        self->DoSetTargetSelect(pos);
    }
}

void VoTutorialManager::EndTutorial() {
    if (VoTutorialManager* self = Instance()) {
        // Does the same clearing up as QuitTutorial; the flag only allows the lesson to be
        // recorded as cleared.
        self->FinishTutorial(true);
    }
}

void VoTutorialManager::QuitTutorial() {
    if (VoTutorialManager* self = Instance()) {
        self->FinishTutorial(false);
    }
}

std::string VoTutorialManager::GetTobbinLine(int lesson, int step) {
    const auto& lines = Lines();
    if (lesson < 0 || lesson >= static_cast<int>(lines.size())) {
        return {};
    }
    const auto& steps = lines[static_cast<std::size_t>(lesson)];
    if (step < 0 || step >= static_cast<int>(steps.size())) {
        return {};
    }
    // Lines are stored in mixed case and raised here, so each caller gets the displayed form; the
    // line breaks are part of the text.
    return engine::TextFormat::ToUpper(steps[static_cast<std::size_t>(step)]);
}

void VoTutorialManager::ResetStatics() {
    // The state and both events are static and would outlive the instance, so they are reset along
    // with it.
    state_ = TutorialState::NONE;
    onClickTarget.Clear();
    onFullfillTarget.Clear();
    ResetInstance();
}

// ---- instance ----

void VoTutorialManager::Init() {
    // Marks the manager whose Init has run. OnDestroy clears the shared statics only for such a
    // manager, so destroying any other leaves a running lesson untouched.
    registered_ = true;
    HideTutorialUI();
    ResetTutorialItems();
    BuildTables();
    state_ = TutorialState::NONE;
}

void VoTutorialManager::OnDestroy() {
    // The lesson's statics go with the manager that ran it, so the next scene starts from NONE.
    if (registered_) {
        state_ = TutorialState::NONE;
        onClickTarget.Clear();
        onFullfillTarget.Clear();
    }
}

void VoTutorialManager::BuildTables() {
    // A position here is the lesson number and also the index in the saved tutorialCleared list.
    // Inserting a level in the middle would shift the meaning of flags already saved.
    tutorialLevelsA = {0, 1, 3, 4, 6, 9, 11, 12, 17, 99};
    tutorials.clear();
    // Rows must stay in the order of the levels above. Each step gives a popup height and the
    // cells it points at; mask i is laid over cell i.
    tutorials.push_back(
        {Info(4.0f, {}, 1), Target(0.0f, {{7, 20, 0}, {13, 20, 0}}), Target(5.5f, {{6, 16, 1}, {14, 16, 1}})});
    tutorials.push_back({Target(5.5f, {{9, 13, 1}, {13, 13, 1}}), Target(5.5f, {{6, 13, 0}, {16, 13, 0}})});
    tutorials.push_back({Booster(2, 5.5f)});
    tutorials.push_back({Info(5.5f, {{6, 13, 0}, {10, 16, 0}, {14, 13, 0}, {10, 10, 0}, {10, 13, 1}}, 1),
                         Target(5.5f, {{8, 13, 1}, {12, 13, 1}})});
    tutorials.push_back({Booster(0, 5.5f)});
    tutorials.push_back({Booster(1, 5.5f)});
    tutorials.push_back({Info(4.0f)});
    tutorials.push_back({Booster(3, 4.0f)});
    tutorials.push_back({Info(5.5f, {{10, 15, 0}, {10, 13, 0}})});
    tutorials.push_back({Target(5.5f, {{9, 14, 4}})});
    // The tables are rebuilt for every lesson, so a lesson in progress never points into old ones.
    currentTutorial = nullptr;
}

void VoTutorialManager::DoReadyTutorial(int levelIndex, VoUIController* board) {
    // Stopped before the tables are rebuilt, because a step still being shown holds a pointer into
    // them.
    StopCoroutine(stepRoutine_);
    BuildTables();
    const auto it = std::find(tutorialLevelsA.begin(), tutorialLevelsA.end(), levelIndex);
    // For a level without a lesson currentTutorial stays null after the rebuild, so a later
    // StartTutorial logs an error and shows nothing.
    if (it == tutorialLevelsA.end()) {
        engine::Log::Error("VoTutorialManager.ReadyTutorial : level index " + std::to_string(levelIndex) +
                           " has no lesson");
        return;
    }
    state_ = TutorialState::READY;
    tutorialIndex = static_cast<int>(it - tutorialLevelsA.begin());
    currentTutorial = &tutorials[static_cast<std::size_t>(tutorialIndex)];
    currentStep = 0;
    isStepOnLoading = false;
    isTargetSatisfied = false;
    clockHeld = false;
    // Emptied before HideTutorialUI below, which would otherwise switch off forced matching at the
    // earlier lesson's cells on the new board.
    needMaskTiles.clear();
    targetController = board;
    HideTutorialUI();
    ResetTutorialItems();
}

void VoTutorialManager::DoStartTutorial() {
    if (currentTutorial == nullptr) {
        engine::Log::Error("VoTutorialManager.StartTutorial : no lesson is ready");
        return;
    }
    state_ = TutorialState::ONGOING;
    // Raised before the coroutine starts, so taps are refused from this moment until the step is
    // fully shown.
    isStepOnLoading = true;
    ShowStep();
}

bool VoTutorialManager::DoHasNextStep() const {
    // A lesson with three steps has a next one at step 1, as 2 < 3, but not at step 2, as 3 < 3
    // fails.
    return currentTutorial != nullptr && currentStep + 1 < static_cast<int>(currentTutorial->size());
}

void VoTutorialManager::DoShowNextStep() {
    if (!DoHasNextStep()) {
        return;
    }
    isStepOnLoading = true;
    ++currentStep;
    ShowStep();
}

void VoTutorialManager::ShowStep() {
    // Two of these coroutines would fight over the same masks and flags, so the earlier one is
    // ended first.
    StopCoroutine(stepRoutine_);
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("VoTutorialManager : the tutorial overlay is inactive; the step cannot show");
        return;
    }
    stepRoutine_ = StartCoroutine(CoShowStep());
}

// Null without a lesson or when the index is outside it. The pointer is valid only until
// BuildTables runs again.
const VoTutorialManager::Step* VoTutorialManager::CurrentStepData() const {
    if (currentTutorial == nullptr || currentStep < 0 || currentStep >= static_cast<int>(currentTutorial->size())) {
        return nullptr;
    }
    return &(*currentTutorial)[static_cast<std::size_t>(currentStep)];
}

VoUIController* VoTutorialManager::TargetController() const {
    return targetController.Get();
}

bool VoTutorialManager::IsLessonRunning() const {
    return currentTutorial != nullptr && (state_ == TutorialState::ONGOING || state_ == TutorialState::WAIT);
}

bool VoTutorialManager::TakesAnswers() const {
    // The loading flag falls at the end of CoShowStep; the satisfied flag is raised by Answer and
    // falls at the same place. Between them they let a step be answered only while it stands fully
    // shown.
    return IsLessonRunning() && !isStepOnLoading && !isTargetSatisfied;
}

void VoTutorialManager::DoSetTargetSelect(TilePos pos) {
    // Taps while a step loads or after it was answered (the pair still flying) are no answers.
    if (!TakesAnswers()) {
        return;
    }
    Step* step = MutableStep();
    if (step == nullptr) {
        return;
    }
    // In lesson 0, step 1, choosing (7, 20, 0) toggles target 0 and (13, 20, 0) toggles target 1;
    // the step is answered once IsBothTargetSelected holds.
    step->SetTargetSelected(step->GetMaskIndex(pos));
    if (step->IsBothTargetSelected()) {
        Answer();
    }
}

void VoTutorialManager::Answer() {
    // The order matters: the flag refuses further taps, the overlay is hidden, and only then are
    // the listeners told. A listener may show the next step at once, and hiding after that would
    // remove the new step.
    isTargetSatisfied = true;
    HideTutorialUI();
    onFullfillTarget.Raise();
}

void VoTutorialManager::FinishTutorial(bool keepRecord) {
    StopCoroutine(stepRoutine_);
    // Needs the board and needMaskTiles to undo forced matching, so it must run before both are
    // cleared below.
    HideTutorialUI();
    ResetTutorialItems();
    // Reached with the clock still held when the lesson ends before the curtain was tapped; the
    // board's time must not stay paused.
    if (clockHeld) {
        if (VoUIController* board = targetController.Get()) {
            board->ResumeTime();
        }
        clockHeld = false;
    }
    state_ = TutorialState::END;
    // Only a lesson that stands on its last step is recorded: one with three steps needs
    // currentStep 2. Ending earlier leaves it to run again.
    if (keepRecord && currentTutorial != nullptr && currentStep == static_cast<int>(currentTutorial->size()) - 1) {
        if (Data::GameData* game = GameRecordHolder()) {
            std::vector<bool>& cleared = game->record().tutorialCleared;
            if (tutorialIndex >= 0 && tutorialIndex < static_cast<int>(cleared.size())) {
                cleared[static_cast<std::size_t>(tutorialIndex)] = true;
                game->SaveContext();
            }
        } else {
            engine::Log::Error("VoTutorialManager.EndTutorial : no game data is loaded; the lesson is not kept");
        }
    }
    currentTutorial = nullptr;
    targetController = nullptr;
    tutorialIndex = -1;
    currentStep = 0;
    isStepOnLoading = false;
    isTargetSatisfied = false;
    needMaskTiles.clear();
    // Listeners are dropped with the lesson, so whoever wants these events has to subscribe again
    // for the next one.
    onClickTarget.Clear();
    onFullfillTarget.Clear();
}

// ---- taps on the overlay ----

// The overlay has its own camera under the popups' cameras, which the scene manager's curtains do not cover: an
// open popup takes the overlay's taps.
bool VoTutorialManager::TapsReachOverlay() {
    return !VoScene::IsPopupOpen();
}

void VoTutorialManager::OnClickCurtain(engine::TapItem* /*item*/) {
    if (!TapsReachOverlay() || !TakesAnswers()) {
        return;
    }
    const Step* step = CurrentStepData();
    // Only information steps are answered by tapping anywhere; for a target or booster step a tap
    // on the curtain does nothing.
    if (step == nullptr || step->Type != kInfoStep) {
        return;
    }
    // Time runs again before the listeners hear of the answer. Clearing the flag keeps
    // FinishTutorial from resuming a second time.
    if (clockHeld) {
        if (VoUIController* board = targetController.Get()) {
            board->ResumeTime();
        }
        clockHeld = false;
    }
    Answer();
}

void VoTutorialManager::OnClickMask(engine::TapItem* item) {
    if (!TapsReachOverlay() || !TakesAnswers()) {
        return;
    }
    const Step* step = CurrentStepData();
    if (step == nullptr || !step->IsTargetTutorial() || item == nullptr) {
        return;
    }
    const int index = IndexOf(maskObjects, item->gameObject());
    // All masks share this handler, and a step may use fewer masks than exist, so the index is
    // checked against the step's own cells.
    if (index < 0 || index >= static_cast<int>(step->MaskPos.size())) {
        return;
    }
    // Only reports the cell that was tapped. The choice itself is recorded in DoSetTargetSelect,
    // not here.
    onClickTarget.Raise(step->MaskPos[static_cast<std::size_t>(index)]);
}

void VoTutorialManager::OnClickTutorialItem(engine::TapItem* item) {
    // A booster step is never marked answered: its copy stays usable for the rest of the lesson.
    if (!TapsReachOverlay() || !TakesAnswers() || item == nullptr) {
        return;
    }
    const Step* step = CurrentStepData();
    if (step == nullptr || !step->IsItemTutorial()) {
        return;
    }
    const int k = IndexOf(items, item->gameObject());
    if (k < 0 || k > 3) {
        return;
    }
    if (k < static_cast<int>(lureEffects.size())) {
        SetActive(lureEffects[static_cast<std::size_t>(k)], false);
    }
    // The booster button stays visible, since hiding the overlay does not touch the items. The
    // curtain and bubble go even if the board is missing or busy with another item, in which case
    // nothing is played or raised.
    HideTutorialUI();
    VoUIController* board = targetController.Get();
    if (board == nullptr || board->IsOnItemUse()) {
        return;
    }
    if (k < static_cast<int>(selectEffects.size())) {
        if (engine::ParticleSystem* burst = selectEffects[static_cast<std::size_t>(k)].Get()) {
            burst->Restart();
        }
    }
    switch (k) {
    case 0:
        VoKWSoundHelper::Play("item_hint");
        board->Hint(false);
        break;
    case 1:
        VoKWSoundHelper::Play("item_bomb");
        board->Bomb(false);
        break;
    case 2:
        VoKWSoundHelper::Play("item_shuffle");
        board->Shuffle(false);
        break;
    default:
        VoKWSoundHelper::Play("item_timer");
        board->AddExtraTime(false);
        break;
    }
    // Raised directly and not through Answer, which would mark the step as satisfied and refuse
    // further use of the booster.
    onFullfillTarget.Raise();
}

// ---- the overlay ----

void VoTutorialManager::HideTutorialUI() {
    // The holes are closed while the curtain is being put away, so the next step starts with a
    // whole one.
    CutCurtainHoles({});
    SetActive(curtain, false);
    SetActive(popupObj, false);
    for (const auto& mask : maskObjects) {
        SetActive(mask, false);
    }
    SetActive(timerMask, false);
    SetActive(tapToContinue, false);
    if (VoUIController* board = targetController.Get()) {
        // Takes back the forced matching that CoShowStep gave to the first lesson's tiles. The
        // list is kept, so hiding twice repeats harmless calls with the same value.
        for (const TilePos& pos : needMaskTiles) {
            board->SetForceMatchable(pos, false);
        }
    }
}

// Kept apart from HideTutorialUI because a booster button has to outlast the hiding that follows
// its own tap.
void VoTutorialManager::ResetTutorialItems() {
    for (const auto& item : items) {
        SetActive(item, false);
    }
    for (const auto& glow : lureEffects) {
        SetActive(glow, false);
    }
}

engine::Vector3 VoTutorialManager::BubblePosition(engine::Vector3 wanted, float viewTop, float safeTopBand) {
    // The highest centre at which the bubble's top edge stays below the safe area and the score
    // band. A wanted y above it is lowered to it; a lower one is kept.
    const float highest = viewTop - safeTopBand - kHudScoreBand - kBubbleHalfHeight;
    return {wanted.x + kBubbleShiftX, std::min(wanted.y, highest), wanted.z};
}

std::optional<engine::Rect> VoTutorialManager::CurtainHoleOver(const TileUI& view) const {
    const engine::GameObject* cover = curtain.Get();
    const engine::Sprite* face = view.tileImage.Get();
    if (cover == nullptr || face == nullptr) {
        // Without a hole the tile merely stays dimmed; the caller skips it.
        return std::nullopt;
    }
    // The face's corners as the board camera shows them, in the curtain's own units.
    const engine::Bounds drawn = face->bounds();
    const engine::Vector3 low = cover->transform()->InverseTransformPoint(GetCurrentCameraPos(drawn.min()));
    const engine::Vector3 high = cover->transform()->InverseTransformPoint(GetCurrentCameraPos(drawn.max()));
    // The smaller and larger values are sorted out here, because the conversions need not keep the
    // two corners in order.
    return engine::Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                                    std::max(low.y, high.y));
}

void VoTutorialManager::CutCurtainHoles(std::vector<engine::Rect> holes) {
    engine::GameObject* cover = curtain.Get();
    if (auto* shade = cover != nullptr ? cover->GetComponent<TutorialCurtain>() : nullptr) {
        shade->SetHoles(std::move(holes));
    }
}

engine::Vector3 VoTutorialManager::GetCurrentCameraPos(engine::Vector3 worldPos) const {
    VoUIController* board = targetController.Get();
    engine::ToolkitCamera* boardCamera = board != nullptr ? board->qk2dCam.Get() : nullptr;
    engine::Camera* from = boardCamera != nullptr ? boardCamera->screenCamera() : nullptr;
    engine::Camera* to = tutorialCam.Get();
    if (from == nullptr || to == nullptr) {
        engine::Log::Error("VoTutorialManager.GetCurrentCameraPos : the board or the tutorial has no camera");
        return worldPos;
    }
    // Goes through the screen because the two cameras may differ in place and zoom: the result is
    // the point that the overlay's camera draws at the same pixel. Its z is not the overlay's, so
    // callers set their own depth afterwards.
    return to->ScreenToWorldPoint(from->WorldToScreenPoint(worldPos));
}

// Shows the current step in order: bubble and line, the clock if this lesson holds it, then either
// a booster button or the tile masks with their holes. Taps are accepted only after the last wait.
engine::Routine VoTutorialManager::CoShowStep() {
    const Step* step = CurrentStepData();
    if (step == nullptr) {
        co_return;
    }
    const int lesson = tutorialIndex;
    SetActive(curtain, true);
    SetActive(popupObj, true);
    VoKWSoundHelper::Play("popup_tutorial");
    if (engine::GameObject* popup = popupObj.Get()) {
        float viewTop = engine::Camera::kDesignOrthographicSize;
        float safeTopBand = 0.0f;
        if (const engine::Camera* camera = tutorialCam.Get()) {
            viewTop = camera->orthographicSize();
            const float height = static_cast<float>(engine::Screen::height());
            // The strip above the safe area, turned from pixels into world units. With height
            // 1280, a safe top at 1200 and viewTop 6.4 it is 80 / 1280 * 12.8 = 0.8 units.
            if (height > 0.0f)
                safeTopBand = (height - engine::Screen::safeArea().yMax()) / height * 2.0f * viewTop;
        }
        popup->transform()->SetLocalPosition(BubblePosition(step->PopupPos, viewTop, safeTopBand));
    }
    if (engine::TextMesh* text = msg.Get()) {
        text->SetText(GetTobbinLine(lesson, currentStep));
    }
    VoUIController* board = targetController.Get();
    if (lesson == kTimeLimitLesson) {
        // The clock waits until the player has read the line and tapped the curtain.
        if (engine::GameObject* hole = timerMask.Get()) {
            engine::GameObject* clock = board != nullptr ? board->timeMissionRoot.Get() : nullptr;
            if (clock != nullptr) {
                engine::Vector3 place = GetCurrentCameraPos(clock->transform()->position());
                hole->transform()->SetPosition(place);
                engine::Vector3 local = hole->transform()->localPosition();
                // The conversion gives a z that does not suit the overlay, so the local depth is
                // put back to 1, in front of the curtain at 5.
                hole->transform()->SetLocalPosition({local.x, local.y, 1.0f});
            }
            hole->SetActive(true);
        }
        if (board != nullptr) {
            board->PauseTime();
            // Remembers that a resume is owed; OnClickCurtain or FinishTutorial pays it.
            clockHeld = true;
        }
    }

    if (step->IsItemTutorial()) {
        const auto type = static_cast<std::size_t>(step->Type);
        // A booster step cuts no holes: its button lies in front of the curtain and is bright
        // anyway.
        if (type < items.size()) {
            SetActive(items[type], true);
        }
        if (type < lureEffects.size()) {
            SetActive(lureEffects[type], true);
        }
    } else {
        co_await engine::WaitForSeconds(0.1f);
        // The step and the board are looked up again, since either may have gone during the wait.
        step = CurrentStepData();
        if (step == nullptr) {
            co_return;
        }
        board = targetController.Get();
        std::vector<engine::Rect> holes;
        // Walks every mask, not just the step's cells, so that masks left over from a longer step
        // are switched off.
        for (std::size_t i = 0; i < maskObjects.size(); ++i) {
            engine::GameObject* mask = maskObjects[i].Get();
            if (mask == nullptr) {
                continue;
            }
            const bool shown = i < step->MaskPos.size();
            mask->SetActive(shown);
            if (!shown) {
                continue;
            }
            const TilePos cell = step->MaskPos[i];
            TileUI* view = board != nullptr ? board->GetTileByPos(cell) : nullptr;
            if (view == nullptr) {
                engine::Log::Error("VoTutorialManager : no tile at the lesson's cell (" + std::to_string(cell.x) +
                                   ", " + std::to_string(cell.y) + ", " + std::to_string(cell.z) + ")");
                // A mask without its tile would point at nothing, so it is hidden again and the
                // other cells go on.
                mask->SetActive(false);
                continue;
            }
            board->SetForceMatchable(cell, true);
            // Only lesson 0's cells are remembered for undoing, each once; its two target steps
            // bring the list to four.
            if (lesson == 0 && std::find(needMaskTiles.begin(), needMaskTiles.end(), cell) == needMaskTiles.end()) {
                needMaskTiles.push_back(cell);
            }
            mask->transform()->SetPosition(GetCurrentCameraPos(view->transform()->position()));
            const engine::Vector3 local = mask->transform()->localPosition();
            // At depth 1 the mask's tap box lies before the curtain's at 5, so a tap on the tile
            // reaches OnClickMask first.
            mask->transform()->SetLocalPosition({local.x, local.y, 1.0f});
            mask->transform()->SetLocalScale(engine::Vector3::one());
            for (engine::Sprite* sprite : mask->GetComponentsInChildren<engine::Sprite>(true)) {
                engine::Color color = sprite->color();
                // Only the opacity is restored; the tint of the frame and hand is kept.
                color.a = 1.0f;
                sprite->SetColor(color);
            }
            if (std::optional<engine::Rect> hole = CurtainHoleOver(*view)) {
                holes.push_back(*hole);
            }
        }
        // What the step points at is lit: the curtain dims everything but the tiles and the clock in its holes.
        const engine::GameObject* clockHole = timerMask.Get();
        const engine::GameObject* cover = curtain.Get();
        // The clock's mask is active only in the time limit lesson. Its bounds are already in the
        // overlay's world, so unlike a tile's they need no change of camera.
        if (clockHole != nullptr && clockHole->activeSelf() && cover != nullptr) {
            if (const auto* frame = clockHole->GetComponent<engine::Sprite>()) {
                const engine::Bounds drawn = frame->bounds();
                const engine::Vector3 low = cover->transform()->InverseTransformPoint(drawn.min());
                const engine::Vector3 high = cover->transform()->InverseTransformPoint(drawn.max());
                holes.push_back(engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y));
            }
        }
        // All holes go in together, because each call replaces the former set; an empty list
        // leaves the whole curtain dim.
        CutCurtainHoles(std::move(holes));
        if (engine::GameObject* hint = tapToContinue.Get()) {
            // Target steps are answered on the tiles, so the hint to tap anywhere would mislead
            // there.
            hint->SetActive(step->Type == kInfoStep);
            if (auto* text = hint->GetComponent<engine::TextMesh>()) {
                engine::Color color = text->color();
                color.a = 1.0f;
                text->SetColor(color);
            }
        }
    }

    co_await engine::WaitForSeconds(0.5f);
    // Answers count from here: about 0.6 seconds after the start for information and target steps,
    // and 0.5 for boosters.
    isStepOnLoading = false;
    isTargetSatisfied = false;
}
