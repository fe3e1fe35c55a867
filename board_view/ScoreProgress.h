#pragma once
// The score bar of the play screen with the level's three star marks. A cover over the part not yet earned
// shrinks (x scale 1 = empty bar, 0 = full) as the score grows, and each threshold reached lights its star once.
//
// The thresholds are the level's as given; the bar itself keeps exactly three: missing ones repeat the last (or
// are 0 when there is none) and extra ones are ignored. With a third threshold of 0 or less the bar shows full and
// every mark sits at its end.
#include <array>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweener.h"

class ScoreProgress : public engine::Behaviour {
public:
    static constexpr int kStarCount = 3;
    static constexpr float kTweenTime = 0.5f;
    static constexpr const char* kStarOnFrame = "icon_game_star1";
    static constexpr const char* kStarOffFrame = "icon_game_star2";

    ScoreProgress() = default;
    ScoreProgress(const ScoreProgress&) = default;

    // A new board: keeps the thresholds (padded to three), empties the bar, stops the sparkle, clears the lit
    // stars and places the marks.
    void Init(const std::vector<int>& scores);
    // Each mark at the bar's length x its threshold / the third threshold, unlit, with its tick line.
    void InitStars();
    // Tweens the cover to the share of the third threshold still missing over 0.5 s; stars light as the tween
    // passes their thresholds and at its end for the score itself.
    void SetScoreProgress(int currentScore);
    // Lights, in order, every star whose threshold the score reaches and that is not lit yet.
    void SetEarnedStars(int score);
    void Clear() {}

    // The cover over the part not yet earned; its renderer's width at scale 1 is the bar's length.
    engine::Ref<engine::Transform> scoreProgress;
    // The star marks, each with a particle system among its children.
    std::array<engine::Ref<engine::Sprite>, kStarCount> stars;
    // A tick line under each unlit star (may hold fewer entries).
    std::vector<engine::Ref<engine::GameObject>> starLines;
    engine::Ref<engine::ParticleSystem> progressEffect;
    // Exactly three once Init has run.
    std::vector<int> starScores;
    std::array<bool, kStarCount> achievedStars{};
    // The new star count (1, 2 or 3) when a star lights.
    engine::Event<int> onChangeStarCount;

protected:
    void Awake() override;

private:
    int MaxScore() const { return starScores.size() == kStarCount ? starScores[kStarCount - 1] : 0; }

    engine::Tweener coverTween_;
};
