#pragma once
// The handler of the scene "DailyScene", the daily challenge. This is its least form: it shows the title, today's
// date and one play button for the selected daily level (today's level, or the level just played when the scene
// is entered from the play scene), and a back button. The month calendar with its day cells and page buttons, the
// monthly prizes and their progress bar, the help popup on the first visit and the second play button are left
// for later; until then no other day can be selected.
//
// The scene parameter is an object array whose first element is the origin (a PrevScene, or the same value as a
// boxed int): {PACKAGE}, {LEVEL, pack index, last level index} or {PLAY, month index, day index}. A parameter that
// is not an array keeps the origin and the kept level-select values of the previous visit; an array of another
// form is logged and leaves nothing to play.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IGameScene.h"

#include <optional>

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class ToolkitButton;
} // namespace engine

class VoDailySceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "DailyScene";

    enum class PrevScene {
        PACKAGE = 0,
        LEVEL = 1,
        PLAY = 2,
    };

    // The daily level the play button starts.
    struct SelectedDay {
        int monthIndex = 0;
        int dayIndex = 0;
    };

    VoDailySceneHandler();
    VoDailySceneHandler(const VoDailySceneHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;

    // The buttons; a tap whose button still reports pressed is ignored.
    void OnClickBack(engine::ToolkitButton* button = nullptr);
    void OnClickPlay(engine::ToolkitButton* button = nullptr);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> dateText;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<engine::TextMesh> startBtnText;

    PrevScene prevScene = PrevScene::PACKAGE;
    int levelScenePack = -1;
    int levelSceneLastLevel = -1;
    std::optional<SelectedDay> selectedDay;

private:
    // False (logged) for an array that is not one of the three forms: then no level is selected.
    bool ReadParam(const engine::Variant& param, int& page, int& day);
    void SwitchPlayButton();
    void OnEnterDaily();
    void Back();
};
