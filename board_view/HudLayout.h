#pragma once
// The play screen's score and mission pieces built in code: the pool templates "Pool/scorebox" and
// "Pool/missionitem", the combo bar, the score bar, the score's plate and the board's fixed time-mission cell. Their
// frames are in the atlas "atlases/hud".
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}
class ComboTimer;
class ScoreProgress;
class VoMissionItem;

// Registers the two pool templates with engine::Templates; a second call does nothing.
void RegisterHudTemplates();
// The combo bar under `parent`: ring, fill, marker, "x1" text on a dark disc and the top effect.
ComboTimer* BuildComboTimer(engine::Transform* parent);
// The score bar under `parent`: track, cover, three star marks with their tick lines and sparkle. The bar's left
// end is the parent's origin.
ScoreProgress* BuildScoreProgress(engine::Transform* parent);
// The dark plate behind the board's score text, under `parent` at that local position (a little behind it): the
// light score stays readable on every pack's backdrop.
void BuildScorePlate(engine::Transform* parent, engine::Vector3 position);
// The fixed time cell under `parent`: its object is the time mission's root (hidden while a level has no time
// mission is the board's to decide).
VoMissionItem* BuildTimeMissionItem(engine::Transform* parent);
