#pragma once
// The scene "DailyScene" built in code: the top bar, the title with the help button, the month's name and year
// between the page buttons, the weekday header over the calendar of day cells, the three monthly prizes, the
// progress of the month and the play button; the pooled day cell "Pool/dayitem" it takes its cells from.
#include "engine/core/GameObject.h"

class VoDailySceneHandler;

// Registers the day cell's template "Pool/dayitem" (once).
void RegisterDayItemTemplate();

// Builds the member under the scene root on `layer` (the scene's camera draws that layer only), inactive.
VoDailySceneHandler* BuildDailyScene(engine::Transform* gameSceneRoot, int layer);
