/*
 * Drives a score bar and its stars from one cover transform. Init stores the thresholds and resets
 * cover and stars; SetScoreProgress then tweens the cover, and the tween's callbacks pass the
 * score shown so far to SetEarnedStars. The flags in achievedStars keep a star from lighting twice
 * between two Init calls.
 */
#include "board_view/ScoreProgress.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/VoKWSoundHelper.h"

void ScoreProgress::Awake() {
    if (progressEffect)
        progressEffect->gameObject()->SetActive(true);
}

void ScoreProgress::Init(const std::vector<int>& scores) {
    // Exactly three thresholds: short lists repeat their last one (0 for none), longer ones lose the rest.
    starScores.assign(scores.begin(), scores.begin() + std::min<std::size_t>(scores.size(), kStarCount));
    // {100, 200} becomes {100, 200, 200}, and an empty list becomes {0, 0, 0}.
    const int last = starScores.empty() ? 0 : starScores.back();
    starScores.resize(kStarCount, last);

    // A tween left from the last board would go on moving the cover and lighting stars, so it is
    // stopped before the reset.
    coverTween_.Kill();
    if (scoreProgress)
        scoreProgress->SetLocalScale({MaxScore() > 0 ? 1.0f : 0.0f, 1.0f, 1.0f});
    if (progressEffect)
        progressEffect->Stop();
    achievedStars.fill(false);
    InitStars();
}

void ScoreProgress::InitStars() {
    float width = 0.0f;
    if (scoreProgress) {
        // The bar's length is the cover's width at scale 1.
        const engine::Vector3 scale = scoreProgress->localScale();
        // The bounds follow the scale, so a shrunk cover would measure too short; the current
        // scale is put back after the reading.
        scoreProgress->SetLocalScale({1.0f, scale.y, scale.z});
        if (const auto* renderer = scoreProgress->gameObject()->GetComponent<engine::Renderer>())
            width = renderer->bounds().size.x;
        scoreProgress->SetLocalScale(scale);
    }
    const int max = MaxScore();
    for (std::size_t i = 0; i < kStarCount && i < starScores.size(); ++i) {
        if (engine::Sprite* star = stars[i].Get()) {
            // With thresholds 100, 250 and 500 and a width of 4, the marks sit at 0.8, 2 and 4.
            const float share = max > 0 ? static_cast<float>(starScores[i]) / static_cast<float>(max) : 1.0f;
            star->transform()->SetLocalPosition({width * share, 0.0f, 0.0f});
            star->SetSprite(kStarOffFrame);
        }
        if (i < starLines.size() && starLines[i])
            starLines[i]->SetActive(true);
    }
}

void ScoreProgress::SetScoreProgress(int currentScore) {
    const int max = MaxScore();
    float missing = max > 0 ? 1.0f - static_cast<float>(currentScore) / static_cast<float>(max) : 0.0f;
    // 600 points of 500 give -0.2, which is held at 0 so that the cover is never mirrored.
    if (missing <= 0.0f)
        missing = 0.0f;
    // The earlier tween ends first with its completion, so the stars of the earlier score light
    // before the new move begins.
    coverTween_.Complete();
    if (!scoreProgress) {
        SetEarnedStars(currentScore);
        return;
    }
    engine::Transform* cover = scoreProgress.Get();
    coverTween_ = engine::Tweens::Scale(cover, {missing, 1.0f, 1.0f}, kTweenTime);
    coverTween_
        .OnStart(this,
                 [this, missing] {
                     if (missing > 0.0f && progressEffect)
                         progressEffect->Play();
                 })
        .OnUpdate(this,
                  [this, cover, max] {
                      // A cover at 0.4 with a maximum of 500 stands for about 300 points; the cast
                      // drops fractions, so the completion callback passes the exact score.
                      const float earned = 1.0f - cover->localScale().x;
                      SetEarnedStars(static_cast<int>(earned * static_cast<float>(max)));
                  })
        .OnComplete(this, [this, currentScore] {
            SetEarnedStars(currentScore);
            if (progressEffect)
                progressEffect->Stop();
        });
}

void ScoreProgress::SetEarnedStars(int score) {
    for (std::size_t i = 0; i < kStarCount && i < starScores.size(); ++i) {
        // Stopping at the first threshold above the score relies on thresholds in rising order.
        if (starScores[i] > score)
            break;
        if (achievedStars[i])
            continue;
        achievedStars[i] = true;
        VoKWSoundHelper::Play("star_progress");
        if (engine::Sprite* star = stars[i].Get()) {
            if (auto* burst = star->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
                burst->Play();
            star->SetSprite(kStarOnFrame);
        }
        if (i < starLines.size() && starLines[i])
            starLines[i]->SetActive(false);
        onChangeStarCount.Raise(static_cast<int>(i) + 1);
    }
}
