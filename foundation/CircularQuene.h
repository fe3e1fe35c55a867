#pragma once
// A list bounded to a maximum length: adding past the maximum drops the oldest item. The scene history keeps the
// names of the last scenes in one, and takes the newest back with Pop.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

template <class T> class CircularQuene {
public:
    explicit CircularQuene(int maxCount) : count(maxCount) {}

    int MaxCount() const { return count; }
    // Lowering it drops nothing at once; each later Add drops one oldest item while the list is above it.
    void SetMaxCount(int value) { count = value; }

    // Appends; when the length then exceeds MaxCount, the first (oldest) item goes.
    void Add(T item) {
        items_.push_back(std::move(item));
        if (static_cast<int>(items_.size()) > count) {
            items_.erase(items_.begin());
        }
    }
    // Removes and returns the last (newest) item. An empty queue is a caller's error: it answers a default value,
    // with a warning, and stays empty.
    T Pop() {
        if (items_.empty()) {
            engine::Log::Warning("CircularQuene.Pop on an empty queue");
            return T{};
        }
        T last = std::move(items_.back());
        items_.pop_back();
        return last;
    }

    // The rest of a list.
    int Count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // The index must be below Count().
    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    void Clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    int count; // the maximum length
    std::vector<T> items_;
};
