#pragma once
// The handler of the scene "CharacterScene", the dress-up scene. This is its least form: a title, the mascot in
// its saved outfit and a back button that goes back in the scene history with the parameter the scene was entered
// with (the level select's {pack index, last level index}). The outfit tabs and cells, trying on, wearing, buying
// (and the purchase event), the dress-up guide's steps and saving the outfit are left for later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

namespace engine {
class Camera;
class GameObject;
class ToolkitButton;
} // namespace engine

class VoTobbin;

class VoCharacterSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "CharacterScene";

    VoCharacterSceneHandler();
    VoCharacterSceneHandler(const VoCharacterSceneHandler&) = default;

    void DoDataExchange() override {}
    // Dresses the mascot from its saved record; an object array is kept as the parameter handed back when leaving,
    // any other parameter keeps the last one.
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override {}
    // Ignored while the button still reports pressed.
    void OnClickBack(engine::ToolkitButton* button = nullptr);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<VoTobbin> tobbin;

    engine::Variant prevParam;
};
