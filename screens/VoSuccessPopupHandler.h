/*
 * Ties each success type to the title and body it shows, so that the opener passes a type and no
 * text.
 */
#pragma once
// The handler of "SuccessPopup", the message after a cloud save or load. Closes without a result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <array>

class VoSuccessPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "SuccessPopup";

    // The opening parameter has to hold a value of this enum; anything else is logged as an error.
    enum class TYPE : int { SAVE = 0, LOAD = 1 };

    struct Look {
        TYPE type;
        const char* title;
        const char* body;
    };
    // Each TYPE needs its row here, since a type that is not found leaves the old texts standing.
    // The array size has to grow with the rows.
    static constexpr std::array<Look, 2> kLooks{{
        {TYPE::SAVE, "Save", "Saved Successfully"},
        {TYPE::LOAD, "Load", "Loaded Successfully"},
    }};

    VoSuccessPopupHandler();
    VoSuccessPopupHandler(const VoSuccessPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickOK();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> body;

    // The type of the last opening with a valid parameter, SAVE until there was one.
    TYPE type = TYPE::SAVE;
};
