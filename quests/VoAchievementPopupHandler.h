#pragma once
// The handler of the popup "AchievementPopup". This is its least form: when it opens it lists the registered quests
// that have a description, in registration order, each with its state ("IN PROGRESS", "ACHIEVED" or "REWARDED"),
// and its close button closes it with no result. The two tabs, progress bars, new badges, the scrolling list and
// claiming a reward (the only way an achievement pays) are left for later, so nothing is granted here. The close
// button is ignored while a popup show runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "quests/STATE.h"
#include "scene_framework/IPopupWnd.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class TextMesh;
} // namespace engine

class VoAchievementPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "AchievementPopup";
    // Rows from the top of the list downwards.
    static constexpr float kRowGap = 0.55f;

    VoAchievementPopupHandler();
    VoAchievementPopupHandler(const VoAchievementPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();

    // The caption of a quest state.
    static std::string StateText(Kelpwise::Quest::STATE state);

    // Set by the layout: the camera, the curtain, the parent of the rows and the note shown when there is none.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> achieveRoot;
    engine::Ref<engine::GameObject> emptyNote;

    // The row texts of the current opening, in list order.
    std::vector<engine::Ref<engine::TextMesh>> itemList;

private:
    void SetContents();
};
