/*
 * Passes calls from the play scene and the board on to the booster buttons of the overlay.
 * Entering calls Init on each button and leaving calls Release, so the two must stay paired. In
 * between, UpdateItems and StopWaitTimer change the buttons, GetItem finds one by id, and
 * OnClickItem turns a tap into an event that carries the id. References in the lists may be empty,
 * so each one is tested before use.
 */
#include "play/VoPlayOverlayHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "play/PlayItem.h"

VoPlayOverlayHandler::VoPlayOverlayHandler() {
    AnswerMessage("DoDataExchange", &VoPlayOverlayHandler::DoDataExchange);
    AnswerMessage("OnEnterUIOveray", &VoPlayOverlayHandler::OnEnterUIOveray);
    AnswerMessage("OnLeaveUIOveray", &VoPlayOverlayHandler::OnLeaveUIOveray);
}

// A copy keeps the scene references, not the subscribers of the click event.
VoPlayOverlayHandler::VoPlayOverlayHandler(const VoPlayOverlayHandler& other)
    : engine::Behaviour(other), IUIOverlay(other), IPlayOverlay(other), cam(other.cam), curtain(other.curtain),
      topScoreText(other.topScoreText), subGadget(other.subGadget), timerItemRoot(other.timerItemRoot),
      items(other.items) {}

void VoPlayOverlayHandler::OnEnterUIOveray(const engine::Variant& param) {
    const int packIndex = param.Get<int>();
    SetWingByPackageIndex(packIndex);
    SetGadget(packIndex);
    for (const engine::Ref<PlayItem>& item : items) {
        if (PlayItem* button = item.Get()) {
            button->Init();
        }
    }
}

void VoPlayOverlayHandler::OnLeaveUIOveray() {
    for (const engine::Ref<PlayItem>& item : items) {
        if (PlayItem* button = item.Get()) {
            button->Release();
        }
    }
}

void VoPlayOverlayHandler::SetSubGadget(int index) {
    for (const engine::Ref<engine::GameObject>& gadget : subGadget) {
        if (engine::GameObject* object = gadget.Get()) {
            object->SetActive(false);
        }
    }
    // Index 4 is the only one with a decoration; any other index leaves them all hidden.
    if (index == 4 && !subGadget.empty()) {
        if (engine::GameObject* first = subGadget.front().Get()) {
            first->SetActive(true);
        }
    }
}

void VoPlayOverlayHandler::UpdateItems(ItemForceUnlockType type) {
    if (engine::GameObject* root = timerItemRoot.Get()) {
        // The root is shown first and only the NORMAL case below hides it again, so the outcome
        // does not depend on the previous call.
        root->SetActive(true);
    }
    for (const engine::Ref<PlayItem>& item : items) {
        PlayItem* button = item.Get();
        if (button == nullptr) {
            continue;
        }
        switch (type) {
        case ItemForceUnlockType::TIMER:
            // TIMER and NORMAL both pass true to the buttons; they differ only in whether
            // timerItemRoot stays visible.
            button->UpdateItem(true);
            break;
        case ItemForceUnlockType::NORMAL:
            button->UpdateItem(true);
            if (engine::GameObject* root = timerItemRoot.Get()) {
                root->SetActive(false);
            }
            break;
        case ItemForceUnlockType::NONE:
            button->UpdateItem(false);
            break;
        }
    }
}

void VoPlayOverlayHandler::StopWaitTimer() {
    for (const engine::Ref<PlayItem>& item : items) {
        PlayItem* button = item.Get();
        // Only the button with the id "hint" is stopped; the others are left as they are.
        if (button != nullptr && button->Id() == "hint") {
            button->StopTimer();
        }
    }
}

engine::Vector3 VoPlayOverlayHandler::GetPlayOverlayPosition(engine::Vector3 screenPoint) {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        engine::Log::Error("VoPlayOverlayHandler.GetPlayOverlayPosition : the overlay has no camera");
        // Without a camera the caller still gets a usable point, the origin, and the log tells
        // why.
        return engine::Vector3::zero();
    }
    return camera->ScreenToWorldPoint(screenPoint);
}

PlayItem* VoPlayOverlayHandler::GetItem(const std::string& id) const {
    for (const engine::Ref<PlayItem>& item : items) {
        PlayItem* button = item.Get();
        // If two buttons shared an id, the first in the list would be returned.
        if (button != nullptr && button->Id() == id) {
            return button;
        }
    }
    return nullptr;
}

void VoPlayOverlayHandler::OnClickItem(PlayItem* item) {
    if (item != nullptr) {
        // Only the id travels with the event, so a subscriber that needs the button asks GetItem
        // for it.
        onClickItem.Raise(item->Id());
    }
}
