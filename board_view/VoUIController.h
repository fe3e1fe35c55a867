#pragma once
// The on-screen board of one level and the listener of its rules object. The play screen creates the rules with
// this component as their listener; the rules set the board up through OnSetup and report every match, free-state
// change, freed baby bird, hint, score change, shuffled face and the end of the game. The component turns those
// reports into tile views, animations, sounds and score and mission displays, routes the player's taps to the
// rules, runs the boosters and the clocks of the level and tells the play screen when the level has started and
// when it is over.
//
// Board geometry: one grid cell is 0.75 wide and 1.04 high, so a tile (2 x 2 cells) spans 1.5 x 2.08 board
// units. A view's origin is the centre of its tile's ground 2 x 2 block; the face image of the tile view is
// anchored at the block's lower-left corner, so a 2 x 2 face is centred on the view and a larger block (a baby
// bird's cage) grows up and to the right over its cells. Each layer up shifts a tile 0.15 left and 0.24 up and
// brings it 3 units nearer the camera; within a layer a tile lower on the grid or further right is nearer by 0.2
// per cell.
//
// The scene references are wired by BuildBoardView (board_view/BoardViewLayout.h) or by a test.
#include <functional>
#include <memory>
#include <vector>

#include "board_rules/IMahjongInterface.h"
#include "board_rules/RiZadezadGameState.h"
#include "board_rules/Tile.h"
#include "board_rules/TilePos.h"
#include "board_rules/VoMission.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class TextMesh;
class ToolkitCamera;
class Transform;
} // namespace engine

class ComboTimer;
class IPlayOverlay;
class RiZadezad;
class ScoreProgress;
class TileUI;
class VoMissionItem;
enum class ItemForceUnlockType;

class VoUIController : public engine::Behaviour, public IMahjongInterface {
public:
    using GameState = RiZadezadGameState;

    // Placement of a tile view: the size of one grid cell and the shift of one layer.
    static constexpr float kCellWidth = 0.75f;
    static constexpr float kCellHeight = 1.04f;
    static constexpr float kLayerShiftX = -0.15f;
    static constexpr float kLayerShiftY = 0.24f;
    // Share of the camera's view width the board may fill, and the largest scale it is drawn at.
    static constexpr float kCameraWidthShare = 0.85f;
    static constexpr float kMaxBoardScale = 0.85f;
    // The smallest scale it is drawn at: a view with no room for the board still shows it, small, rather than
    // drawing it over everything or as a speck. Far below the fit of any shipped board on any window shape.
    static constexpr float kMinBoardScale = 0.1f;
    // The gap kept between the board's drawn tiles and every control (world units): more than a selected tile's
    // glow reaches past its face, so a selected tile stays clear too.
    static constexpr float kControlGap = 0.15f;
    // Scores of the board view's own: a freed baby bird, a tile removed after a win, a gold pair.
    static constexpr int kBabyBirdScore = 100;
    static constexpr int kRemainTileScore = 25;
    static constexpr int kGoldPairScore = 500;
    // The no-input watch's threshold, in seconds.
    static constexpr float kNoInputSeconds = 8.5f;
    static constexpr const char* kNoInputAchievementKey = "Q_NoInputAchievement";
    static constexpr const char* kShufflingPopup = "ShufflingPopup";
    // Id of the flight sequences of matched pairs.
    static constexpr const char* kMatchTweenId = "VoUIController.match";
    // Extra time of one booster, added in steps of 5 s every 0.1 s.
    static constexpr int kExtraTimeSeconds = 30;

    VoUIController() = default;
    ~VoUIController() override;

