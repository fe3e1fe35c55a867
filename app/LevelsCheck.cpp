#include "app/LevelsCheck.h"

#include <cstdio>

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/VoLevelItem.h"

namespace {

// The pager fills its cells as the scene is entered; a few frames leave room for the entry to settle.
constexpr int kFramesBeforeTap = 5;
// About ten seconds of the fixed headless step.
constexpr int kMaxFramesForLoading = 300;

std::string PackName(int pack) {
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return {};
    const auto& packs = Data::Items(root->packages);
    if (pack < 0 || pack >= static_cast<int>(packs.size()))
        return {};
    return packs[static_cast<std::size_t>(pack)]->display;
}

} // namespace

LevelSelectStart LevelsCheck::Start(int pack, std::optional<int> level) {
    LevelSelectStart start;
    start.pack = pack;
    start.onOpened = [pack, level] {
        engine::GameObject* scene = VoScene::CurrentScene();
        if (scene == nullptr || scene->name() != "LevelScene") {
            std::printf("Level check: the level select did not open.\n");
            std::fflush(stdout);
            return;
        }
        std::printf("Level check: the level select of pack %d (%s) is open.\n", pack, PackName(pack).c_str());
        std::fflush(stdout);
        if (!level)
            return;
        engine::GameObject* object = engine::GameObject::Create("LevelsCheck", scene->transform());
        auto* check = object->AddComponent<LevelsCheck>();
        check->pack = pack;
        check->level = *level;
    };
    return start;
}

void LevelsCheck::Start() {
    StartCoroutine(TapLevel());
}

engine::Routine LevelsCheck::TapLevel() {
    // The director's loading window lies over the scene until the platform services have started.
    int waited = 0;
    while (UIDLoading::isShowing() && waited < kMaxFramesForLoading) {
        co_await engine::NextFrame();
        ++waited;
    }
    if (UIDLoading::isShowing()) {
        Report("the loading window is still open, so no level was tapped");
        co_return;
    }
    for (int i = 0; i < kFramesBeforeTap; ++i)
        co_await engine::NextFrame();
    engine::GameObject* scene = VoScene::FindScene("LevelScene");
    engine::Camera* camera = scene != nullptr ? VoScene::GetCamera(scene) : nullptr;
    const VoLevelItem* cell = nullptr;
    for (VoLevelItem* item : engine::FindObjectsOfType<VoLevelItem>())
        if (item->gameObject()->activeInHierarchy() && item->packNum == pack && item->levelNum == level)
            cell = item;
    if (camera == nullptr || cell == nullptr) {
        Report("level " + std::to_string(level) + " has no cell on the page shown");
        co_return;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(cell->transform()->position());
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Down);
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Up);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (VoScene::IsPopupOpen("ReadyPopup"))
        Report("level " + std::to_string(level) + " tapped; the ready popup is open");
    else if (!cell->isOpened)
        Report("level " + std::to_string(level) + " is locked; its tap opened nothing");
    else
        Report("level " + std::to_string(level) + " tapped; the ready popup did not open");
}

void LevelsCheck::Report(const std::string& line) const {
    std::printf("Level check: %s.\n", line.c_str());
    std::fflush(stdout);
}
