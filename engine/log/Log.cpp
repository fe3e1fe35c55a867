/*
 * Passes each log line to stderr and to the subscribers, all of them sharing one mutex-guarded
 * state built on first use. Write copies what it needs under the lock, then prints and calls out
 * with the lock released, so a subscriber added or removed meanwhile counts only from the next
 * line.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

Log::State& Log::GetState() {
    static State state;
    return state;
}

void Log::Write(LogLevel level, std::string_view text) {
    State& state = GetState();
    std::vector<Subscriber> targets;
    bool echo = false;
    {
        std::lock_guard lock(state.mutex);
        echo = state.echo && level >= state.least;
        targets.reserve(state.subscribers.size());
        for (auto& entry : state.subscribers) {
            targets.push_back(entry.second);
        }
    }
    if (echo) {
        // Indexed by the level's numeric value, so the order must match LogLevel.
        static constexpr const char* kTags[] = {"", "warning: ", "error: ", "exception: "};
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", kTags[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
    }
    // Called outside the lock so a subscriber may log or unsubscribe.
    for (auto& subscriber : targets) {
        subscriber(level, text);
    }
}

int Log::Subscribe(Subscriber subscriber) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.subscribers.emplace_back(token, std::move(subscriber));
    return token;
}

void Log::Unsubscribe(int token) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.subscribers, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEchoToStderr(bool echo) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetStderrLevel(LogLevel least) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.least = least;
}

void Log::Reset() {
    State& state = GetState();
    // nextToken is left running, so a token from before the reset cannot remove a later
    // subscriber.
    std::lock_guard lock(state.mutex);
    state.subscribers.clear();
    state.echo = true;
    state.least = LogLevel::Info;
}

} // namespace engine
