// The double-reward page: a card with the coins held, the doubled reward and two buttons over a dimmed screen.
// The card's animator shrinks it away in its "Close" state.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIVex.h"

using namespace page_layout;

namespace {
// Shrinks and fades the card from 1 to 0 in 0.2 s. UIDDouble waits kCloseStateSeconds, also 0.2,
// after playing this state, so the two have to change together; a longer clip would be cut off.
std::shared_ptr<const engine::AnimationClip> CloseClip() {
    return std::make_shared<engine::AnimationClip>(
        "Close", std::vector<engine::AnimationTrack>{
                     engine::AnimationTrack::Scale().AddKey(0.0f, 1.0f).AddKey(0.2f, 0.0f),
                     engine::AnimationTrack::Alpha().AddKey(0.0f, 1.0f).AddKey(0.2f, 0.0f),
                 });
}

// Makes a button of 440 by 96 whose label is 20 narrower and 16 lower than its frame. The name is
// what UIDDouble::OnLoad searches for.
void AddButton(engine::Transform* parent, const char* name, const char* frame, const char* text, float y) {
    engine::GameObject* button = Node(name, parent, 440.0f, 96.0f, 0.0f, y);
    Frame(button, frame, true);
    button->AddComponent<engine::Button>();
    Label(Node("label", button->transform(), 420.0f, 80.0f), text, 34);
}
} // namespace

// Builds the page's object tree and returns its root, created without a parent. UIDDouble::OnLoad
// finds the parts by name and place, such as "_text" under "Coins" under "Background"; a renamed
// or moved node leaves its reference empty without an error.
engine::GameObject* BuildUIDDoubleTemplate() {
    engine::GameObject* root = Stretched("UIDDouble", nullptr);
    root->AddComponent<TTUIVex>(); // hosts the closing routine
    // A sibling made before the card, so it draws beneath it and keeps its size while the card
    // shrinks.
    auto* dim = Stretched("Dim", root->transform())->AddComponent<engine::Image>();
    dim->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::GameObject* background = Node("Background", root->transform(), 560.0f, 620.0f);
    Frame(background, "double_panel", true);
    auto* animator = background->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Close", CloseClip());
    Label(Node("title", background->transform(), 520.0f, 70.0f, 0.0f, 240.0f), "DOUBLE YOUR COINS", 40)
        ->SetColor(engine::Color(0.45f, 0.28f, 0.12f, 1.0f));
    // The "+0" here and the "0" below are shown until Refresh writes the real numbers.
    Label(Node("_textCoin", background->transform(), 520.0f, 110.0f, 0.0f, 130.0f), "+0", 84)
        ->SetColor(engine::Color(0.85f, 0.55f, 0.1f, 1.0f));
    engine::GameObject* coins = Node("Coins", background->transform(), 300.0f, 64.0f, 0.0f, 30.0f);
    Frame(Node("icon", coins->transform(), 48.0f, 48.0f, -80.0f, 0.0f), "double_coin")
        ->SetType(engine::Image::Type::Simple);
    Label(Node("_text", coins->transform(), 200.0f, 60.0f, 0.0f, 0.0f), "0", 40)
        ->SetColor(engine::Color(0.35f, 0.25f, 0.15f, 1.0f));
    auto* effect =
        Node("_effect", coins->transform(), 10.0f, 10.0f, -80.0f, 0.0f)->AddComponent<engine::ParticleSystem>();
    effect->SetDuration(0.6f);
    // With no steady emission, the coins come from the burst of 14 at time 0 alone.
    effect->SetEmissionRate(0.0f);
    effect->AddBurst(0.0f, 14);
    effect->SetStartLifetime(0.5f, 0.9f);
    effect->SetStartSpeed(1.5f, 3.0f);
    effect->SetStartSize(0.25f, 0.4f);
    effect->SetGravityModifier(0.6f);
    if (auto atlas = Atlas()) {
        effect->SetSprite(atlas, "double_coin");
    }
    // Centres 120 apart and a height of 96 leave a gap of 24 between the buttons.
    AddButton(background->transform(), "_btnOk", "double_ok", "WATCH AND DOUBLE", -110.0f);
    AddButton(background->transform(), "_btnNoThanks", "double_no", "NO THANKS", -230.0f);
    return root;
}
