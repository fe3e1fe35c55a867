/*
 * Reads and sets the clock values that World holds. The delta and time values change once per
 * frame in World::AdvanceTime, while the realtime pair reads the clock at each call. World keeps
 * times as doubles, and the float getters narrow them on return.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

float Time::deltaTime() {
    return static_cast<float>(World::Get().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Get().unscaledDelta);
}
float Time::time() {
    return static_cast<float>(World::Get().time);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Get().unscaledTime);
}
double Time::timeAsDouble() {
    return World::Get().time;
}
double Time::realtimeSinceStartupAsDouble() {
    World& world = World::Get();
    return world.clock->Now() - world.startReal;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
float Time::timeScale() {
    return World::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The comparison is also false for NaN, so that too becomes 0.
    World::Get().timeScale = scale > 0.0f ? scale : 0.0f;
}
int Time::frameCount() {
    return World::Get().frameCount;
}
int Time::targetFrameRate() {
    return World::Get().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Get().targetFrameRate = fps >= 1 ? fps : 30;
}

} // namespace engine
