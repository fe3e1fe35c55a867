#pragma once
// The board check (--check-board PACK LEVEL [PAIRS]), a check for screenshots and not a game feature: the first
// scene hosts the board view of one level of the shipped data as the play screen will, with the play overlay, the
// shuffling popup, the mascot view and the pack's backdrop, under the scene framework's roots. Once the level has
// started it takes PAIRS free pairs by tapping their tile views through the engine's input (one tap a frame, the
// pair chosen by asking the rules for a free pair), waits for the pairs' animations and scores, selects one free
// tile by a tap and prints one line:
//     "Board check: pack 9 level 59, 140 tiles, 5 pairs taken, score 150."
// When the level ends, or the run stops, before that, the line says what was done and why it stopped; a level that
// ends is reported once its last flights have landed, with the score the board then shows. A stop is the check's
// failure: its reason goes to the caller's report hook, which hears an empty reason after the whole check.
//
// The component is the handler of the scene member "BoardCheck" and owns the rules object with its services.
#include <functional>
#include <memory>
#include <string>

#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/AppConfigBoardLog.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_rules/data_source/EngineBoardRandom.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

namespace engine {
class Camera;
}

class TileUI;
class VoUIController;

class BoardCheckScene : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "BoardCheck";

    BoardCheckScene();

    // Empty when the loaded game data has level `level` of pack `pack`; otherwise the reason, naming what the data
    // has.
    static std::string CheckLevel(int pack, int level);
    // Builds the scene into the active scene and enters it; the level is set up at once and its check starts with
    // the first frame. The game data must be loaded and the level checked. `onReport` hears the check's outcome
    // once: empty when it got to the end, else why it stopped.
    static void Build(int pack, int level, int pairs, std::function<void(const std::string&)> onReport = {});

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;

    int pack = 0;
    int level = 0;
    int pairs = 0;
    std::function<void(const std::string&)> onReport;
    engine::Ref<VoUIController> board;
    engine::Ref<engine::Camera> boardCamera;

protected:
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    // A finger down and up at the view's point on the screen, both taking effect in the next frame.
    void Tap(TileUI* view) const;
    TileUI* ViewOf(const Tile* tile) const;
    // The view stands at its resting place: the last tiles of the entry animation are still dropping when the
    // level starts.
    static bool AtRest(const TileUI* view);
    // The report line with what was done so far and, when it did not get to the end, why.
    void Report(const std::string& stopped);
    // Hands the board's views back and drops the rules, while every object is still alive.
    void EndLevel();

    DataLevelRecordSource records;
    EngineBoardRandom random;
    AppConfigBoardLog log;
    std::unique_ptr<RiZadezad> rules;
    bool started = false;
    bool reported = false;
    int taken = 0;
};
