/*
 * Thin static front for flags kept in the World: setters store a value, getters read it back, and
 * pausing and quitting also have the World notify components.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

void Application::SetPaused(bool paused) {
    World& world = World::Get();
    if (world.paused == paused) {
        return;
    }
    // Stored before the send, so a handler that calls SetPaused with the same value returns at the
    // check above.
    world.paused = paused;
    if (!paused) {
        world.clampNextDelta = true;
    }
    world.SendPause(paused);
}

bool Application::isPaused() {
    return World::Get().paused;
}

void Application::SetSceneTimeHeld(bool held) {
    World::Get().sceneTimeHeld = held;
}

bool Application::isSceneTimeHeld() {
    return World::Get().sceneTimeHeld;
}

void Application::Quit() {
    World& world = World::Get();
    if (world.quitRequested) {
        return;
    }
    world.quitRequested = true;
    world.SendQuit();
}

bool Application::isQuitRequested() {
    return World::Get().quitRequested;
}

void Application::SetExitCode(int code) {
    World::Get().exitCode = code;
}

int Application::ExitCode() {
    return World::Get().exitCode;
}

} // namespace engine
