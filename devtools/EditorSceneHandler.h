#pragma once
// What remains of the level editor's scene handler: the data of an edited level, its tile counts and where a
// mouse press on the grid lands. Placing, removing and saving tiles are not part of the game, so those
// operations and the scene messages do nothing; no scene of the game carries this handler.
#include "devtools/level_editor/Cell.h"
#include "devtools/level_editor/IBoardInput.h"
#include "devtools/level_editor/Tile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "scene_framework/IGameScene.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class EditorSceneHandler : public engine::Behaviour, public IGameScene, public IBoardInput {
public:
    enum class ANCHOR { LB = 0, RB = 1, LT = 2, RT = 3 };

    // Grid locations in (x, y, layer) order.
    struct LocationLess {
        bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        }
    };

    EditorSceneHandler();
    EditorSceneHandler(const EditorSceneHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& /*param*/) override {}
    void OnLeaveScene() override {}

    // The active tiles; of them, the gold ones (99) and the baby-bird blocks (95 to 98).
    int TileCount() const;
    int GoldTileCount() const;
    int BabyBirdCount() const;

    int CurrentFloor() const { return currentFloor; }
    // Shows the floor counted from 1.
    void SetCurrentFloor(int floor);
    // Zeroed first while score writing is off.
    const std::array<int, 3>& Scores();
    // A change of any score marks the level modified.
    void SetScores(const std::array<int, 3>& value);
    int Time() const { return time; }
    void SetTime(int value);
    bool IsModified() const { return isModified; }
    void SetIsModified(bool value) { isModified = value; }
    int PackageIndex() const { return packageIndex; }
    void SetPackageIndex(int value) { packageIndex = value; }
    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int value) { levelIndex = value; }
    bool IsDaily() const { return isDaily; }
    void SetIsDaily(bool value) { isDaily = value; }
    bool IsWriteScoreEnabled() const { return isWriteScoreEnabled; }
    void SetIsWriteScoreEnabled(bool value) { isWriteScoreEnabled = value; }
    bool HasTimeMission() const { return hasTimeMission; }
    void SetHasTimeMission(bool value) { hasTimeMission = value; }
    bool HasClearMission() const { return hasClearMission; }
    void SetHasClearMission(bool value) { hasClearMission = value; }

    int CalculateScore(float /*multiplier*/) const { return 0; }

    // The right button keeps the tile it is on, or the place below; the left button takes the free place at the
    // location or above the tile there.
    void OnMouseDown(engine::Vector3 location, int mouseIndex) override;
    // The location itself when no tile is there, else one layer higher.
    engine::Vector3 GetOccupiableLocation(engine::Vector3 location) const;

    void OnMouseHover(engine::Vector3 /*location*/, int /*mouseIdx*/) override {}
    void OnMouseLeftUp(engine::Vector3 /*location*/) override {}
    void OnMouseRightUp(engine::Vector3 /*location*/) override {}
    void SetCursorTileLocation(engine::Vector3 /*location*/) {}
    void PutTileOnLocation(engine::Vector3 /*location*/) {}
    void RemoveTileOnLocation(engine::Vector3 /*location*/) {}

    // Set in the scene.
    engine::Ref<engine::GameObject> tileMold;
    engine::Ref<engine::GameObject> cellMold;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::TextMesh> currentFloorText;
    engine::Vector2 cellSize;
    engine::Ref<engine::ToolkitCamera> toolkitCamera;
    engine::Ref<LevelEditor::Tile> cursorTile;
    ANCHOR cursorAnchor = ANCHOR::LB;

    std::vector<engine::Ref<LevelEditor::Cell>> board;
    std::vector<engine::Ref<LevelEditor::Cell>> cells;
    std::vector<engine::Ref<LevelEditor::Tile>> tiles;
    std::map<engine::Vector3, engine::Ref<LevelEditor::Tile>, LocationLess> level;
    engine::Vector3 mouseDownPos;

    int Width = 12;
    int Height = 12;
    int boardWidth = 0;
    int boardHeight = 0;

    std::string author;
    std::string prevAuthor;

    int currentFloor = 0;

    // Which tiles of each set a deal may use.
    std::array<bool, 9> numberTiles{true, true, true, true, true, true, true, true, true};
    std::array<bool, 9> bambooTiles{true, true, true, true, true, true, true, true, true};
    std::array<bool, 9> circleTiles{true, true, true, true, true, true, true, true, true};
    std::array<bool, 4> windTiles{true, true, true, true};
    std::array<bool, 3> dragonTiles{true, true, true};
    bool flowerTiles = true;
    bool seasonTiles = true;

    std::array<int, 3> scores{};

private:
    int CountActive(bool (*counts)(int index)) const;

    int time = 0;
    bool isModified = false;
    int packageIndex = 0;
    int levelIndex = 0;
    bool isDaily = false;
    bool isWriteScoreEnabled = false;
    bool hasTimeMission = false;
    bool hasClearMission = false;
};
