#pragma once
// Something to tap: sits on an object with a BoxCollider (the tap area) and reports what the tap routing
// (TapRouter) brings it. Each report raises its event with the item, then, when a target and a method name are
// set, sends that message to the target with the item as the argument (GameObject::SendMessage; a target that
// answers nothing logs an error, a destroyed target is skipped).
//
// - press: a pointer went down on it;
// - release: that pointer went up or was cancelled, wherever it is now (every press gets one);
// - click: right after the release, when the pointer went up over this same item;
// - mouse enter, over (each frame while the mouse is on it, from the frame it enters) and exit.
// An item destroyed inside one of these gets nothing more (not even the message of that report): no handler is
// called on a destroyed object. An item disabled or deactivated while pressed or hovered still gets its release
// or exit, so every press has its release and every enter its exit, but no click.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class TapItem : public Behaviour {
public:
    TapItem() = default;
    // A copy keeps the message target and names, not the subscriptions or the pressed state.
    TapItem(const TapItem& other);

    Event<TapItem*> onPress;
    Event<TapItem*> onRelease;
    Event<TapItem*> onClick;
    Event<TapItem*> onMouseEnter;
    Event<TapItem*> onMouseOver;
    Event<TapItem*> onMouseExit;

    // Held down by a pointer that went down on it and has not gone up (it may have moved off the item since).
    // Already false while the release and the click of its last pointer are reported.
    bool isPressed() const { return pressCount_ > 0; }

    GameObject* sendMessageTarget() const { return messageTarget_.Get(); }
    void SetSendMessageTarget(GameObject* target) { messageTarget_ = target; }
    // Method names sent on press, release and click; empty sends nothing.
    const std::string& pressMessage() const { return pressMessage_; }
    void SetPressMessage(std::string name) { pressMessage_ = std::move(name); }
    const std::string& releaseMessage() const { return releaseMessage_; }
    void SetReleaseMessage(std::string name) { releaseMessage_ = std::move(name); }
    const std::string& clickMessage() const { return clickMessage_; }
    void SetClickMessage(std::string name) { clickMessage_ = std::move(name); }

protected:
    void OnEnable() override;

private:
    friend class TapRouter;
    // What the router calls; each returns whether the item is still alive afterwards.
    bool ReportPress();
    bool ReportRelease();
    bool ReportClick();
    bool ReportEnter();
    bool ReportOver();
    bool ReportExit();
    bool Report(const Event<TapItem*>& event, const std::string& message);

    Ref<GameObject> messageTarget_;
    std::string pressMessage_;
    std::string releaseMessage_;
    std::string clickMessage_;
    int pressCount_ = 0;
};

} // namespace engine
