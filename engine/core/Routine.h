#pragma once
// Routines: C++20 coroutines hosted by a Behaviour. A function returning Routine is started with
// Behaviour::StartCoroutine, runs at once up to its first co_await, and is then resumed by the frame loop:
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds(0.5f);   // scaled game time
//         co_await engine::NextFrame();
//         co_await engine::WaitUntil([this] { return ready_; });
//     }
//
// Waits: NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime, WaitForEndOfFrame, WaitUntil,
// WaitWhile, another started routine (a Coroutine handle), a nested Routine (started on the same host), and an
// AsyncOperation. A routine stops when it returns, when it is stopped, when its host is destroyed or when the
// host's object is deactivated; disabling the host component alone does not stop it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
class Behaviour;

namespace detail {
struct RoutineRecord;
struct RoutineStatus {
    bool finished = false;
    RoutineRecord* record = nullptr;
};
} // namespace detail

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Condition, Routine, Async };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    bool conditionTarget = true;
    std::shared_ptr<detail::RoutineStatus> routine;
    std::shared_ptr<AsyncOperation> async;
    int issuedFrame = 0;
    bool issuedAtEndOfFrame = false;
};

class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        WaitRequest wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a routine that is not started yet: it starts on the awaiting routine's host and the
    // awaiting routine waits for its end.
    struct Awaiter {
        Routine* routine;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle awaiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine: query it, stop it through its host, or co_await its end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineStatus> status) : status_(std::move(status)) {}
    // False for the empty handle of a routine that could not start.
    bool IsValid() const { return status_ != nullptr; }
    bool IsRunning() const { return status_ && !status_->finished; }
    const std::shared_ptr<detail::RoutineStatus>& status() const { return status_; }
    bool operator==(const Coroutine& other) const { return status_ == other.status_; }

    struct Awaiter {
        std::shared_ptr<detail::RoutineStatus> status;
        bool await_ready() const noexcept { return !status || status->finished; }
        void await_suspend(Routine::Handle awaiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{status_}; }

private:
    std::shared_ptr<detail::RoutineStatus> status_;
};

// Resume in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled game time have passed (never in the same frame).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of real time have passed; unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume in the first later routine pass in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resume in the first later routine pass in which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace engine
