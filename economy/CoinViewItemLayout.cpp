/*
 * Builds the coin counter in code: a pill frame with a button, a coin icon and a count label, tied
 * to a CoinViewItem that handles the tap and writes the count.
 */
#include "economy/CoinViewItemLayout.h"

#include "economy/CoinViewItem.h"
#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"

namespace {

constexpr engine::Vector2 kPillSize{220.0f, 72.0f};
constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kCountInk{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

CoinViewItem* BuildCoinViewItem(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("coinViewItem", parent);
    object->transform()->SetLocalPosition(position);
    AddSlicedFrame(object, engine::SpriteCollection::Get("atlases/results"), "coin_counter_pill", kPillSize);
    auto* button = object->AddComponent<engine::ToolkitButton>();
    // The tap area matches the pill: 220 by 72 pixels at 100 per unit is 2.2 by 0.72 units. The
    // collider is fetched, not added, so the components above must come first.
    object->GetComponent<engine::BoxCollider>()->SetSize(
        {kPillSize.x / kPixelsPerUnit, kPillSize.y / kPixelsPerUnit, 0.0f});
    auto* item = object->AddComponent<CoinViewItem>();
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        item, "CoinViewItem.OnClickCoin", [item](engine::ToolkitButton*) { item->OnClickCoin(); });

    AddIcon(object->transform(), "coin", engine::SpriteCollection::Get("atlases/economy"), "icon_top_coin",
            {-0.72f, 0.0f, -0.01f}, 0.62f);
    // The label reads "0" until OnUpdateCoin runs with this reference set.
    item->coinCountText =
        AddLabelObject(object->transform(), "coinCountText", {0.25f, 0.03f, -0.01f}, "0", 40, kCountInk);
    // Comes after the icon and label are attached, so they are already under the object when its
    // layer is set. Without a parent the layer is left alone.
    if (parent != nullptr)
        ZendaHelper::SetLayer(object, parent->gameObject()->layer());
    return item;
}
