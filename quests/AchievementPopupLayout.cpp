#include "quests/AchievementPopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/ClipBox.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButton.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "engine/ui/ToolkitButton.h"
#include "quests/AchievementItemLayout.h"
#include "quests/VoAchievementItem.h"
#include "quests/VoAchievementPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The panel ends just below the list's window.
constexpr float kPanelHalfHeight = 4.95f;
// The list's window, in the popup's units: below the tabs, far above the banner strip (the lowest 1.0 of the
// screen). The scroll area's units are scaled so its visible length fills the window.
constexpr float kWindowTop = 2.75f;
constexpr float kListScale = 0.615f;
constexpr float kWindowLength = VoAchievementPopupHandler::kVisibleLength * kListScale;
constexpr float kWindowBottom = kWindowTop - kWindowLength;
constexpr float kWindowCentre = (kWindowTop + kWindowBottom) * 0.5f;
// The first row's top lies this far below the window's top.
constexpr float kTopGap = 0.2f;
// Depths: the rows behind the tap covers, the shadows and the note over them, the title, tabs and close in front.
constexpr float kAreaZ = -0.1f;
constexpr float kMaskZ = -1.0f;
constexpr float kShadowZ = -1.05f;
constexpr float kFrontZ = -1.2f;
constexpr float kMaskWidth = 650.0f;
constexpr float kBannerTop = -5.4f;
constexpr std::array<const char*, 2> kTabCaptions{"IN PROGRESS", "ACHIEVED"};

GameObject* Node(engine::Transform* parent, const char* name, engine::Vector3 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A tap catcher from the window's edge to the panel's: the rows cut off there by the list's clip box must not take
// taps either, though the catcher never reaches into the banner strip.
void TapCover(engine::Transform* panel, const char* name, float edgeY, float farY) {
    const float top = std::max(edgeY, farY);
    const float bottom = std::max(std::min(edgeY, farY), kBannerTop + 0.05f);
    GameObject* cover = Node(panel, name, {0.0f, (top + bottom) * 0.5f, kMaskZ});
    cover->AddComponent<engine::BoxCollider>()->SetSize({kMaskWidth / 100.0f, top - bottom, 0.0f});
    cover->AddComponent<engine::TapItem>();
}

} // namespace

