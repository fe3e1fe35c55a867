#pragma once
// A small multicast event for the board model, with the rules of the engine's events: a raise calls each
// handler that was subscribed when the raise began, once, in subscription order, even one removed during
// that raise; one added during a raise waits for the next raise.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename... Args>
class BoardEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    BoardEvent() = default;
    BoardEvent(const BoardEvent&) = delete;
    BoardEvent& operator=(const BoardEvent&) = delete;

    Token Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextToken++, std::move(handler)});
        entries.push_back(entry);
        return entry->token;
    }

    void Unsubscribe(Token token) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->token == token) {
                entries.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries;
        for (const auto& entry : snapshot) {
            entry->handler(args...);
        }
    }

    bool HasSubscribers() const { return !entries.empty(); }

    void Clear() { entries.clear(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Token nextToken = 1;
};