    // ---- scene references (wired by the layout or a test) ----
    engine::Ref<IPlayOverlay> playOverlay;
    engine::Ref<engine::Transform> boardRoot;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> tutorialBlocker;
    engine::Ref<engine::GameObject> missionRoot;
    engine::Ref<engine::GameObject> timeMissionRoot;
    engine::Ref<VoMissionItem> timeMissionItem;
    engine::Ref<ScoreProgress> scoreProgress;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<ComboTimer> comboTimer;
    engine::Ref<engine::ParticleSystem> bombEffect;
    engine::Ref<engine::ParticleSystem> timerEffect;
    engine::Ref<engine::GameObject> tobbinRoot;
    engine::Ref<engine::Animator> tobbin;
    engine::Ref<engine::ToolkitCamera> qk2dCam;
    // What is drawn over the screen where the board lies and must stay clear of its tiles (the HUD, the pause
    // button, the booster row), each with the camera that draws it. Measured at every fit as it is shown then.
    struct Control {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Camera> camera;
    };
    std::vector<Control> controls;

    // ---- run-time state ----
    RiZadezad* mahjong = nullptr; // not owned; set by OnSetup, cleared by Reset
    std::vector<engine::Ref<TileUI>> tiles;
    engine::Ref<TileUI> selectedTile;
    std::vector<engine::Ref<VoMissionItem>> missionItems;
    bool isEnterAnimationOn = false;
    bool onPauseTime = false;
    bool onShowTobbin = false;
    float bannerHeight = 0.0f;
    int tileOnAnimation = 0;
    // The last fit: the size of the gap the board was fitted into, the size of the drawn board at scale 1 and the
    // point its drawn rectangle is centred on (the board holder's space).
    engine::Vector2 CAMERA_BOUNDS{0.0f, 0.0f};
    engine::Vector2 BOARD_BOUNDS{0.0f, 0.0f};
    engine::Vector2 boardCentre{0.0f, 0.0f};
    // What each view of `tiles` draws at rest (face, side and glows shown), in board units.
    std::vector<engine::Rect> tileRects;
    engine::Coroutine coTimer;
    engine::Coroutine coWaitTimer;

    // ---- events ----
    engine::Event<> onGameStart;
    engine::Event<GameState> onGameOver;

    // ---- static members ----
    static VoUIController* instance;
    static engine::Event<> onNoInputOverEightSeconds;
    static bool isTimePaused;
    static bool isFirstTileClick;
    static float oneGamePlayingTime;
    // Drops the instance and the static members; for tests.
    static void ResetStatics();

    // ---- listener of the rules ----
    void OnSetup(RiZadezad& rules) override;
    void OnMatchTile(TilePos first, TilePos second, Tile::TileType type) override;
    void OnChangeTileState(TilePos pos, bool isMatchable) override;
    void OnUpdateBabyBirdMission(TilePos pos) override;
    void OnUseHint(TilePos first, TilePos second) override;
    void OnUpdateScore(int amount) override;
    void OnShuffle(TilePos pos, int face) override;
    void OnGameOver(GameState state) override;

    // ---- set-up and teardown ----
    // Cancels the board's routines and tweens (the play-time count goes on), hands every tile view back and
    // drops the rules object.
    void Reset();
    void InitTobbin();
    void InitTiles(const std::vector<Tile*>& tileList);
    void InitBoard();
    // Adds a control the board keeps clear of; nothing for a null object or camera.
    void AddControl(engine::GameObject* object, engine::Camera* camera);
    // The fitted scale (s, s, 1) over the tiles not yet matched: the largest up to kMaxBoardScale at which they are
    // drawn inside the view's width share and clear of the controls, never below kMinBoardScale; updates
    // CAMERA_BOUNDS, BOARD_BOUNDS and boardCentre.
    engine::Vector3 GetBoardScale();
    // The position of boardRoot that centres the tiles not yet matched on the fitted centre at that scale (-1:
    // boardRoot's scale).
    engine::Vector3 GetCurrentLevelCenter(float zoom);
    // The rectangle the tiles not yet matched are drawn in at scale 1 around boardRoot's origin; empty when none.
    engine::Rect DrawnBoardRect() const;
    // The shown controls' rectangles, grown by kControlGap, and the board's area (the view less its side margins
    // and the banner), in the board holder's space.
    std::vector<engine::Rect> ControlRects() const;
    engine::Rect BoardArea() const;
    void InitMissions(const std::vector<std::unique_ptr<VoMission>>& missions);
    void InitOverlay();
    void UpdatePlayItems();
    void InitTutorial();
    // Auto-zoom after a match: scale and centre over the tiles left, tweened over the camera zoom time.
    void Zoom();

