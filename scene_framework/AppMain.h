#pragma once
// The start-up component of the first scene. When it wakes it copies its build switches into the program's static
// settings, starts the optional log file, takes its first child as the full-screen input mask and logs the data
// version; when it starts it loads the scene "Load" additively. The first scene stays loaded for the whole run.
//
// The log file is the data folder's "log.txt", written only while both enableShowLog and enableWriteLog are on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/AdsType.h"

#include <string>

enum class AppGameDevModel {
    DEBUG = 0,
    RELEASE = 1,
};

class AppMain : public engine::Behaviour {
public:
    // Build switches, set where the first scene is built.
    std::string dataVersion;
    int gameVersion = 0;
    bool enaleVideoMode = false;
    bool enaleTestScreenAdapt = false;
    AppGameDevModel appGameDevModel = AppGameDevModel::DEBUG;
    bool enableGameLink = false;
    bool enaleTikTok = false;
    AdsType adsType = AdsType::DEBUG;
    bool enableTestDevices = false;
    bool enableFireBase = false;
    bool enableShowLog = false;
    bool enableWriteLog = false;

    static constexpr float screenWidth = 720.0f;
    static constexpr float screenHeight = 1280.0f;
    static const std::string& DataVersion() { return state().dataVersion; }

    // Show or hide the full-screen mask; the mask drives the engine's global input mask.
    static void ShowMaskBox();
    static void CloseMaskBox();
    static bool IsMaskShown();
    static engine::GameObject* boxMaskObj() { return state().boxMaskObj.Get(); }

    // Logs "Play Video Start" through the switchable log. There is no movie player on a desktop.
    void PlayVideo();
    // Deletes every file and folder inside the data folder (never the folder itself, never through a link).
    static void ClearPersistentDataPath();
    // Whole milliseconds since 1970-01-01 00:00 UTC, in decimal.
    static std::string GetTimeTotalMilliseconds();

    // The log file in use ("" when none).
    static const std::string& logFilePath() { return state().logFilePath; }

    // Forgets the data version and the mask, stops the log file; for tests.
    static void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct State {
        std::string dataVersion;
        engine::Ref<engine::GameObject> boxMaskObj;
        std::string logFilePath;
        int logToken = 0;
    };
    static State& state();
    static void StartLogFile();
    static void StopLogFile();
};
