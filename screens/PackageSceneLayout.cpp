#include "screens/PackageSceneLayout.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Delegate.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/VoPackageSceneHandler.h"

#include <string>

namespace {
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};
// Two columns of buttons 1.4 apart from below the title: 12 packs fit above the bottom of the screen.
constexpr float kColumnX = 1.75f;
constexpr float kFirstRowY = 3.6f;
constexpr float kRowGap = 1.4f;
} // namespace

VoPackageSceneHandler* BuildPackageScene(engine::Transform* gameSceneRoot, int layer) {
    const SceneMember built = BuildSceneMember(VoPackageSceneHandler::kSceneName, gameSceneRoot, layer);
    const auto atlas = engine::SpriteCollection::Get("atlases/ui");
    engine::Transform* root = built.member->transform();
    auto* handler = built.member->AddComponent<VoPackageSceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    engine::GameObject* bg = engine::GameObject::Create("bg", root);
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    AddSlicedFrame(bg, atlas, "panel_light", {720.0f, 1280.0f});

    engine::GameObject* title = engine::GameObject::Create("title", root);
    title->transform()->SetLocalPosition({0.0f, 5.0f, -0.1f});
    AddLabel(title, "PACKS", 64, kInk);

    if (Data::Root* data = DataContainer::Data()) {
        const auto& packs = Data::Items(data->packages);
        for (std::size_t i = 0; i < packs.size(); ++i) {
            const int packNum = static_cast<int>(i);
            const engine::Vector3 position{(i % 2 == 0 ? -kColumnX : kColumnX),
                                           kFirstRowY - kRowGap * static_cast<float>(i / 2), -0.1f};
            const std::string name = "pack" + std::to_string(i);
            engine::ToolkitButton* button = AddPopupButton(root, name.c_str(), atlas, "button_orange", position,
                                                           {330.0f, 120.0f}, packs[i]->display, handler, {});
            button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
                handler, name, [handler, packNum](engine::ToolkitButton* tapped) {
                    handler->OnClickPackage(packNum, tapped);
                });
            handler->packs.emplace_back(button->gameObject());
        }
    }

    ZendaHelper::SetLayer(built.member, layer);
    built.member->SetActive(false);
    return handler;
}
