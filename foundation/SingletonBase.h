#pragma once
// A plain (non-scene) singleton: created on the first Instance call, from any thread, and kept for the run.
// T needs a default constructor; it need not derive from this class (`SingletonBase<T>::Instance()` works
// for any such T).
#include <atomic>
#include <memory>
#include <mutex>

template <class T> class SingletonBase {
public:
    // The one T, created on first use. Creation is checked twice, the second time under the lock, so two
    // threads asking at once get the same object and T's constructor runs once.
    static T& Instance() {
        if (T* existing = _instance.load(std::memory_order_acquire)) {
            return *existing;
        }
        std::lock_guard<std::mutex> guard(_lock);
        if (!_owned) {
            _owned = std::make_unique<T>();
            _instance.store(_owned.get(), std::memory_order_release);
        }
        return *_owned;
    }

    // Drops the instance so the next Instance call makes a fresh one; for tests only.
    static void ResetInstance() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance.store(nullptr, std::memory_order_release);
        _owned.reset();
    }

protected:
    SingletonBase() = default;

private:
    inline static std::atomic<T*> _instance{nullptr};
    inline static std::unique_ptr<T> _owned;
    inline static std::mutex _lock;
};
