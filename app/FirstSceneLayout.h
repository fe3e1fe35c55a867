#pragma once
// The first scene (build index 0): the start-up component with the build switches the game ships with, and its
// full-screen input mask as its first child. It stays loaded for the whole run.
class AppMain;

// The shipped switch values, all in one place.
void ApplyShippedSwitches(AppMain& appMain);

// Builds the first scene's objects into the active scene. `configure` may change the switches after the shipped
// values are set and before the component wakes (tests, --check options); null keeps them.
void BuildFirstScene(void (*configure)(AppMain&) = nullptr);
