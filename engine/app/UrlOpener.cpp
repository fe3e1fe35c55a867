/*
 * Checks a link, then either notes it in a list or hands it to a spawned xdg-open, according to a
 * mode shared by the whole process. That mode starts as Record, so SetMode(Mode::Desktop) has to
 * come before Open for a browser to start. The check runs first in both modes, so a refused link
 * is not recorded either.
 */
#include "engine/app/UrlOpener.h"

#include "engine/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

namespace {

// `prefix` must be in lower case, since only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

UrlOpener::State& UrlOpener::GetState() {
    static State state;
    return state;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    // A host must follow the scheme.
    if (url.size() == schemeLength || url[schemeLength] == '/') {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Compared unsigned, so UTF-8 bytes from 0x80 up pass; as a signed char they would be
        // negative and count as control characters.
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("URL refused (only http and https links are opened): " + std::string(url));
        return false;
    }
    State& s = GetState();
    if (s.mode == Mode::Record) {
        s.recorded.emplace_back(url);
        Log::Info("URL recorded, not opened: " + std::string(url));
        return true;
    }
    std::string program = "xdg-open";
    // An owned copy, because argv needs writable, null-terminated strings and a string_view
    // promises neither.
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror takes rc, not errno.
    if (rc != 0) {
        Log::Error("Cannot start xdg-open for " + link + ": " + std::strerror(rc));
        return false;
    }
    // The opener ends on its own; waiting for it off the main thread keeps it from lingering as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

UrlOpener::Mode UrlOpener::mode() {
    return GetState().mode;
}

void UrlOpener::SetMode(Mode mode) {
    GetState().mode = mode;
}

const std::vector<std::string>& UrlOpener::recorded() {
    return GetState().recorded;
}

void UrlOpener::Reset() {
    GetState() = State{};
}

} // namespace engine
