#pragma once
// The handler of the scene "PackageScene", the pack map. This is its least form: every entry runs the director's
// unlock pass, starts the main music and shows one button per pack with its display name; a locked (or
// unpublished) pack is dimmed and takes no tap, an open pack loads its level thumbnails and then opens its level
// select at the level last shown. The scrolling map of pack tiles with their looks and effects, the daily-reward
// chain and the prize wheel, the sixth-heart widget, the lock popups, the store, daily, collection and dress-up
// buttons with their badges and the back button are left for later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IGameScene.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class ToolkitButton;
} // namespace engine

class VoPackageSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "PackageScene";

    VoPackageSceneHandler();
    VoPackageSceneHandler(const VoPackageSceneHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override {}

    // The tap of the button of pack `packNum`; ignored while the button still reports pressed, for a pack the data
    // does not have and for a locked one.
    void OnClickPackage(int packNum, engine::ToolkitButton* button = nullptr);

    // Set by the layout: the camera, the curtain and the pack buttons by pack index.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    std::vector<engine::Ref<engine::GameObject>> packs;

    // Whether pack `packNum` exists, is published and is unlocked.
    static bool IsOpen(int packNum);

private:
    void UpdateItems();
};
