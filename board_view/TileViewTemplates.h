#pragma once
// The pool templates of the board's tile views and effects, built in code and registered with engine::Templates:
// "Pool/tileui" (TileUI), "Pool/babybirdeffect" (VoBabyBirdEffect), "Pool/blockmatch" and "Pool/goldmatch"
// (BlockMatch: the match burst of a pair and its golden form for a gold pair). Their sprites come from the
// collections "atlases/tiles" (faces) and "atlases/board" (veil, glows, sparkles, the bird).
#include "engine/core/Color32.h"

// Registers the four templates; calling it again changes nothing.
void RegisterTileViewTemplates();

namespace TileViewTemplates {
constexpr const char* kBoardCollection = "atlases/board";
constexpr const char* kTileUI = "Pool/tileui";
constexpr const char* kBabyBirdEffect = "Pool/babybirdeffect";
constexpr const char* kBlockMatch = "Pool/blockmatch";
constexpr const char* kGoldMatch = "Pool/goldmatch";
// Frames of "atlases/board".
constexpr const char* kVeilFrame = "tile_veil";
constexpr const char* kSelectGlowFrame = "tile_select_glow";
constexpr const char* kHintSparkleFrame = "tile_hint_sparkle";
constexpr const char* kGoldGlowFrame = "tile_gold_glow";
constexpr const char* kMatchSparkleFrame = "match_sparkle";
constexpr const char* kBurstFrame = "match_burst";
constexpr const char* kGoldSparkleFrame = "match_gold_sparkle";
constexpr const char* kBirdFrames[] = {"bird_fly_1", "bird_fly_2", "bird_fly_3"};
// The hint sparkle's duration, from which the hint pulse takes its timing.
constexpr float kHintEffectDuration = 0.8f;
// The length of the bird's rescue animation: it must end within the 0.9 s the effect shows it.
constexpr float kBirdAnimationLength = 0.8f;
} // namespace TileViewTemplates
