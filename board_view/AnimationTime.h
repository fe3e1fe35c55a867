#pragma once
// The timings of the board's animations, in seconds of game time. The match sequence and its effect read the
// first three; the others are the timings of the zoom, star and quest animations.
class AnimationTime {
public:
    // Each tile's flight to the meeting point, the match particle's time, and the wait before the bump.
    static constexpr float TILE_BUMP_TIME = 0.4f;
    // The interval after the flight, and the wait after the bump.
    static constexpr float BUMP_WAIT_TIME = 0.1f;
    // The match sparkle of both tiles stays on for this time plus 0.05 s.
    static constexpr float TILE_MOVE_TIME = 0.6f;
    static constexpr float STAR_ANIM_DELAY = 0.5f;
    static constexpr float FIREWORK_SOUND_DELAY = 0.3f;
    // The board's auto-zoom tween.
    static constexpr float CAMERA_ZOOM_TIME = 0.7f;
    static constexpr float ZOOM_FADE_IN = 0.6f;
    static constexpr float ZOOM_WAIT_TIME = 0.4f;
    static constexpr float ZOOM_FADE_OUT = 0.5f;
    static constexpr float QUEST_DOWN_TIME = 0.7f;
    static constexpr float QUEST_WAIT_TIME = 2.5f;
    static constexpr float QUEST_FADE_OUT = 0.5f;
};
