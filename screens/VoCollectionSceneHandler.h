#pragma once
// The handler of the scene "CollectionScene". This is its least form: a title and a back button that goes back in
// the scene history with the parameter the scene was entered with (the level select's {pack index, last level
// index}). The rows of collected items per pack, their reward claims, the help popup and the claim event are left
// for later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

namespace engine {
class Camera;
class GameObject;
class ToolkitButton;
} // namespace engine

class VoCollectionSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "CollectionScene";

    VoCollectionSceneHandler();
    VoCollectionSceneHandler(const VoCollectionSceneHandler&) = default;

    void DoDataExchange() override {}
    // An object array is kept as the parameter handed back when leaving; any other parameter keeps the last one.
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override {}
    // Ignored while the button still reports pressed.
    void OnClickBack(engine::ToolkitButton* button = nullptr);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

    engine::Variant prevParam;
};
