#pragma once
// The dress-up guide's panel built in code on the guide's object: a small banner drawn between the scenes and the
// popups by a camera of its own on `layer`, with no collider (it never takes a tap), and its four pages, each a
// text that points at the next step with a hand.
#include "engine/core/GameObject.h"

class VoGuidePopup;

// The camera depth of the guide: above every scene (0), below the first popup (1).
inline constexpr float kGuideCameraDepth = 0.5f;

// Builds the content (hidden) and pages under `guideObject`, which carries the VoGuidePopup, and sets its fields.
VoGuidePopup* BuildGuidePopup(engine::GameObject* guideObject, int layer);
