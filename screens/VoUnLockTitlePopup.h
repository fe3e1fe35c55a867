#pragma once
// The handler of "UnLockTitlePopup", opened by a tap on a locked pack tile away from its padlock: its own text says
// the pack is still locked. The close button and the escape message close it with false.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoUnLockTitlePopup : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "UnLockTitlePopup";

    VoUnLockTitlePopup();
    VoUnLockTitlePopup(const VoUnLockTitlePopup&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
};
