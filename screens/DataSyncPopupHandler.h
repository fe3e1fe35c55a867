#pragma once
// The handler of "DataSyncPopup", the save or load panel that sets the phone's record beside the cloud's. Nothing
// is transferred: save does nothing, and a confirmed load only re-applies the achievements already listed in the
// local game record, then shows "SuccessPopup". The phone and cloud texts are never filled.
#include "engine/core/Behaviour.h"
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <array>
#include <functional>
#include <string>

class DataSyncPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DataSyncPopup";

    enum class TYPE : int { SAVE = 0, LOAD = 1 };

    // How the panel looks in each mode.
    struct Look {
        TYPE type;
        const char* title;
        bool showSave;
        bool showLoad;
        float arrowRotation; // degrees about z
        engine::Color32 arrowColor;
    };
    static constexpr std::array<Look, 2> kLooks{{
        {TYPE::SAVE, "Save", true, false, 180.0f, {16, 180, 47, 255}},
        {TYPE::LOAD, "Load", false, true, 0.0f, {228, 0, 0, 255}},
    }};

    // Marks the registered quest of that group and place ACHIEVED; the quests live above the screens, so the game
    // installs it at start-up. Unset, a load re-applies nothing.
    static std::function<void(int groupIndex, int index)> achieveQuest;

    DataSyncPopupHandler();
    DataSyncPopupHandler(const DataSyncPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnDidEnterPopup();
    void OnLeavePopup() override;
    // Lays the panel out for `syncType`; a value outside TYPE leaves it as it is.
    void Setup();
    // Marks every achievement listed in the game record (group = index / 100, place = index % 100) ACHIEVED.
    void SetQuestData();
    void LoadData() {}
    void SetDataRoot() {}
    std::string GetCurrentLevelGlobal() const { return {}; }

    void OnClickSave() {}
    void OnClickLoad();
    void OnClickLater();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::Sprite> arrow;
    engine::Ref<engine::GameObject> loadBtn;
    engine::Ref<engine::GameObject> saveBtn;
    engine::Ref<engine::GameObject> laterBtn;
    std::array<engine::Ref<engine::TextMesh>, 2> phoneTexts; // time, stage
    std::array<engine::Ref<engine::TextMesh>, 2> cloudTexts; // time, stage

    TYPE syncType = TYPE::SAVE;
    engine::Ref<engine::TextMesh> localTime;
    engine::Ref<engine::TextMesh> localStage;
    engine::Ref<engine::TextMesh> cloudTime;
    engine::Ref<engine::TextMesh> cloudStage;

private:
    void OnConfirmClosed(const engine::Variant& result);
};
