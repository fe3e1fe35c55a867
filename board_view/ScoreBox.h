#pragma once
// The floating "+N" of a pair that disappears, or of a tile left after a win: it rises 0.3 units and fades out
// over 1.0 s, then hands itself back to the pool (pool item "ScoreBox").
#include <string>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/TextMesh.h"
#include "foundation/KWRecycler.h"

class ScoreBox : public KWRecycler {
public:
    static constexpr const char* kPoolName = "ScoreBox";
    static constexpr float kDuration = 1.0f;

    ScoreBox() = default;
    ScoreBox(const ScoreBox&) = default;

    // "+{score}" at the local position one unit nearer the camera, opaque in the text colour; hidden until Play.
    void Init(int score, engine::Vector3 position);
    // The same with a ready text.
    void Init(const std::string& text, engine::Vector3 position);
    // Shows the box after 0.1 s, rises over 0.5 s and fades from 0.4 s over 0.6 s; back to the pool at 1.0 s.
    void Play();
    // The text keeps its size.
    void SetFontScale(float /*scale*/) {}

    engine::Ref<engine::TextMesh> scoreText;
    engine::Vector3 originPos;
    engine::Color32 textColor{255, 206, 0, 255};
};
