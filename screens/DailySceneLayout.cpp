#include "screens/DailySceneLayout.h"

#include "engine/core/Delegate.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/VoDailySceneHandler.h"

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
} // namespace

VoDailySceneHandler* BuildDailyScene(engine::Transform* gameSceneRoot, int layer) {
    const SceneMember built = BuildSceneMember(VoDailySceneHandler::kSceneName, gameSceneRoot, layer);
    const auto atlas = engine::SpriteCollection::Get("atlases/ui");
    engine::Transform* root = built.member->transform();
    auto* handler = built.member->AddComponent<VoDailySceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bg = engine::GameObject::Create("bg", root);
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(bg, atlas, "panel_light", {720.0f, 1280.0f});

    engine::GameObject* title = engine::GameObject::Create("title", root);
    title->transform()->SetLocalPosition({0.0f, 4.6f, -0.1f});
    AddLabel(title, "DAILY CHALLENGE", 56, kInk);

    engine::GameObject* date = engine::GameObject::Create("date", root);
    date->transform()->SetLocalPosition({0.0f, 1.2f, -0.1f});
    handler->dateText = AddLabel(date, "", 48, kInk);

    engine::ToolkitButton* play = AddPopupButton(root, "startBtn", atlas, "button_green", {0.0f, -1.4f, -0.1f},
                                                 {320.0f, 120.0f}, "PLAY", handler, {});
    play->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickPlay", [handler](engine::ToolkitButton* button) { handler->OnClickPlay(button); });
    handler->startBtn = play->gameObject();
    handler->startBtnText = play->transform()->Find("label")->gameObject()->GetComponent<engine::TextMesh>();

    engine::ToolkitButton* back = AddPopupButton(root, "btnBack", atlas, "button_blue", {-2.5f, 5.7f, -0.1f},
                                                 {200.0f, 96.0f}, "BACK", handler, {});
    back->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickBack", [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });

    ZendaHelper::SetLayer(built.member, layer);
    built.member->SetActive(false);
    return handler;
}
