#pragma once
// The engine log: every line reaches every subscriber (the game's log file, tests), and stderr from a level on
// (every line by default; the game keeps the system's info lines off the player's terminal).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for Unsubscribe. Subscribers are called in subscription order.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int token);

    // Turns the copy to stderr on or off (tests that expect errors keep their output readable).
    static void SetEchoToStderr(bool echo);
    // The least level echoed to stderr.
    static void SetStderrLevel(LogLevel least);
    // Drops every subscriber and restores the stderr echo of every level; for tests.
    static void Reset();

private:
    struct State {
        std::mutex mutex;
        std::vector<std::pair<int, Subscriber>> subscribers;
        int nextToken = 1;
        bool echo = true;
        LogLevel least = LogLevel::Info;
    };
    static State& GetState();
};

} // namespace engine
