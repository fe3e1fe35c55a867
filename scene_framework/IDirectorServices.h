#pragma once
// What the director asks of the managers and windows it starts but does not own: the economy's managers, the
// theme manager, the guide popup and the daily calendar, and the framework's own scene change, loading window,
// cross-promotion page, top tip and message box. The platform services (ads, analytics, network, alarms) are
// reached through IPlatformServices. The app installs the real ones (app/GameServices.cpp); a test installs a
// recording fake, so the director runs on its own.
#include <functional>
#include <string>

#include "engine/text/DateTime.h"

namespace engine {
class GameObject;
}

class IDirectorServices {
public:
    virtual ~IDirectorServices() = default;

    // Economy.
    virtual void InitializeGifts() = 0;      // VoGiftManager::Initialize
    virtual void InitializeSixthHeart() = 0; // VoHeartAddMgt::Initialize on its instance
    virtual void InitializeHearts() = 0;     // VoHeartManager::Initialize
    virtual int GetHeartCount() = 0;         // VoHeartManager::GetHeartCount

    // Board view.
    virtual void InitializeTheme() = 0; // ThemeManager::Initialize

    // Screens.
    virtual void InitGuidePopup(engine::GameObject* guidePopup) = 0; // VoGuidePopup::Init
    virtual engine::DateTime DailyStartDate() = 0;                   // VoDailyGameManager::DAILY_START_DATE
    virtual engine::DateTime DailyResetDate() = 0;                   // VoDailyGameManager::DAILY_RESET_DATE
    virtual bool IsTodayGameCleared() = 0;                           // VoDailyGameManager::IsTodayGameCleared

    // The framework's scenes and windows.
    virtual void ChangeScene(const std::string& sceneName) = 0;           // VoScene::ChangeTo (name, none)
    virtual void ShowLoading(const std::string& text, float seconds) = 0; // UIDLoading::Show, no actions
    virtual void CloseLoading() = 0;                                      // UIDLoading::Close
    virtual void ShowInternalAd() = 0;                                    // the cross-promotion page
    virtual void ShowTopTip(const std::string& text) = 0;                 // UIDTopTips::Show
    virtual void ShowMessageBox(const std::string& text) = 0;             // "MsgBoxPopup" without actions
};
