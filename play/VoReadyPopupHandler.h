#pragma once
// The handler of the popup "ReadyPopup", shown before a pack level starts: the level's title, best score, stars
// earned so far, collectables and missions, answered with "Play" or "Cancel". It spends no heart: each opener
// checks and spends one after "Play". From level index 3 on an interstitial is asked for before the popup closes
// with "Play".
//
// Parameter: {int pack index, int level index, optional bool from-clear}. From the clear popup's "Next" the
// popup also stamps the game record's rate date.
#include <memory>
#include <vector>

#include "board_rules/VoMission.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

namespace Data {
class Level;
class Package;
} // namespace Data

namespace engine {
class Camera;
class GameObject;
class ToolkitButton;
} // namespace engine

class VoMissionItem;

class VoReadyPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ReadyPopup";
    // The pool item of the mission cells.
    static constexpr const char* kMissionItemName = "MissionItem";

    VoReadyPopupHandler();
    // A copy shows no missions of its own.
    VoReadyPopupHandler(const VoReadyPopupHandler& other);

    // Raised once, when the player first confirms the rating popup.
    inline static engine::Event<> onRated;
    // Drops every subscription; for tests.
    static void ResetStatics() { onRated.Clear(); }

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> titleText;
    engine::Ref<engine::TextMesh> scoreText;
    std::vector<engine::Ref<engine::Sprite>> collectionImages;
    engine::Ref<engine::GameObject> missionRoot;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::ToolkitButton> playButton;
    engine::Ref<engine::ToolkitButton> closeButton;

    // Filled from the parameter; null until then.
    Data::Package* currentPack = nullptr;
    Data::Level* currentLv = nullptr;
    int packNum = 0;
    int lvNum = 0;
    bool fromClear = false;
    std::vector<engine::Ref<VoMissionItem>> missionItems;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;

    void OnClickPlay();
    void OnEnterPlay();
    void OnClickClose();
    void OnEscape();
    // The on-close callback meant for the having-fun popup: true opens "RatePopup", false "FeedbackPopup".
    void OnCloseHavingFunPopup(const engine::Variant& result);

    // Hands the shown cells back to the pool and shows one cell per mission type (at most two).
    void SetMissions(const std::vector<std::int32_t>& types, const std::vector<std::int32_t>& amounts);

private:
    // Reads the parameter into the fields; false (logged) when it names no level of the shipped packs.
    bool ReadParam(const engine::Variant& param);
    void FillCollectables();
    void StampRateDate();
    static bool IsTapBlocked(const engine::Ref<engine::ToolkitButton>& button);

    // The missions the shown cells are bound to; they live until the cells are handed back.
    std::vector<std::unique_ptr<VoMission>> missions_;
};
