/*
 * Keeps one process-wide set of fog values behind static accessors that go through GetState.
 * Setters store what they are given unchecked, so a start distance beyond the end is read back as
 * set.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings::State& RenderSettings::GetState() {
    static State state;
    return state;
}

bool RenderSettings::fog() {
    return GetState().fog;
}
void RenderSettings::SetFog(bool on) {
    GetState().fog = on;
}
Color RenderSettings::fogColor() {
    return GetState().color;
}
void RenderSettings::SetFogColor(Color color) {
    GetState().color = color;
}
FogMode RenderSettings::fogMode() {
    return GetState().mode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    GetState().mode = mode;
}
float RenderSettings::fogDensity() {
    return GetState().density;
}
void RenderSettings::SetFogDensity(float density) {
    GetState().density = density;
}
float RenderSettings::fogStartDistance() {
    return GetState().start;
}
void RenderSettings::SetFogStartDistance(float distance) {
    GetState().start = distance;
}
float RenderSettings::fogEndDistance() {
    return GetState().end;
}
void RenderSettings::SetFogEndDistance(float distance) {
    GetState().end = distance;
}
// Assigning a fresh State takes the defaults from its member initialisers, so a field added there
// is reset without a change here.
void RenderSettings::Reset() {
    GetState() = State{};
}

} // namespace engine
