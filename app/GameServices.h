#pragma once
#include <optional>
#include <utility>

#include "app/LevelSelectStart.h"
// The director's services over the real managers and windows, and the scene singletons of "Play" that it starts.
#include "scene_framework/IDirectorServices.h"

namespace engine {
class GameObject;
}

class GameServices : public IDirectorServices {
public:
    // With a start, the director's first scene is that pack's level select instead of the title (the
    // --check-levels check).
    explicit GameServices(std::optional<LevelSelectStart> levelSelect = {}) : levelSelect_(std::move(levelSelect)) {}

    void InitializeGifts() override;
    void InitializeSixthHeart() override;
    void InitializeHearts() override;
    int GetHeartCount() override;
    void InitializeTheme() override;
    void InitGuidePopup(engine::GameObject* guidePopup) override;
    engine::DateTime DailyStartDate() override;
    engine::DateTime DailyResetDate() override;
    bool IsTodayGameCleared() override;
    void ChangeScene(const std::string& sceneName) override;
    void ShowLoading(const std::string& text, float seconds) override;
    void CloseLoading() override;
    void ShowInternalAd() override;
    void ShowTopTip(const std::string& text) override;
    void ShowMessageBox(const std::string& text) override;

    // The managers' scene singletons (gifts, hearts, sixth heart, coins, daily calendar, themes) on one object under
    // `parent`, so the director's start finds them in "Play" instead of making temporary ones. The wallet they
    // read is installed with the app's services before "Play" is built.
    static engine::GameObject* AddManagers(engine::GameObject* parent);

    // The title scene's name, the director's first scene.
    static constexpr const char* kTitleScene = "MainScene";

private:
    std::optional<LevelSelectStart> levelSelect_;
};

// Installs GameServices for the director; the app calls it once before "Play" is built.
void InstallGameServices(std::optional<LevelSelectStart> levelSelect = {});
