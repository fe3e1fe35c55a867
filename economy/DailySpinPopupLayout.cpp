/*
 * Builds the prize wheel popup. The handler is added before the wheel because the slots are made
 * from its RewardList. The frame stays still and carries the shine, the lights and the pointer;
 * wheelRoot beneath it carries the disk and the slots, so turning that one object moves every
 * prize together. The slot angles set here must agree with the rotation that brings a slot to the
 * top.
 */
#include "economy/DailySpinPopupLayout.h"

#include "economy/DailyRewardItem.h"
#include "economy/EconomyLayoutParts.h"
#include "economy/VoDailySpinPopupHandler.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

#include <cmath>
#include <string>

namespace {

using RewardType = DailyRewardItem::RewardType;

// Tied to the step of 22.5 degrees in the light loop, since 16 * 22.5 = 360; a change of one needs
// a change of the other.
constexpr int kLightCount = 16;
// Radians in one degree, pi / 180, for the calls to cos and sin.
constexpr float kDegrees = 0.01745329f;
// The wheel's centre on the panel, its slot icons' and labels' distances from it, and the rim lights' circle.
const engine::Vector3 kWheelCentre{0.0f, 0.75f, -0.01f};
constexpr float kIconRadius = 1.8f;
constexpr float kLabelRadius = 1.15f;
constexpr float kLightRadius = 2.49f;

} // namespace

VoDailySpinPopupHandler* BuildDailySpinPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoDailySpinPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {660.0f, 940.0f}, 0.6f);
    engine::GameObject* panel = shell.panel;
    auto* handler = AddPopupHandler<VoDailySpinPopupHandler>(shell);
    const auto economy = engine::SpriteCollection::Get("atlases/economy");

    AddLabelObject(panel->transform(), "title", {0.0f, 4.05f, -0.01f}, "DAILY SPIN", 48, kPopupInk);

    engine::GameObject* frame = AddNode(panel->transform(), "wheelFrame", kWheelCentre);
    AddIcon(frame->transform(), "shine", economy, "wheel_shine", {0.0f, 0.0f, 0.0f}, 0.98f);

    // Slot k sits at 112.5 + 45 k degrees on the wheel, so the rotation -(22.5 + 45 k) brings it to the top.
    engine::GameObject* wheel = AddNode(frame->transform(), "wheelRoot", {0.0f, 0.0f, -0.01f});
    AddIcon(wheel->transform(), "disk", economy, "wheel_disk", {0.0f, 0.0f, 0.0f});
    const auto& rewards = handler->RewardList();
    // Steps of 45 degrees close the circle with exactly eight rewards; a ninth would land on slot
    // 0.
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        const auto [type, amount] = rewards[k];
        // The slot object stays at the wheel's centre and is only turned, while its icon and
        // amount lie along its own y axis and are carried round with it. Slot 0 is turned by 22.5
        // degrees, which takes its up direction from 90 to 112.5; slot 3 is turned by 157.5 and
        // points to 247.5.
        engine::GameObject* slot =
            AddNode(wheel->transform(), ("slot" + std::to_string(k)).c_str(), {0.0f, 0.0f, -0.01f});
        // Upright when the slot is under the pointer.
        slot->transform()->SetLocalEulerAngles({0.0f, 0.0f, 22.5f + 45.0f * static_cast<float>(k)});
        const float scale = type == RewardType::COIN ? 0.62f : 0.52f;
        AddIcon(slot->transform(), "icon", economy, DailyRewardItem::IconName(type), {0.0f, kIconRadius, 0.0f}, scale);
        AddLabelObject(slot->transform(), "amount", {0.0f, kLabelRadius, -0.01f},
                       (type == RewardType::COIN ? "" : "x") + std::to_string(amount), 40, kPopupInk);
    }

    for (int i = 0; i < kLightCount; ++i) {
        // Light 0 is at the top and the index runs clockwise: light 4 has angle 0 and sits at the
        // right, at (2.49, 0). The order in handler->lights is thus the order round the rim.
        const float angle = (90.0f - 22.5f * static_cast<float>(i)) * kDegrees;
        handler->lights.emplace_back(AddIcon(frame->transform(), ("light" + std::to_string(i)).c_str(), economy,
                                             "wheel_light_off",
                                             {kLightRadius * std::cos(angle), kLightRadius * std::sin(angle), -0.03f}));
    }
    // A child of the frame, so it stays put while the wheel turns. Its z of -0.04 is in front of
    // the slot amounts, whose nested steps add up to -0.03.
    AddIcon(frame->transform(), "pointer", economy, "wheel_pointer", {0.0f, 2.62f, -0.04f});
    handler->wheelRoot = wheel;

    handler->spinBtn = AddPopupButton(panel->transform(), "spinBtn", shell.atlas, "msgbox_ok", {0.0f, -3.05f, -0.01f},
                                      {320.0f, 112.0f}, "SPIN", handler, [handler] { handler->OnClickSpinBtn(); });
    // Each spin is paid for by a video.
    AddIcon(handler->spinBtn->transform(), "video", economy, "icon_video", {-1.0f, 0.04f, -0.01f}, 0.7f);

    // Bound to nothing and never shown.
    engine::GameObject* adSpin = engine::GameObject::Create("adSpinBtn", panel->transform());
    adSpin->SetActive(false);
    handler->adSpinBtn = adSpin;

    handler->closeButton =
        AddPopupButton(panel->transform(), "btnClose", shell.atlas, "msgbox_close", {2.95f, 4.35f, -0.01f},
                       {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });
    // The handler keeps the button component and its object separately, both from the same button.
    handler->closeBtn = handler->closeButton->gameObject();

    FinishPopupShell(shell, layer);
    return handler;
}
