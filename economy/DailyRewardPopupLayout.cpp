/*
 * Builds the daily reward popup as a tree of objects and hands the parts that can change to the
 * handler. The shell is made first and the handler second, because the cells, the large reward and
 * the double button are stored in the handler and both button callbacks point to it. BuildDay
 * makes one cell from one entry of kDays, and FinishPopupShell runs last, when the whole tree is
 * in place.
 */
#include "economy/DailyRewardPopupLayout.h"

#include "economy/DailyRewardItem.h"
#include "economy/EconomyLayoutParts.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"

#include <cstddef>
#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using RewardType = DailyRewardItem::RewardType;

struct DayReward {
    RewardType type;
    int amount;
};

// The cycle's rewards, day 0 to day 6: small coin gifts between single boosters, the seventh day the largest.
constexpr DayReward kDays[VoDailyRewardPopupHandler::kDayCount] = {
    {RewardType::COIN, 20}, {RewardType::HINT, 1},  {RewardType::COIN, 30},  {RewardType::SHUFFLE, 1},
    {RewardType::BOMB, 1},  {RewardType::TIMER, 1}, {RewardType::COIN, 100},
};

constexpr engine::Vector2 kCellSize{140.0f, 184.0f};
constexpr engine::Vector2 kButtonSize{260.0f, 104.0f};
// The z step that lays a part over its parent. A child's z adds to its parent's, so nested parts
// need only one step each.
constexpr float kFront = -0.01f;

// Cell i at its place in the grid: four cells over three.
engine::Vector3 CellPosition(int i) {
    // Both rows are centred on x = 0. Cells 0 to 3 get x = -2.25, -0.75, 0.75 and 2.25; cells 4 to
    // 6 get -1.5, 0 and 1.5, one row lower.
    constexpr float kStep = 1.5f;
    if (i < 4)
        return {kStep * (static_cast<float>(i) - 1.5f), 2.7f, kFront};
    return {kStep * (static_cast<float>(i - 4) - 1.0f), 0.75f, kFront};
}

DailyRewardItem* BuildDay(engine::Transform* parent, int i, const Atlas& economy) {
    // The table is indexed without a check, so i must lie between 0 and kDayCount - 1.
    const DayReward& reward = kDays[static_cast<std::size_t>(i)];
    engine::GameObject* cell = AddNode(parent, ("day" + std::to_string(i)).c_str(), CellPosition(i));
    AddSlicedFrame(cell, economy, "daily_cell", kCellSize);
    auto* day = cell->AddComponent<DailyRewardItem>();
    day->type = reward.type;
    day->amount = reward.amount;
    day->index = i;

    // The stored index counts from 0 and the caption from 1: cell 0 reads "DAY 1", cell 6 "DAY 7".
    AddLabelObject(cell->transform(), "dayText", {0.0f, 0.66f, kFront}, "DAY " + std::to_string(i + 1), 24, kPopupInk);
    day->itemImage = AddPicture(cell->transform(), "itemImage", economy, DailyRewardItem::IconName(reward.type),
                                {0.0f, 0.04f, kFront}, {76.0f, 76.0f});
    AddLabelObject(cell->transform(), "amountText", {0.0f, -0.64f, kFront}, "x" + std::to_string(reward.amount), 28,
                   kPopupInk);
    // The mark sits two z steps forward, one in front of the picture and labels, so it covers
    // them. It starts hidden and is reached later through day->claimCheck.
    engine::Sprite* check =
        AddPicture(cell->transform(), "claimCheck", economy, "checked", {0.0f, 0.0f, 2.0f * kFront}, {96.0f, 96.0f});
    check->gameObject()->SetActive(false);
    day->claimCheck = check;
    return day;
}

} // namespace

VoDailyRewardPopupHandler* BuildDailyRewardPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell = BuildPopupShell(VoDailyRewardPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {660.0f, 1000.0f}, 0.6f);
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    const Atlas economy = engine::SpriteCollection::Get("atlases/economy");
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoDailyRewardPopupHandler>(shell);

    AddLabelObject(panel, "title", {0.0f, 4.2f, kFront}, "DAILY REWARD", 48, kPopupInk);
    engine::GameObject* dayRoot = engine::GameObject::Create("days", panel);
    for (int i = 0; i < VoDailyRewardPopupHandler::kDayCount; ++i)
        handler->days[static_cast<std::size_t>(i)] = BuildDay(dayRoot->transform(), i, economy);

    engine::GameObject* today = AddNode(panel, "today", {0.0f, -1.6f, kFront});
    AddLabelObject(today->transform(), "todayTitle", {0.0f, 0.9f, 0.0f}, "TODAY'S REWARD", 30, kPopupInk);
    AddPicture(today->transform(), "shine", economy, "daily_shine", {0.0f, 0.0f, 0.0f}, {200.0f, 200.0f});
    // Day 0 supplies the starting content, the coin picture and "x20". The handler holds both
    // parts, so another day's reward can be put in their place without a rebuild.
    handler->todayReward = AddPicture(today->transform(), "todayReward", economy,
                                      DailyRewardItem::IconName(kDays[0].type), {0.0f, 0.0f, kFront}, {120.0f, 120.0f});
    handler->todayAmount = AddLabelObject(today->transform(), "todayAmount", {0.0f, -0.9f, kFront},
                                          "x" + std::to_string(kDays[0].amount), 40, kPopupInk);

    // The callback copies a plain pointer, so the handler has to live as long as the button can be
    // pressed.
    AddPopupButton(panel, "btnClaim", ui, "button_green", {-1.5f, -3.95f, kFront}, kButtonSize, "CLAIM", handler,
                   [handler] { handler->OnClickClaim(); });
    engine::ToolkitButton* doubleButton =
        AddPopupButton(panel, "btnDouble", ui, "button_orange", {1.5f, -3.95f, kFront}, kButtonSize, "", handler,
                       [handler] { handler->OnClickDouble(); });
    // The button's face is made of two children side by side, the picture at x = -0.55 and the
    // text at x = 0.25.
    AddLabelObject(doubleButton->transform(), "label", {0.25f, 0.06f, kFront}, "x2", 36, {1.0f, 1.0f, 1.0f, 1.0f});
    AddPicture(doubleButton->transform(), "adIcon", economy, "daily_ad", {-0.55f, 0.04f, kFront}, {64.0f, 64.0f});
    // The handler gets the whole object and not the button component, so switching it off hides
    // the label and the picture too.
    handler->doubleBtn = doubleButton->gameObject();

    FinishPopupShell(shell, layer);
    return handler;
}
