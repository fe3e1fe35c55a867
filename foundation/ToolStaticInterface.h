#pragma once
// Calls a callback only when it is present: an empty std::function, or an engine delegate that is empty or whose
// receiver is destroyed, is skipped.
#include <utility>

class ToolStaticInterface {
public:
    template <class Action> static void SafeInvoke(const Action& action) {
        if (static_cast<bool>(action)) {
            action();
        }
    }
    template <class Action, class T> static void SafeInvoke(const Action& action, T&& value) {
        if (static_cast<bool>(action)) {
            action(std::forward<T>(value));
        }
    }
};
