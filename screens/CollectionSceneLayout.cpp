#include "screens/CollectionSceneLayout.h"

#include "engine/core/Delegate.h"
#include "engine/render/SpriteCollection.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/VoCollectionSceneHandler.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoCollectionSceneHandler* BuildCollectionScene(engine::Transform* gameSceneRoot, int layer) {
    const SceneMember built = BuildSceneMember(VoCollectionSceneHandler::kSceneName, gameSceneRoot, layer);
    const auto atlas = engine::SpriteCollection::Get("atlases/ui");
    engine::Transform* root = built.member->transform();
    auto* handler = built.member->AddComponent<VoCollectionSceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bg = engine::GameObject::Create("bg", root);
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(bg, atlas, "panel_light", {720.0f, 1280.0f});

    engine::GameObject* title = engine::GameObject::Create("title", root);
    title->transform()->SetLocalPosition({0.0f, 4.6f, -0.1f});
    AddLabel(title, "COLLECTION", 56, kInk);

    engine::ToolkitButton* back = AddPopupButton(root, "btnBack", atlas, "button_blue", {-2.5f, 5.7f, -0.1f},
                                                 {200.0f, 96.0f}, "BACK", handler, {});
    back->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickBack", [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });

    ZendaHelper::SetLayer(built.member, layer);
    built.member->SetActive(false);
    return handler;
}
