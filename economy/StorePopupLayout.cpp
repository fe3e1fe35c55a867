/*
 * Assembles the coin store popup in code: the shell comes first, then the handler, the title, the
 * balance label, one row per table entry, the close button and a finishing step. Each row carries
 * a VoStoreItem with the entry's type, id and price, and the row's button calls that item
 * directly, so a purchase starts in the row and not in the popup handler. A new offer is mainly a
 * new table entry, because the row builder picks pictures and button style from the type and id.
 */
#include "economy/StorePopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "economy/VoStoreItem.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"

#include <memory>
#include <string>

namespace {
constexpr engine::Color kButtonInk{1.0f, 1.0f, 1.0f, 1.0f};
// The five rows sit at y 1.85, 0.6, -0.65, -1.9 and -3.15; a sixth would land at -4.4, so check
// the panel's height before adding one.
constexpr float kFirstRow = 1.85f;
constexpr float kRowStep = 1.25f;

struct Entry {
    VoStoreItem::Type type;
    const char* id;
    int price;
    const char* name;
    const char* detail;
};
// The store's entries, top to bottom.
constexpr Entry kEntries[] = {
    {VoStoreItem::Type::AD_COIN, "coin_ad", 0, "50 COINS", "WATCH A VIDEO"},
    {VoStoreItem::Type::COIN, VoStoreItem::kHeartRefill, 120, "FULL LIVES", "FILL UP YOUR LIVES"},
    {VoStoreItem::Type::COIN, VoStoreItem::kHeartOneDay, 300, "1 DAY", "UNLIMITED LIVES"},
    {VoStoreItem::Type::COIN, VoStoreItem::kHeartThreeDays, 700, "3 DAYS", "UNLIMITED LIVES"},
    {VoStoreItem::Type::COIN, VoStoreItem::kHeartSevenDays, 1400, "7 DAYS", "UNLIMITED LIVES"},
};

void BuildEntry(engine::Transform* parent, const Entry& entry, float y, const PopupShell& shell,
                VoStorePopupHandler* handler) {
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    const auto economy = engine::SpriteCollection::Get("atlases/economy");
    engine::GameObject* row = AddNode(parent, entry.id, {0.0f, y, -0.01f});
    AddSlicedFrame(row, economy, "store_row", {560.0f, 112.0f});

    // COIN entries cost coins and give lives, so it is the AD_COIN entry that gets the coin
    // picture, the video icon and the word FREE.
    const bool coins = entry.type == VoStoreItem::Type::AD_COIN;
    // Wrapping the id in std::string compares the text, where == on two character pointers would
    // compare addresses. Any id that is bought with coins and is not the refill gets the unlimited
    // heart and the small clock.
    const bool unlimited = !coins && std::string(entry.id) != VoStoreItem::kHeartRefill;
    if (coins) {
        AddIcon(row->transform(), "picture", economy, "icon_top_coin", {-2.25f, 0.0f, -0.01f}, 0.85f);
    } else {
        AddIcon(row->transform(), "picture", unlimited ? economy : ui,
                unlimited ? "store_heart_unlimited" : "icon_heart", {-2.25f, 0.0f, -0.01f}, 0.85f);
        if (unlimited)
            AddIcon(row->transform(), "clock", economy, "icon_props_timer", {-1.95f, -0.25f, -0.02f}, 0.35f);
    }
    AddLabelObject(row->transform(), "name", {-0.6f, 0.17f, -0.01f}, entry.name, 32, kPopupInk);
    AddLabelObject(row->transform(), "detail", {-0.6f, -0.23f, -0.01f}, entry.detail, 20, kPopupInk);

    auto* item = row->AddComponent<VoStoreItem>();
    item->type = entry.type;
    item->id = entry.id;
    item->price = entry.price;
    // The callback keeps a raw pointer to the item, which sits on the row that is also the
    // button's parent.
    engine::ToolkitButton* button =
        AddPopupButton(row->transform(), "btn", shell.atlas, coins ? "msgbox_ok" : "double_ok", {1.75f, 0.0f, -0.01f},
                       {190.0f, 88.0f}, "", handler, [item] { item->OnClickItem(); });
    item->btn = button->gameObject();
    AddIcon(button->transform(), "icon", economy, coins ? "icon_video" : "icon_top_coin", {-0.55f, 0.04f, -0.01f},
            coins ? 0.55f : 0.5f);
    AddLabelObject(button->transform(), "price", {0.2f, 0.06f, -0.01f},
                   coins ? std::string("FREE") : std::to_string(entry.price), 30, kButtonInk);
}
} // namespace

VoStorePopupHandler* BuildStorePopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoStorePopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 900.0f}, 0.55f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoStorePopupHandler>(shell);

    AddLabelObject(panel->transform(), "title", {0.0f, 3.85f, -0.01f}, "STORE", 44, kPopupInk);

    AddIcon(panel->transform(), "coin", engine::SpriteCollection::Get("atlases/ui"), "icon_coin",
            {-0.9f, 2.95f, -0.01f}, 0.7f);
    // The label starts empty: this builder never reads the balance and only hands the label to the
    // handler.
    handler->coinText = AddLabelObject(panel->transform(), "coinText", {0.3f, 2.95f, -0.01f}, "", 40, kPopupInk);

    engine::GameObject* items = engine::GameObject::Create("items", panel->transform());
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
        BuildEntry(items->transform(), kEntries[i], kFirstRow - kRowStep * static_cast<float>(i), shell, handler);

    handler->closeBtn =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.75f, 4.15f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    // Kept as the last step, when the whole tree exists: the popup is promised inactive and on
    // `layer`, and nothing above sets either on the rows.
    FinishPopupShell(shell, layer);
    return handler;
}
