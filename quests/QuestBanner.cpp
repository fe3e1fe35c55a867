/*
 * Fills a pooled banner with a quest's title, brings its colours back to their starting values and
 * runs its particle effects. Init is the step for each use: it sets the text, then calls
 * ResetColorObjects. Playing and clearing the shine are separate calls.
 */
#include "quests/QuestBanner.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "game_helpers/CommonFunc.h"
#include "quests/Quest.h"

void QuestBanner::Init(const Kelpwise::Quest::Quest& quest) {
    std::string title = quest.Title();
    std::replace(title.begin(), title.end(), '\n', ' ');
    if (engine::TextMesh* text = questTitle.Get())
        text->SetText(title);
    ResetColorObjects();
}

// Walks the banner's whole object tree; the lambda is handed itself as `self` so that it can
// recurse. Only alpha is rewritten, the red, green and blue of each part stay.
void QuestBanner::ResetColorObjects() {
    const engine::GameObject* unlockedObject = unlocked ? unlocked->gameObject() : nullptr;
    const auto reset = [unlockedObject](engine::GameObject* object, const auto& self) -> void {
        if (engine::IColorTarget* target = CommonFunc::FindColoredObject(object)) {
            engine::Color color = target->GetColor();
            color.a = object == unlockedObject ? 0.88f : 1.0f;
            target->SetColor(color);
        }
        for (int i = 0; i < object->transform()->childCount(); ++i)
            self(object->transform()->GetChild(i)->gameObject(), self);
    };
    reset(gameObject(), reset);
    // Must follow the walk, which has just set the plate's alpha to 1; iconBGColor's own alpha is
    // 38 of 255, about 0.15.
    if (engine::Sprite* icon = iconBG.Get())
        icon->SetColor(iconBGColor);
}

void QuestBanner::StartShineEffect() {
    if (engine::GameObject* effects = shine.Get())
        for (engine::ParticleSystem* effect : effects->GetComponentsInChildren<engine::ParticleSystem>(true))
            effect->Play();
}

void QuestBanner::StopShineEffect() {
    if (engine::GameObject* effects = shine.Get())
        for (engine::ParticleSystem* effect : effects->GetComponentsInChildren<engine::ParticleSystem>(true))
            effect->Clear();
}
