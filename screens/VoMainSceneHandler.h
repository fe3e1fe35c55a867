#pragma once
// The handler of "MainScene", the title: the first scene the director enters. Its start button takes a player who
// has finished the first lesson to the pack map and a new player straight into that lesson (pack 0, level 0), once
// the level-start gate allows it; its settings button opens "SettingPopup". The escape message asks whether to
// quit ("ExitPopup"); a confirmed quit saves every level, pack and daily-pack record and schedules the local
// notifications. Debug builds also show the developer panel from the logo, a switch between the level data sets
// and a data-sync button that does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

#include <functional>
#include <utility>

namespace engine {
class Camera;
class TapItem;
} // namespace engine

class VoMainSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "MainScene";
    // The developer panel's page, which the debug logo tap asks for.
    static constexpr const char* kDebugPageName = "UIDDebug";
    // How long after the data-set switch the records are brought up to date.
    static constexpr float kRePackagesSetupDelay = 0.3f;

    VoMainSceneHandler();
    VoMainSceneHandler(const VoMainSceneHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;
    void OnBeforeLeaveScene() {}

    // Buttons; the settings button and the logo ignore a tap item that still reports itself pressed.
    void OnClickStart();
    void OnClickSetting(engine::TapItem* item = nullptr);
    void OnClickLogo(engine::TapItem* item = nullptr);
    void OnClickDataSelector();
    void OnClickDataSync();
    void OnEscape();
    // The exit popup's answer: true saves and schedules the notifications.
    void OnCloseExitPopup(const engine::Variant& result);
    // The data-set switch's follow-up: the unlock pass, every record saved, the thumbnails dropped.
    void RePackagesSetup();

    // Operations nothing calls.
    // Logs that the store-update popup is off; `completion` never runs.
    void ShowStoreUpdatePopup(const std::function<void()>& completion);
    // In the last unlocked pack, the first opened level not yet cleared: {pack, level} (level 0 when there is none).
    static std::pair<int, int> GetLevel();
    // The first day of the 7-day reward has been received.
    static bool HasReceivedFirstReward();
    // Fewer than 7 days have passed since the first day of the 7-day reward ("DAILY_FIRSTDAY", today when unset).
    static bool CanShowDailyReward();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> mainSceneBg;
};
