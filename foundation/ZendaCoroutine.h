#pragma once
// Runs a parameterless action later: after seconds of scaled game time or after a number of frames. It lives
// on the persistent shared object, so a call scheduled from a scene being left still runs; other components
// host their own long-running routines on it too. Main thread only.
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonZenda.h"

#include <utility>
#include <vector>

class ZendaCoroutine : public SingletonZenda<ZendaCoroutine> {
public:
    using Action = engine::Delegate<>;

    ZendaCoroutine();

    // Runs `method` after `delayTime` seconds; at once (before returning) for 0. An empty action or a negative
    // delay logs a warning and schedules nothing.
    void MethodDelay(Action method, float delayTime);
    // Runs `method` on the `yieldCount`-th frame after the call; at once for 0. An empty action or a negative
    // count logs a warning and schedules nothing.
    void MethodFrame(Action method, int yieldCount);
    // Cancels the recorded pending call of the same action (same receiver and method); it never runs.
    void StopMethodDelay(const Action& method);

    // Whether a pending call of this action is recorded, and how many records there are.
    bool IsRecorded(const Action& method) const;
    int RecordCount() const { return static_cast<int>(_actionCoroutineDic.size()); }

protected:
    // Cancels everything pending.
    void OnDestroy() override;

private:
    engine::Routine DelayCall(Action method, float delayTime);
    engine::Routine FrameCall(Action method, int yieldCount);
    void Record(const Action& method, const engine::Coroutine& routine);
    void Forget(const Action& method);

    // At most one record per action: the first pending call of an action. A pending call whose receiver has
    // been destroyed is dropped when its time comes.
    std::vector<std::pair<Action, engine::Coroutine>> _actionCoroutineDic;
};
