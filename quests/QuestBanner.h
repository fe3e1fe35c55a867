#pragma once
// The pooled banner that announces an achieved quest: "ACHIEVEMENT UNLOCKED", the quest's title on one line and a
// shine. Nothing in the game shows it; the quest manager has no banner function installed.
#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"

namespace engine {
class GameObject;
class Sprite;
class TextMesh;
} // namespace engine
namespace Kelpwise::Quest {
class Quest;
}

class QuestBanner : public KWRecycler {
public:
    static constexpr const char* kTemplateName = "Pool/questbanner";

    QuestBanner() = default;
    QuestBanner(const QuestBanner&) = default;

    // The title with its line breaks as blanks, then the colours reset.
    void Init(const Kelpwise::Quest::Quest& quest);
    // Every coloured part of the banner fully opaque, "unlocked" at 0.88, the icon plate in iconBGColor.
    void ResetColorObjects();
    void PlayBannerEffect() { StartShineEffect(); }
    void StopBannerEffect() { StopShineEffect(); }

    // Set in the template.
    engine::Ref<engine::Sprite> iconBG;
    engine::Ref<engine::TextMesh> unlocked;
    engine::Ref<engine::TextMesh> questTitle;
    engine::Ref<engine::GameObject> shine;
    engine::Color32 iconBGColor{119, 77, 18, 38};

private:
    // Starts, respectively clears, every particle effect under shine.
    void StartShineEffect();
    void StopShineEffect();
};
