/*
 * Applies the build switches at start-up, loads the first scene and offers static services to the
 * rest of the program. Awake copies the component's fields into AppConfig, the platform services
 * and the logger, and Start then adds the "Load" scene. The static methods share one State, which
 * holds the data version, the mask object and the log file's subscription. The log file lives from
 * Awake to OnDestroy or Reset.
 */
#include "scene_framework/AppMain.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "scene_framework/IPlatformServices.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
constexpr const char* kLogFileName = "log.txt";
}

// A function-local static is created at first use, so the static methods work even before Awake
// has run.
AppMain::State& AppMain::state() {
    static State s;
    return s;
}

void AppMain::Awake() {
    State& s = state();
    s.dataVersion = dataVersion;
    AppConfig::SetGameVersion(gameVersion);
    AppConfig::SetIsVideoMode(enaleVideoMode);
    AppConfig::SetIsTestScreenAdapt(enaleTestScreenAdapt);
    AppConfig::SetIsDebug(appGameDevModel == AppGameDevModel::DEBUG);
    AppConfig::SetIsOpenGameLink(enableGameLink);
    AppConfig::SetIsOpenTikTok(enaleTikTok);
    // Missing platform services are only reported; the rest of the start-up goes on.
    if (IPlatformServices* platform = IPlatformServices::Installed()) {
        platform->SetAdSwitches(adsType, enableTestDevices);
        platform->SetEnableFireBase(enableFireBase);
    } else {
        engine::Log::Error("AppMain: no platform services installed, the advertisement and analytics switches "
                           "are not applied");
    }
    ZendaDebuger::Debuger::m_EnableLog = enableShowLog;

    // Started before the version line at the end of Awake, so that the subscriber is in place when
    // that line is logged. Both switches must be on.
    if (enableShowLog && enableWriteLog)
        StartLogFile();

    engine::Transform* self = transform();
    // The mask is the first child by position, so the order of the children in the scene matters.
    // With no child it stays null and only the input masking works.
    s.boxMaskObj = self->childCount() > 0 ? self->GetChild(0)->gameObject() : nullptr;

    AppConfig::LogNor("日期版本号: " + dataVersion);
}

void AppMain::Start() {
    engine::SceneManager::LoadSceneAsync("Load", engine::LoadSceneMode::Additive);
}

void AppMain::OnDestroy() {
    StopLogFile();
}

void AppMain::ShowMaskBox() {
    if (engine::GameObject* mask = state().boxMaskObj.Get())
        mask->SetActive(true);
    // Input is blocked even when there is no mask object to show.
    engine::TapRouter::SetInputMasked(true);
}

void AppMain::CloseMaskBox() {
    if (engine::GameObject* mask = state().boxMaskObj.Get())
        mask->SetActive(false);
    engine::TapRouter::SetInputMasked(false);
}

// Answers from the tap router's state, not from the mask object's visibility.
bool AppMain::IsMaskShown() {
    return engine::TapRouter::inputMasked();
}

void AppMain::PlayVideo() {
    // A desktop has no movie player and no vibration motor: the start line is all there is.
    AppConfig::LogTog("Play Video Start");
}

void AppMain::ClearPersistentDataPath() {
    const std::string root = engine::StoragePaths::DataRoot();
    if (root.empty())
        return;
    std::error_code ec;
    // symlink_status does not follow links, so a data root that is itself a link is left alone, as
    // is one that does not exist.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, ec)))
        return;
    engine::ConfinedFiles files(root);
    // The names are gathered first, so that nothing is deleted from the directory while it is
    // being iterated.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        names.push_back(entry.path().filename().string());
    for (const std::string& name : names) {
        const std::filesystem::path full = std::filesystem::path(root) / name;
        const auto status = std::filesystem::symlink_status(full, ec);
        if (std::filesystem::is_symlink(status)) {
            // The link itself goes; what it points at is never touched.
            std::filesystem::remove(full, ec);
        } else if (std::filesystem::is_directory(status)) {
            files.DeleteTree(name);
        } else {
            files.Delete(name);
        }
    }
}

// Milliseconds since the Unix epoch, rounded half up. With 10,000 ticks to the millisecond, 25,000
// ticks give 2 and a remainder of 5,000; doubled, that reaches 10,000, so the result is "3".
// 24,999 ticks give "2".
std::string AppMain::GetTimeTotalMilliseconds() {
    const std::int64_t ticks = engine::WallClock::UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks;
    const std::int64_t perMs = engine::TimeSpan::kTicksPerMillisecond;
    std::int64_t ms = ticks / perMs;
    if (ticks % perMs * 2 >= perMs)
        ++ms;
    return std::to_string(ms);
}

void AppMain::StartLogFile() {
    // Ends an earlier subscription first; otherwise each line would be written twice after a
    // second start.
    StopLogFile();
    State& s = state();
    if (!engine::StoragePaths::EnsureDataRoot())
        return;
    engine::ConfinedFiles files(engine::StoragePaths::DataRoot());
    // Each start begins with an empty file. If the old one cannot be deleted, the error is logged
    // and new lines are appended to it.
    if (files.Exists(kLogFileName) && !files.Delete(kLogFileName))
        engine::Log::Error("AppMain File.Exists Error could not delete " + files.Root().string() + "/" + kLogFileName);
    s.logFilePath = (files.Root() / kLogFileName).string();
    // The root is captured by value because `files` ends with this method, while the subscriber
    // lives on until StopLogFile.
    s.logToken = engine::Log::Subscribe([root = files.Root()](engine::LogLevel, std::string_view text) {
        // A failed append reports on the log; that report is not appended again.
        thread_local bool writing = false;
        if (writing)
            return;
        writing = true;
        const State& st = state();
        engine::ConfinedFiles target(root);
        std::string line(text);
        line += "\r\n";
        if (!target.AppendText(kLogFileName, line))
            engine::Log::Error("AppMain logMessageReceived Error could not append to " + st.logFilePath);
        writing = false;
    });
}

void AppMain::StopLogFile() {
    State& s = state();
    // Token 0 means no subscription, so stopping twice does no harm.
    if (s.logToken != 0)
        engine::Log::Unsubscribe(s.logToken);
    s.logToken = 0;
    s.logFilePath.clear();
}

// The log is stopped first, while the token it needs is still in the state.
void AppMain::Reset() {
    StopLogFile();
    State& s = state();
    s.dataVersion.clear();
    s.boxMaskObj = nullptr;
}
