#pragma once
// What the two timed offer popups share: on opening they count down to the offer's end every 0.1 s while the
// offer is on, ending at the first step at which it is off; the parameter is not read, and the close button and
// the escape close the popup with false. Each offer gives its own rule through the two hooks.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

#include <string>

class OfferPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr float kTickSeconds = 0.1f;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    // Closes with false, without a sound, when no show animation runs.
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::TextMesh> remainTime;
    engine::Ref<engine::ToolkitButton> closeBtn;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

protected:
    explicit OfferPopupHandler(const char* popupName);
    OfferPopupHandler(const OfferPopupHandler&) = default;

    virtual bool IsOfferOn() const = 0;
    // The time left as "hh:mm:ss".
    virtual std::string OfferRemainTime() const = 0;

private:
    engine::Routine CoCountdown();

    const char* popupName_;
};
