/*
 * Turns each co_await into a WaitRequest stored in the awaiting routine's promise; nothing here
 * resumes that routine. Each await_suspend fills in a kind and its data, and SetWait stamps and
 * stores the request. Routine itself owns the coroutine frame until the handle is released or
 * moved on.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void SetWait(Routine::Handle h, WaitRequest wait) {
    // Stamped before the move, which hands the contents over to the promise.
    World::Get().StampWait(wait);
    h.promise().wait = std::move(wait);
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        // Emptying the source leaves one owner, so the frame is not destroyed twice.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// Returning false resumes the awaiting routine at once. That happens when it has no host to start
// the child on, and when the child could not start or has already finished during the start call.
bool Routine::Awaiter::await_suspend(Handle awaiting) {
    detail::RoutineRecord* record = awaiting.promise().record;
    if (record == nullptr || record->host == nullptr) {
        return false;
    }
    Coroutine child = record->host->StartCoroutine(std::move(*routine));
    if (!child.IsRunning()) {
        return false;
    }
    WaitRequest wait;
    wait.kind = WaitKind::Routine;
    wait.routine = child.status();
    SetWait(awaiting, std::move(wait));
    return true;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle awaiting) {
    WaitRequest wait;
    wait.kind = WaitKind::Routine;
    wait.routine = status;
    SetWait(awaiting, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    WaitRequest wait;
    wait.kind = WaitKind::NextFrame;
    SetWait(h, std::move(wait));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitRequest wait;
    wait.kind = WaitKind::Seconds;
    // An absolute time, not a countdown: at time 10, a wait of 0.5 stores 10.5.
    wait.until = World::Get().time + static_cast<double>(seconds);
    SetWait(h, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    World& world = World::Get();
    WaitRequest wait;
    wait.kind = WaitKind::RealSeconds;
    // Measured from startReal: with Now() at 105, startReal at 100 and a wait of 2, until is 7.
    wait.until = world.clock->Now() - world.startReal + static_cast<double>(seconds);
    SetWait(h, std::move(wait));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    WaitRequest wait;
    wait.kind = WaitKind::EndOfFrame;
    SetWait(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    WaitRequest wait;
    wait.kind = WaitKind::Condition;
    // Moved out, so the awaiter serves a single wait.
    wait.condition = std::move(condition);
    wait.conditionTarget = true;
    SetWait(h, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    WaitRequest wait;
    wait.kind = WaitKind::Condition;
    wait.condition = std::move(condition);
    // Shares the Condition kind with WaitUntil; only the awaited result is reversed.
    wait.conditionTarget = false;
    SetWait(h, std::move(wait));
}

void AsyncAwaiter::await_suspend(Routine::Handle h) const {
    WaitRequest wait;
    wait.kind = WaitKind::Async;
    // The request's shared pointer keeps the operation alive during the wait.
    wait.async = op;
    SetWait(h, std::move(wait));
}

} // namespace engine
