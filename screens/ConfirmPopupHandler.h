#pragma once
// The handler of "ConfirmPopup", the question before a cloud load or save, or the connect notice. It closes with
// "load", "later" or no result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <array>

class ConfirmPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ConfirmPopup";

    enum class TYPE : int { CONFIRM_LOAD = 0, CONFIRM_SAVE = 1, CONNECTION = 2 };

    // How the panel looks for each type: its title and which of the two bodies shows.
    struct Look {
        TYPE type;
        const char* title;
        bool showConfirm;
        bool showConnection;
    };
    static constexpr std::array<Look, 3> kLooks{{
        {TYPE::CONFIRM_LOAD, "Load", true, false},
        {TYPE::CONFIRM_SAVE, "Save", true, false},
        {TYPE::CONNECTION, "Save & Load", false, true},
    }};

    ConfirmPopupHandler();
    ConfirmPopupHandler(const ConfirmPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickLoad();
    void OnClickLater();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::GameObject> confirm;
    engine::Ref<engine::GameObject> connection;

    TYPE type = TYPE::CONFIRM_LOAD;
};
