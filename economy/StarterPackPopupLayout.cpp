#include "economy/StarterPackPopupLayout.h"

#include "economy/VoStarterPackPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

VoStarterPackPopupHandler* BuildStarterPackPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoStarterPackPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {600.0f, 520.0f}, 0.6f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoStarterPackPopupHandler>(shell);

    engine::GameObject* ribbon = engine::GameObject::Create("ribbon", panel);
    ribbon->transform()->SetLocalPosition({0.0f, 1.75f, -0.01f});
    AddSlicedFrame(ribbon, engine::SpriteCollection::Get("atlases/economy"), "offer_ribbon", {420.0f, 100.0f});
    AddLabelObject(ribbon->transform(), "title", {0.0f, 0.04f, -0.01f}, "STARTER PACK", 44, {1.0f, 1.0f, 1.0f, 1.0f});
    AddLabelObject(panel, "text", {0.0f, 0.6f, -0.01f}, "A WELCOME OFFER FOR NEW PLAYERS", 26, kPopupInk);

    engine::GameObject* clock = engine::GameObject::Create("clock", panel);
    clock->transform()->SetLocalPosition({0.0f, -0.35f, -0.01f});
    auto* icon = clock->AddComponent<engine::Sprite>();
    if (auto ui = engine::SpriteCollection::Get("atlases/ui"))
        icon->SetSprite(ui, "icon_clock");
    icon->SetDimensions({72.0f, 72.0f});
    AddLabelObject(panel, "endsText", {0.0f, -1.0f, -0.01f}, "ENDS IN", 26, kPopupInk);
    handler->remainTime = AddLabelObject(panel, "remainTime", {0.0f, -1.6f, -0.01f}, "00:00:00", 48, kPopupInk);

    handler->closeBtn = AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.6f, 2.2f, -0.01f},
                                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
