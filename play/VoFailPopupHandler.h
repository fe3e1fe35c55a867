#pragma once
// The handler of "FailPopup", which ends a lost level: it names the level, shows its missions marked as failed and
// offers to leave or to play again. The play scene opens it with {Level*, bool daily}; it closes with "Close",
// "Replay", "DailyAd" or "DailyFree" and the play scene spends the heart and restarts, or leaves.
//
// Every retry needs a heart: without one (and no unlimited period) the heart popup opens over this popup, which
// stays open and can be answered again. The daily retries check this too, so a daily level given up with no heart
// left never closes into a restart that cannot be paid. The advertisement retry then shows a rewarded video and
// answers "DailyAd" only once the reward is earned, on the first frame this popup can close; a reward that comes
// after the popup has answered or left changes nothing.
//
// The two daily retries start shown; a pack level or a daily level of today or already cleared hides them, an
// uncleared daily level of another day shows them again. While the free-booster flag (UIUX) is on, every opening
// also opens "FreeItemPopup" over this one.
#include "board_rules/VoMission.h"
#include "board_view/VoMissionItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VoFailPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "FailPopup";

    VoFailPopupHandler();
    // A copy takes the references set by the layout, not the cells or missions of an opening.
    VoFailPopupHandler(const VoFailPopupHandler& other);

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // Closes with "Close", without a sound.
    void OnEscape();
    void OnClickClose();
    void OnClickExit();
    void OnClickReplay();
    void OnClickAdBtn(engine::ToolkitButton* sender);
    void OnClickFreeBtn(engine::ToolkitButton* sender);
    // The cells of the missions in the FAIL style; those of the previous opening go back to the pool. Without
    // mission types the level has one CLEAR mission; only the first two missions have a place.
    void SetMissions(const std::optional<std::vector<std::int32_t>>& types,
                     const std::optional<std::vector<std::int32_t>>& amounts);

    int packIndex = 0;
    int levelIndex = 0;
    bool isDaily = false;
    std::vector<engine::Ref<VoMissionItem>> missionItems;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> lvNumTitle;
    engine::Ref<engine::GameObject> missionItemRoot;
    engine::Ref<engine::GameObject> retryBtn;
    engine::Ref<engine::GameObject> adBtn;
    engine::Ref<engine::GameObject> freeBtn;

private:
    // Closes with `answer` when a heart can be spent; otherwise opens the heart popup over this one.
    void RetryWith(const char* answer);
    // Closes with `answer`, or false when the close is refused; after a close nothing more answers.
    bool Answer(const char* answer);
    engine::Routine CoAnswerAfterAd(int opening);

    int opening_ = 0;       // counts the openings, so a late reward knows its own
    bool answered_ = false; // this opening has closed with an answer
    // The missions the cells show; kept until the next opening, as the cells are.
    std::vector<std::unique_ptr<VoMission>> missions_;
};
