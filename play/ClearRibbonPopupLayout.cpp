/*
 * Builds a low banner with the text "LEVEL CLEAR!" and a spark effect above it, and gives the
 * effect to the handler as fireWork.
 */
#include "play/ClearRibbonPopupLayout.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "play/VoClearRibbonPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

VoClearRibbonPopupHandler* BuildClearRibbonPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoClearRibbonPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {680.0f, 200.0f}, 0.3f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoClearRibbonPopupHandler>(shell);

    AddLabelObject(panel->transform(), "desc", {0.0f, 0.0f, -0.01f}, "LEVEL CLEAR!", 56, kPopupInk);

    // Bursts of golden sparks that fall back over the banner.
    engine::GameObject* sparks = engine::GameObject::Create("fireWork", panel->transform());
    sparks->transform()->SetLocalPosition({0.0f, 1.6f, -0.02f});
    auto* effect = sparks->AddComponent<engine::ParticleSystem>();
    // The effect lasts as long as the handler's show time, so changing kShowSeconds also affects
    // the bursts below: under 1.6 s the third would fall outside the duration.
    effect->SetDuration(VoClearRibbonPopupHandler::kShowSeconds);
    effect->SetStartLifetime(0.6f, 1.1f);
    effect->SetStartSpeed(2.0f, 4.0f);
    effect->SetStartSize(0.08f, 0.14f);
    effect->SetStartColor({1.0f, 0.84f, 0.3f, 1.0f});
    effect->SetGravityModifier(0.3f);
    effect->AddBurst(0.0f, 40);
    effect->AddBurst(0.8f, 40);
    // Sparks live at most 1.1 s, so the last of them are gone 2.7 s after the start.
    effect->AddBurst(1.6f, 40);
    handler->fireWork = effect;

    FinishPopupShell(shell, layer);
    return handler;
}
