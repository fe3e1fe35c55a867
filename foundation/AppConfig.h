#pragma once
// The build switches of the game and its four logging calls. The start-up component copies the
// switches in when it wakes; the rest of the game only reads them.
#include <string>
#include <string_view>

class AppConfig {
public:
    static int GameVersion() { return state().gameVersion; }
    static void SetGameVersion(int value) { state().gameVersion = value; }
    static bool IsVideoMode() { return state().isVideoMode; }
    static void SetIsVideoMode(bool value) { state().isVideoMode = value; }
    static bool IsTestScreenAdapt() { return state().isTestScreenAdapt; }
    static void SetIsTestScreenAdapt(bool value) { state().isTestScreenAdapt = value; }
    static bool IsDebug() { return state().isDebug; }
    static void SetIsDebug(bool value) { state().isDebug = value; }
    static bool IsOpenGameLink() { return state().isOpenGameLink; }
    static void SetIsOpenGameLink(bool value) { state().isOpenGameLink = value; }
    static bool IsOpenTikTok() { return state().isOpenTikTok; }
    static void SetIsOpenTikTok(bool value) { state().isOpenTikTok = value; }

    // The address the desktop connectivity probe would ping. A setting only: nothing sends traffic to it.
    static const std::string& PingIpAddress() { return state().pingIpAddress; }
    static void SetPingIpAddress(std::string value) { state().pingIpAddress = std::move(value); }
    static constexpr int FEEDBACK_COIN = 50;

    // "TavenorNor：", "TavenorWarning：" and "TavenorError：" lines always; "TavenorTog：" only while the
    // debug log is on. The message is written as it is, never read as a format.
    static void LogNor(std::string_view msg = {});
    static void LogWarning(std::string_view msg = {});
    static void LogError(std::string_view msg = {});
    static void LogTog(std::string_view msg = {});

    // Back to the values before start-up; for tests.
    static void Reset();

private:
    struct State {
        int gameVersion = 0;
        bool isVideoMode = false;
        bool isTestScreenAdapt = false;
        bool isDebug = false;
        bool isOpenGameLink = false;
        bool isOpenTikTok = false;
        std::string pingIpAddress = "9.9.9.9";
    };
    static State& state();
};
