#include "engine/log/LogFile.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// A line as stderr shows it: warnings and errors carry their level.
std::string Tagged(LogLevel level, std::string_view text) {
    static constexpr const char* kTags[] = {"", "warning: ", "error: ", "exception: "};
    std::string line = kTags[static_cast<int>(level)];
    line += text;
    line += '\n';
    return line;
}

} // namespace

LogFile::State& LogFile::GetState() {
    static State state;
    return state;
}

void LogFile::Subscribe(State& s) {
    // A reset of the log may have dropped the subscription already; unsubscribing an old token is harmless.
    if (s.token != 0)
        Log::Unsubscribe(s.token);
    s.token = Log::Subscribe([](LogLevel level, std::string_view text) {
        State& st = GetState();
        std::lock_guard lock(st.mutex);
        if (st.file != nullptr)
            Write(st, Tagged(level, text));
        else if (st.capturing)
            st.captured.push_back(Tagged(level, text));
    });
}

void LogFile::Capture() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    Subscribe(s);
}

bool LogFile::Open(const std::filesystem::path& folder) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    const std::filesystem::path path = folder / kName;
    const std::filesystem::path previous = folder / kPreviousName;
    std::error_code ec;
    // Why the last run's log stays where it is ("" when it was moved, or there was none): it is then kept, and
    // this run's lines go after it.
    std::string notMoved;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::remove(previous, ec);
        std::filesystem::rename(path, previous, ec);
        if (ec)
            notMoved = ec.message();
    }
    std::FILE* file = std::fopen(path.c_str(), notMoved.empty() ? "w" : "a");
    if (file == nullptr) {
        const std::string reason = std::strerror(errno);
        s.capturing = false;
        s.captured.clear();
        Log::Warning("cannot write the log file " + path.string() + ": " + reason + "; the game goes on without it");
        return false;
    }
    s.file = file;
    s.path = path;
    Subscribe(s);
    s.capturing = false;
    std::vector<std::string> captured = std::move(s.captured);
    s.captured.clear();
    for (const std::string& line : captured)
        if (s.file != nullptr)
            Write(s, line);
    if (!notMoved.empty())
        Log::Warning("cannot move the last run's log to " + previous.string() + ": " + notMoved +
                     "; this run's log goes after it in " + path.string());
    return s.file != nullptr;
}

void LogFile::Write(State& s, const std::string& line) {
    // Flushed at once: a run that is killed keeps its log up to that moment.
    if (std::fputs(line.c_str(), s.file) >= 0 && std::fflush(s.file) == 0)
        return;
    const std::string reason = std::strerror(errno);
    std::fclose(s.file);
    s.file = nullptr;
    const std::string path = s.path.string();
    s.path.clear();
    Log::Warning("cannot write the log file " + path + ": " + reason + "; the log stops here");
}

std::filesystem::path LogFile::Path() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void LogFile::Sync() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr)
        ::fsync(::fileno(s.file));
}

void LogFile::Close() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.token != 0)
        Log::Unsubscribe(s.token);
    if (s.file != nullptr)
        std::fclose(s.file);
    s.token = 0;
    s.file = nullptr;
    s.path.clear();
    s.capturing = false;
    s.captured.clear();
}

} // namespace engine
