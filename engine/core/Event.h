#pragma once
// A static event: a list of delegates. A raise calls each handler that was subscribed when the raise began,
// once, in subscription order; handlers may subscribe and unsubscribe during a raise (taking effect from the
// next raise), and a handler whose receiver is destroyed is dropped, never called. Adding the same delegate
// twice calls it twice; removing takes out the last equal one.
#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = Delegate<Args...>;

    void Add(Handler handler) {
        if (handler.IsEmpty()) {
            return;
        }
        auto next = std::make_shared<List>();
        if (handlers_) {
            for (const Handler& h : *handlers_) {
                if (h.IsAlive()) {
                    next->push_back(h);
                }
            }
        }
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    void Remove(const Handler& handler) {
        if (!handlers_) {
            return;
        }
        auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
        if (it == handlers_->rend()) {
            return;
        }
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
        handlers_ = next->empty() ? nullptr : std::move(next);
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = handlers_;
        if (!snapshot) {
            return;
        }
        for (const Handler& h : *snapshot) {
            h.Invoke(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Whether any live handler is subscribed.
    bool HasSubscribers() const {
        return handlers_ &&
               std::any_of(handlers_->begin(), handlers_->end(), [](const Handler& h) { return h.IsAlive(); });
    }
    int SubscriberCount() const {
        return handlers_ ? static_cast<int>(std::count_if(handlers_->begin(), handlers_->end(),
                                                          [](const Handler& h) { return h.IsAlive(); }))
                         : 0;
    }
    void Clear() { handlers_.reset(); }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> handlers_;
};

} // namespace engine
