/*
 * Counts an edited level's tiles, notes changes to its scores and time, and turns a mouse press
 * into a grid place. The three public counts share CountActive and differ only in the index test
 * they pass. Occupied places are the keys of the level map, in which one layer up means z + 1.
 */
#include "devtools/EditorSceneHandler.h"

#include "engine/log/Log.h"

#include <string>

EditorSceneHandler::EditorSceneHandler() {
    AnswerMessage("DoDataExchange", &EditorSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &EditorSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &EditorSceneHandler::OnLeaveScene);
}

// The test is a plain function pointer, so the lambdas passed in cannot capture anything.
int EditorSceneHandler::CountActive(bool (*counts)(int index)) const {
    int count = 0;
    for (const engine::Ref<LevelEditor::Tile>& ref : tiles) {
        const LevelEditor::Tile* tile = ref.Get();
        // The null test has to come first, because the operands after it dereference the tile.
        if (tile != nullptr && tile->gameObject()->activeSelf() && counts(tile->Index())) {
            ++count;
        }
    }
    return count;
}

int EditorSceneHandler::TileCount() const {
    return CountActive([](int) { return true; });
}

int EditorSceneHandler::GoldTileCount() const {
    return CountActive([](int index) { return index == 99; });
}

int EditorSceneHandler::BabyBirdCount() const {
    return CountActive([](int index) { return index >= 95 && index <= 98; });
}

void EditorSceneHandler::SetCurrentFloor(int floor) {
    currentFloor = floor;
    if (engine::TextMesh* text = currentFloorText.Get()) {
        text->SetText("Current Floor : " + std::to_string(floor + 1));
    }
}

const std::array<int, 3>& EditorSceneHandler::Scores() {
    // This clears the stored scores themselves, so switching score writing back on does not bring
    // the old ones back.
    if (!isWriteScoreEnabled) {
        scores = {0, 0, 0};
    }
    return scores;
}

void EditorSceneHandler::SetScores(const std::array<int, 3>& value) {
    // Must compare before the assignment below; setting equal scores leaves the flag as it was.
    if (value != scores) {
        isModified = true;
    }
    scores = value;
}

void EditorSceneHandler::SetTime(int value) {
    if (value != time) {
        isModified = true;
    }
    time = value;
}

void EditorSceneHandler::OnMouseDown(engine::Vector3 location, int mouseIndex) {
    if (mouseIndex == 1) {
        // With no tile at (4, 5, 3), a right press gives (4, 5, 2).
        mouseDownPos = level.contains(location) ? location : location - engine::Vector3(0.0f, 0.0f, 1.0f);
    } else if (mouseIndex == 0) {
        mouseDownPos = GetOccupiableLocation(location);
    } else {
        // Any other button is logged and leaves the previous press position in place.
        engine::Log::Info("MOUSE_INDEX_WRONG!!!! : " + std::to_string(mouseIndex));
    }
}

engine::Vector3 EditorSceneHandler::GetOccupiableLocation(engine::Vector3 location) const {
    // The lookup matches x, y and z exactly, so the location must already be a grid coordinate.
    return level.contains(location) ? location + engine::Vector3(0.0f, 0.0f, 1.0f) : location;
}