VoAchievementPopupHandler* BuildAchievementPopup(engine::Transform* popupRoot, int layer) {
    RegisterAchievementItemTemplate();
    const PopupShell shell = BuildPopupShell(VoAchievementPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel",
                                             {680.0f, kPanelHalfHeight * 200.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoAchievementPopupHandler>(shell);
    const Atlas art = engine::SpriteCollection::Get("atlases/quests");

    AddLabelObject(panel, "title", {0.0f, 4.3f, kFrontZ}, "ACHIEVEMENTS", 44, kPopupInk);
    auto close = std::make_shared<engine::Ref<engine::ToolkitButton>>();
    *close = AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.95f, 4.35f, kFrontZ}, {80.0f, 80.0f}, "",
                            handler, [handler, close] { handler->OnClickClose(close->Get()); });

    // The list: rows on the content of a vertical scroll area, scaled so its 11.55 visible units fill the window.
    GameObject* areaObject = Node(panel, "scrollArea", {0.0f, kWindowCentre, kAreaZ});
    areaObject->transform()->SetLocalScale({kListScale, kListScale, kListScale});
    areaObject->AddComponent<engine::BoxCollider>()->SetSize({10.4f, VoAchievementPopupHandler::kVisibleLength, 0.0f});
    areaObject->AddComponent<engine::TapItem>();
    auto* area = areaObject->AddComponent<engine::ScrollableArea>();
    area->SetAxis(engine::ScrollAxis::Vertical);
    area->SetMomentumEnabled(true);
    area->SetVisibleAreaLength(VoAchievementPopupHandler::kVisibleLength);
    GameObject* content = Node(areaObject->transform(), "content", {0.0f, 0.0f, 0.0f});
    area->SetContent(content->transform());
    const float firstRowTop = VoAchievementPopupHandler::kFirstRowY + 0.5f * VoAchievementItem::kRowHeight;
    handler->achieveRoot = Node(content->transform(), "achieveRoot",
                                {0.0f, 0.5f * VoAchievementPopupHandler::kVisibleLength - kTopGap - firstRowTop, 0.0f});
    area->onScroll += engine::Delegate<engine::ScrollableArea*>::Bind(
        handler, "OnScroll", [handler](engine::ScrollableArea*) { handler->OnScroll(); });
    handler->scrollArea = area;

    // The rows are cut to the window, so none shows past it or past the panel's border.
    areaObject->AddComponent<engine::ClipBox>()->SetSize(
        {kMaskWidth / 100.0f / kListScale, VoAchievementPopupHandler::kVisibleLength});
    TapCover(panel, "topMask", kWindowTop, kPanelHalfHeight - 0.05f);
    TapCover(panel, "bottomMask", kWindowBottom, -kPanelHalfHeight + 0.05f);
    GameObject* top = Node(panel, "topShadow", {0.0f, kWindowTop - 0.2f, kShadowZ});
    AddSlicedFrame(top, art, "shadow", {kMaskWidth - 10.0f, 40.0f});
    handler->topShadow = top;
    GameObject* bottom = Node(panel, "bottomShadow", {0.0f, kWindowBottom + 0.2f, kShadowZ});
    AddSlicedFrame(bottom, art, "shadow", {kMaskWidth - 10.0f, 40.0f});
    handler->bottomShadow = bottom;
    GameObject* note = AddLabelObject(panel, "allCompleted", {0.0f, kWindowCentre, kShadowZ},
                                      "ALL ACHIEVEMENTS COMPLETED!", 34, kPopupInk)
                           ->gameObject();
    note->SetActive(false);
    handler->allCompleted = note;

    // The two tabs; a tap selects its tab (which builds it) and then reaches OnClickTap.
    GameObject* tabs = Node(panel, "toggleGroup", {0.0f, 3.3f, kFrontZ});
    auto* group = tabs->AddComponent<engine::ToggleButtonGroup>();
    std::vector<engine::ToggleButton*> toggles;
    for (std::size_t i = 0; i < kTabCaptions.size(); ++i) {
        const std::string name = "tab" + std::to_string(i);
        GameObject* tab = Node(tabs->transform(), name.c_str(), {i == 0 ? -1.55f : 1.55f, 0.0f, 0.0f});
        tab->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 0.84f, 0.0f});
        auto* tap = tab->AddComponent<engine::TapItem>();
        auto* toggle = tab->AddComponent<engine::ToggleButton>();
        engine::Sprite* face = AddSlicedFrame(tab, art, "tab_off", {300.0f, 84.0f});
        if (face != nullptr) {
            toggle->SetStateSprite(face, "tab_on", "tab_off");
        }
        AddLabelObject(tab->transform(), "label", {0.0f, 0.04f, -0.01f}, kTabCaptions[i], 32, kWhite);
        const int index = static_cast<int>(i);
        tap->onClick += engine::Delegate<engine::TapItem*>::Bind(
            handler, name, [handler, index](engine::TapItem* item) { handler->OnClickTab(index, item); });
        toggles.push_back(toggle);
    }
    group->SetToggles(toggles);
    group->onChange += engine::Delegate<engine::ToggleButtonGroup*>::Bind(
        handler, "OnChangeTab", [handler](engine::ToggleButtonGroup*) { handler->OnChangeTab(); });
    handler->toggleGroup = group;
    GameObject* badge = Node(toggles[1]->transform(), "questNoticeBadge", {1.35f, 0.3f, -0.02f});
    AddSprite(badge, art, "notice_badge");
    badge->SetActive(false);
    handler->questNoticeBadge = badge;

    FinishPopupShell(shell, layer);
    return handler;
}