    // The resting local position of a tile at ground (gx, gy) on layer `layer`, for a level whose grid centre
    // is (cx, cy).
    static engine::Vector3 TileLocalPosition(int gx, int gy, int layer, float cx, float cy);
    // The booster buttons' unlock type of a level.
    static ItemForceUnlockType PlayItemsUnlockType(bool isDaily, int packNumber, int levelNumber, bool hasTimeMission);

    // ---- lookups and accessors ----
    // The view bound to that position: an active view bound to the tile at that position first, then the first
    // view whose grid x, y and layer equal it; null when none.
    TileUI* GetTileByPos(TilePos pos) const;
    void SetForceMatchable(TilePos pos, bool matchable);
    static RiZadezad* GetMahjong();
    engine::GameObject* MissionRoot() const;
    int TileCount() const { return static_cast<int>(tiles.size()); }
    bool IsOnItemUse() const;
    int GetLeftTilesOnBoard() const;

    // ---- taps and tutorial ----
    void OnClickTile(TileUI* view);
    void OnChangeStarCount(int starCount);
    void OnClickTutorialMask(TilePos pos);
    void OnFullfillTarget();

    // ---- boosters, clocks, pause and end ----
    // Whether the booster would act now; the booster itself asks the same, and a caller asks before paying.
    // Hint: a level runs outside PAUSE, the only free pair is not already on show, and no bomb, shuffle or opening
    // animation runs. Bomb: the same in PLAY only. Shuffle: a level runs outside PAUSE and nothing of that runs.
    bool CanHint() const;
    bool CanBomb() const;
    bool CanShuffle() const;
    void Hint(bool purchaseOnPlay);
    void Bomb(bool purchaseOnPlay);
    void Shuffle(bool purchaseOnPlay);
    void AddExtraTime(bool purchaseOnPlay);
    void StartTimer();
    void StopTimer();
    void PauseTime() { onPauseTime = true; }
    void ResumeTime() { onPauseTime = false; }
    void HintOff();
    void ForceGameOver();
    void Pause();
    void Resume();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Starts a routine of the board, kept so that Reset can cancel it.
    engine::Coroutine StartBoardRoutine(engine::Routine routine);
    void StartPlayTimeCount();
    void PlayWobble(TileUI* view);
    void FlipDownMemorialTiles(TileUI* except);
    void ShowScoreText(int score, engine::Vector3 localPoint);
    void PauseTimeWarnings();
    void OnGameStartCompleted();
    void FreeBabyBird(TilePos pos);
    void UnselectTile();

    engine::Routine EnterAnimation(std::function<void()> completion);
    engine::Routine MatchSequence(TilePos first, TilePos second, Tile::TileType type);
    engine::Routine BombRoutine(bool purchaseOnPlay);
    engine::Routine ShuffleRoutine();
    engine::Routine SpreadRoutine();
    engine::Routine AddTimeRoutine(int amount);
    engine::Routine TimerRoutine();
    engine::Routine WaitTimerRoutine();
    engine::Routine PlayTimeRoutine();
    engine::Routine EndRoutine(GameState state);
    engine::Routine RemoveRemainTiles();
    void RemoveRemainTile(Tile* tile);
    void PlayFlight(TileUI* first, TileUI* second, bool isGold);
    engine::Routine FullfillTargetRoutine();
    engine::Routine CloseShufflingPopup();

    // Baby birds freed while the rules were being built, before OnSetup: collected once the rules are kept.
    std::vector<TilePos> pendingBabyBirds;
    std::vector<engine::Coroutine> boardRoutines;
    engine::Coroutine coPlayTime;
    // Counts set-ups and teardowns: a completion of an older level's animation changes nothing.
    int setupGeneration = 0;
};
