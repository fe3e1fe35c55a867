#include "screens/TopBarLayout.h"

#include "economy/CoinViewItemLayout.h"
#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/HeartViewItem.h"
#include "screens/StarViewItem.h"

#include <functional>
#include <memory>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kPillHeight = 72.0f;
constexpr engine::Color kCountInk{1.0f, 1.0f, 1.0f, 1.0f};

// The three counters side by side, 15 pixels apart, the row centred on the bar's origin (600 pixels in all).
constexpr float kHeartWidth = 240.0f;
constexpr float kStarWidth = 110.0f;
constexpr float kHeartX = -1.8f;
constexpr float kStarX = 0.1f;
constexpr float kCoinX = 1.9f;

// A pill `name` of the bar at `x`: the frame and one tap box over its whole face.
engine::GameObject* Pill(engine::GameObject* bar, const char* name, float x, float width, const Atlas& atlas) {
    engine::GameObject* pill = engine::GameObject::Create(name, bar->transform());
    pill->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    AddSlicedFrame(pill, atlas, "top_pill", {width, kPillHeight});
    pill->AddComponent<engine::ToolkitButton>();
    pill->GetComponent<engine::BoxCollider>()->SetSize({width / kPixelsPerUnit, kPillHeight / kPixelsPerUnit, 0.0f});
    return pill;
}

// The pill's click runs `onClick` while `owner` lives.
void OnClick(engine::GameObject* pill, engine::Object* owner, const char* name, std::function<void()> onClick) {
    pill->GetComponent<engine::ToolkitButton>()->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        owner, name, [click = std::move(onClick)](engine::ToolkitButton*) { click(); });
}

// The heart with the count on it at the pill's left, the refill clock beside it.
void BuildHearts(engine::GameObject* bar, const Atlas& atlas) {
    engine::GameObject* pill = Pill(bar, "heartViewItem", kHeartX, kHeartWidth, atlas);
    auto* item = pill->AddComponent<HeartViewItem>();
    OnClick(pill, item, "HeartViewItem.OnClickItem", [item] { item->OnClickItem(); });
    constexpr float kHeartCentre = -0.8f;
    AddIcon(pill->transform(), "heart", atlas, "top_heart", {kHeartCentre, 0.0f, -0.01f}, 0.8f);
    // Drawn at 1.8 times this size for a number, at this size for "MAX".
    item->heartCountText =
        AddLabelObject(pill->transform(), "heartCountText", {kHeartCentre, 0.02f, -0.02f}, "", 20, kCountInk);
    item->heartTimeText = AddLabelObject(pill->transform(), "heartTimeText", {0.35f, 0.02f, -0.01f}, "", 32, kCountInk);
}

void BuildStars(engine::GameObject* bar, const Atlas& atlas) {
    engine::GameObject* pill = Pill(bar, "starViewItem", kStarX, kStarWidth, atlas);
    auto* item = pill->AddComponent<StarViewItem>();
    OnClick(pill, item, "StarViewItem.OnClickStar", [item] { item->OnClickStar(); });
    // Nothing writes the count, so the star takes the middle of the pill.
    AddIcon(pill->transform(), "star", atlas, "top_star", {0.0f, 0.0f, -0.01f}, 0.8f);
    item->starCountText = AddLabelObject(pill->transform(), "starCountText", {0.25f, 0.02f, -0.02f}, "", 36, kCountInk);
}

} // namespace

engine::GameObject* BuildTopBar(engine::Transform* parent, engine::Vector3 position) {
    const Atlas atlas = engine::SpriteCollection::Get("atlases/menus");
    engine::GameObject* bar = engine::GameObject::Create("topBar", parent);
    bar->transform()->SetLocalPosition(position);
    BuildHearts(bar, atlas);
    BuildStars(bar, atlas);
    BuildCoinViewItem(bar->transform(), {kCoinX, 0.0f, 0.0f});
    if (parent != nullptr)
        ZendaHelper::SetLayer(bar, parent->gameObject()->layer());
    return bar;
}
