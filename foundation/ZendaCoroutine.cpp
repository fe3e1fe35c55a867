/*
 * Schedules actions as coroutines on this component and keeps a list pairing actions with their
 * running coroutine, so that a pending call can be found and cancelled by its action. MethodDelay
 * and MethodFrame start the routine and then record it; the routine invokes the action and removes
 * the record itself.
 */
#include "foundation/ZendaCoroutine.h"

#include <algorithm>

#include "engine/log/Log.h"

ZendaCoroutine::ZendaCoroutine() {
    _actionCoroutineDic.reserve(5);
}

void ZendaCoroutine::MethodDelay(Action method, float delayTime) {
    if (method.IsEmpty() || delayTime < 0.0f) {
        engine::Log::Warning("Method is null or delayTime < 0 please check~!");
        return;
    }
    // A zero delay bypasses the coroutine and the record, so there is never anything to cancel.
    if (delayTime == 0.0f) {
        method.Invoke();
        return;
    }
    engine::Coroutine routine = StartCoroutine(DelayCall(method, delayTime));
    Record(method, routine);
}

void ZendaCoroutine::MethodFrame(Action method, int yieldCount) {
    if (method.IsEmpty() || yieldCount < 0) {
        engine::Log::Warning("Method is null or yieldCount <0 please check~!");
        return;
    }
    if (yieldCount == 0) {
        method.Invoke();
        return;
    }
    engine::Coroutine routine = StartCoroutine(FrameCall(method, yieldCount));
    Record(method, routine);
}

void ZendaCoroutine::StopMethodDelay(const Action& method) {
    auto it = std::find_if(_actionCoroutineDic.begin(), _actionCoroutineDic.end(),
                           [&method](const auto& entry) { return entry.first == method; });
    if (it == _actionCoroutineDic.end()) {
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator.
    engine::Coroutine routine = it->second;
    _actionCoroutineDic.erase(it);
    StopCoroutine(routine);
}

bool ZendaCoroutine::IsRecorded(const Action& method) const {
    return std::any_of(_actionCoroutineDic.begin(), _actionCoroutineDic.end(),
                       [&method](const auto& entry) { return entry.first == method; });
}

void ZendaCoroutine::OnDestroy() {
    _actionCoroutineDic.clear();
    // Needed besides clearing the list, since a repeated action can be pending without a record of
    // its own.
    StopAllCoroutines();
}

engine::Routine ZendaCoroutine::DelayCall(Action method, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    method.Invoke(); // skipped when the receiver is gone
    Forget(method);
}

engine::Routine ZendaCoroutine::FrameCall(Action method, int yieldCount) {
    int count = 0;
    while (true) {
        co_await engine::NextFrame();
        ++count;
        // With a count of 2, the first frame raises `count` to 1 and loops, and the second invokes
        // the action.
        if (count >= yieldCount) {
            method.Invoke();
            Forget(method);
            co_return;
        }
    }
}

void ZendaCoroutine::Record(const Action& method, const engine::Coroutine& routine) {
    // A routine that has already ended has also run its Forget, so recording it now would leave an
    // entry that nothing removes.
    if (!routine.IsRunning() || IsRecorded(method)) {
        return;
    }
    _actionCoroutineDic.emplace_back(method, routine);
}

void ZendaCoroutine::Forget(const Action& method) {
    auto it = std::find_if(_actionCoroutineDic.begin(), _actionCoroutineDic.end(),
                           [&method](const auto& entry) { return entry.first == method; });
    if (it != _actionCoroutineDic.end()) {
        _actionCoroutineDic.erase(it);
    }
}
