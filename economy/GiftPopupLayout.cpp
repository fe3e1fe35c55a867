/*
 * Builds the gift popup with all its variants present at once. The heart group and the item group
 * share one place, and so do the reward and get buttons; the handler receives all four, so a
 * variant is chosen by switching objects on and off and nothing has to be built again. As built,
 * the item group and the "CLAIM" button are active.
 */
#include "economy/GiftPopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "economy/VoGiftPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"

#include <memory>
#include <tuple>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

constexpr engine::Vector2 kButtonSize{260.0f, 104.0f};
// The z step in front of the panel. Parts inside a group can stay at z = 0, as the group itself
// already carries the step.
constexpr float kFront = -0.01f;

} // namespace

VoGiftPopupHandler* BuildGiftPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoGiftPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 720.0f}, 0.6f);
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    const Atlas economy = engine::SpriteCollection::Get("atlases/economy");
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoGiftPopupHandler>(shell);

    handler->title = AddLabelObject(panel, "title", {0.0f, 2.85f, kFront}, "Tobbin's Gift!", 46, kPopupInk);
    handler->text = AddLabelObject(panel, "text", {0.0f, 1.85f, kFront},
                                   "Thank you for helping me!\nHere is a little gift.", 30, kPopupInk);

    engine::GameObject* decoration = AddNode(panel, "decoration", {0.0f, 0.0f, kFront});
    // Each tuple holds a name, x and y in the panel's units, and the side of the square in design
    // pixels. The common parent lets the handler switch all the sparkles together.
    for (const auto& [name, x, y, side] :
         {std::tuple{"sparkle0", -1.5f, 0.75f, 72.0f}, std::tuple{"sparkle1", 1.45f, 0.55f, 56.0f},
          std::tuple{"sparkle2", 1.2f, -0.55f, 44.0f}})
        AddPicture(decoration->transform(), name, economy, "gift_sparkle", {x, y, 0.0f}, {side, side});
    handler->decoration = decoration;

    engine::GameObject* heart = AddNode(panel, "heartGroup", {0.0f, 0.1f, kFront});
    AddPicture(heart->transform(), "heart", economy, "gift_heart", {0.0f, 0.1f, 0.0f}, {170.0f, 170.0f});
    AddLabelObject(heart->transform(), "heartText", {0.0f, -0.95f, 0.0f}, "1 HOUR UNLIMITED LIVES", 26, kPopupInk);
    // The item group below has the same position, so with both active the two gifts would be drawn
    // over each other.
    heart->SetActive(false);
    handler->heartGroup = heart;

    engine::GameObject* item = AddNode(panel, "itemGroup", {0.0f, 0.1f, kFront});
    // The coin picture and "x0" are starting content; the handler holds the picture and the amount
    // so that it can set the real gift.
    handler->itemImage =
        AddPicture(item->transform(), "itemImage", economy, "coin_1350", {0.0f, 0.1f, 0.0f}, {160.0f, 160.0f});
    handler->itemAmount = AddLabelObject(item->transform(), "itemAmount", {0.0f, -0.95f, 0.0f}, "x0", 40, kPopupInk);
    handler->itemGroup = item;

    handler->closeBtn = AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.7f, 3.15f, kFront},
                                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); })
                            ->gameObject();
    handler->rewardBtn = AddPopupButton(panel, "btnReward", ui, "button_green", {0.0f, -2.55f, kFront}, kButtonSize,
                                        "CLAIM", handler, [handler] { handler->OnClickReward(); })
                             ->gameObject();
    // Has the same place and size as btnReward, so it starts inactive and only one of the two
    // should be active at a time. Each has its own callback, bound here once, so showing the other
    // button also changes what a press does.
    engine::GameObject* get = AddPopupButton(panel, "btnGet", ui, "button_green", {0.0f, -2.55f, kFront}, kButtonSize,
                                             "GET", handler, [handler] { handler->OnClickGet(); })
                                  ->gameObject();
    get->SetActive(false);
    handler->getBtn = get;

    FinishPopupShell(shell, layer);
    return handler;
}
