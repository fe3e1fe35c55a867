/*
 * Sets up a pooled score label and runs its one-shot animation. Init must come before Play,
 * because it stores the start position that Play rises from and hides the box that Play reveals.
 */
#include "board_view/ScoreBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/VoKWPool.h"

void ScoreBox::Init(int score, engine::Vector3 position) {
    Init("+" + std::to_string(score), position);
}

void ScoreBox::Init(const std::string& text, engine::Vector3 position) {
    if (scoreText) {
        scoreText->SetText(text);
        // A box taken again from the pool ended its last run faded out.
        scoreText->SetColor(textColor);
    }
    originPos = {position.x, position.y, position.z - 1.0f};
    transform()->SetLocalPosition(originPos);
    gameObject()->SetActive(false);
}

void ScoreBox::Play() {
    engine::GameObject* object = gameObject();
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(0.1f);
    sequence.InsertCallback(0.1f, engine::Delegate<>::Bind(object, "Show", [object] { object->SetActive(true); }));
    sequence.Insert(0.1f, engine::Tweens::LocalMove(transform(), originPos + engine::Vector3{0.0f, 0.3f, 0.0f}, 0.5f));
    if (scoreText) {
        // Color32 channels run to 255 and these to 1, so 206 becomes about 0.81; the tint stays
        // and only alpha goes to 0.
        const engine::Color faded{textColor.r / 255.0f, textColor.g / 255.0f, textColor.b / 255.0f, 0.0f};
        sequence.Insert(0.4f, engine::Tweens::ColorTo(scoreText.Get(), faded, 0.6f));
    }
    sequence.SetTarget(this);
    // With a text the fade ends last, at 0.4 + 0.6 = 1.0 s, so the box is invisible when it goes
    // back.
    sequence.OnComplete(object, [object] { VoKWPool::Abandon(object); });
}
