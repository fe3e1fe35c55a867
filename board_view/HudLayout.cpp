#include "board_view/HudLayout.h"

#include <memory>
#include <string>

#include "board_view/ComboTimer.h"
#include "board_view/ScoreBox.h"
#include "board_view/ScoreProgress.h"
#include "board_view/VoMissionItem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

namespace {

constexpr const char* kAtlas = "atlases/hud";
// The score bar's length in design pixels (100 to the unit).
constexpr float kBarWidth = 360.0f;
constexpr float kBarHeight = 28.0f;
// The combo counter's disc against the combo track it is drawn from.
constexpr float kCounterPlateScale = 0.68f;
constexpr float kScorePlateWidth = 180.0f;
constexpr float kScorePlateHeight = 60.0f;
// How far the star marks sit above the bar's middle.
constexpr float kStarRise = 0.3f;
// In front of its parent by this much per level of drawing.
constexpr float kFront = -0.01f;
constexpr engine::Color32 kComboInk{255, 255, 255, 255};
constexpr engine::Color32 kGoalInk{245, 255, 137, 255};

std::shared_ptr<const engine::SpriteCollection> Atlas() {
    return engine::SpriteCollection::Get(kAtlas);
}

engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vector3 position = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A sprite of the hud atlas (nothing drawn when the art is missing).
engine::Sprite* Frame(engine::GameObject* object, const char* frame) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (const auto atlas = Atlas())
        sprite->SetSprite(atlas, frame);
    return sprite;
}

engine::Sprite* SlicedFrame(engine::GameObject* object, const char* frame, float width, float height,
                            engine::Vector2 pivot) {
    engine::Sprite* sprite = Frame(object, frame);
    sprite->SetMode(engine::SpriteMode::Sliced);
    sprite->SetDimensions({width, height});
    sprite->SetPivot(pivot);
    return sprite;
}

// A short burst of small squares in one colour, stopped until played.
engine::ParticleSystem* Burst(engine::GameObject* object, engine::Color color, int count, float speed, float size) {
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.3f);
    particles->SetLoop(false);
    particles->SetStartLifetime(0.3f, 0.6f);
    particles->SetStartSpeed(speed * 0.5f, speed);
    particles->SetStartSize(size * 0.5f, size);
    particles->SetStartColor(color);
    particles->SetEmissionRate(0.0f);
    particles->AddBurst(0.0f, count);
    if (const auto atlas = Atlas())
        particles->SetSprite(atlas, "hud_sparkle");
    particles->Stop();
    return particles;
}

// A steady sparkle while it plays.
engine::ParticleSystem* Sparkle(engine::GameObject* object, engine::Color color) {
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.5f);
    particles->SetLoop(true);
    particles->SetStartLifetime(0.3f, 0.5f);
    particles->SetStartSpeed(0.2f, 0.6f);
    particles->SetStartSize(0.06f, 0.12f);
    particles->SetStartColor(color);
    particles->SetEmissionRate(30.0f);
    if (const auto atlas = Atlas())
        particles->SetSprite(atlas, "hud_sparkle");
    particles->Stop();
    return particles;
}

// The cell of one mission: icon at the left, the goal text at the right, the state mark over the text.
VoMissionItem* BuildMissionCell(engine::GameObject* root, bool withStateImage) {
    auto* item = root->AddComponent<VoMissionItem>();
    // A dark plate keeps the light goal text readable on every backdrop.
    SlicedFrame(Child(root->transform(), "plate", {0.0f, 0.0f, -kFront}), "hud_mission_plate", 190.0f, 84.0f,
                {0.5f, 0.5f});
    engine::GameObject* icon = Child(root->transform(), "icon", {-0.45f, 0.0f, 0.0f});
    item->icon = Frame(icon, "icon_mission_tile");
    engine::GameObject* text = Child(root->transform(), "goalText", {0.35f, 0.0f, kFront});
    item->goalText = AddLabel(text, "", 40, kGoalInk);
    if (withStateImage) {
        engine::GameObject* state = Child(root->transform(), "stateImage", {0.35f, 0.0f, 2 * kFront});
        item->stateImage = Frame(state, "icon_mission_checked");
        state->SetActive(false);
    }
    engine::GameObject* effect = Child(root->transform(), "completeEffect", {0.0f, 0.0f, 3 * kFront});
    item->completeEffect = Burst(effect, engine::Color32{255, 236, 120, 255}, 24, 2.5f, 0.14f);
    return item;
}

engine::GameObject* BuildScoreBoxTemplate() {
    engine::GameObject* root = engine::GameObject::Create("scorebox");
    auto* box = root->AddComponent<ScoreBox>();
    engine::GameObject* text = Child(root->transform(), "scoreText");
    box->scoreText = AddLabel(text, "", 44, box->textColor);
    return root;
}

engine::GameObject* BuildMissionItemTemplate() {
    engine::GameObject* root = engine::GameObject::Create("missionitem");
    BuildMissionCell(root, true);
    return root;
}

} // namespace

void RegisterHudTemplates() {
    if (!engine::Templates::Contains("Pool/scorebox"))
        engine::Templates::Register("Pool/scorebox", BuildScoreBoxTemplate);
    if (!engine::Templates::Contains("Pool/missionitem"))
        engine::Templates::Register("Pool/missionitem", BuildMissionItemTemplate);
}

ComboTimer* BuildComboTimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ComboTimer", parent);
    // References first, so the timer wakes (and resets its display) with them in place.
    root->SetActive(false);
    Frame(root, "hud_combo_track");

    engine::GameObject* ring = Child(root->transform(), "circularEffect", {0.0f, 0.0f, 4 * kFront});
    Frame(ring, "hud_combo_ring");
    auto* animator = ring->AddComponent<engine::Animator>();
    animator->AddFloat(ComboTimer::kSpeedParameter, 1.0f);
    animator->AddState("spin", 1.0f, true).speedParameter = ComboTimer::kSpeedParameter;

    engine::GameObject* fill = Child(root->transform(), "progress", {0.0f, 0.0f, kFront});
    engine::Sprite* progress = Frame(fill, "hud_combo_fill");
    progress->SetMode(engine::SpriteMode::Filled);
    progress->SetFillDirection(engine::FillDirection::Radial360);

    engine::GameObject* pivot = Child(root->transform(), "markerPivot", {0.0f, 0.0f, 2 * kFront});
    engine::GameObject* marker = Child(pivot->transform(), "marker", {0.0f, 0.52f, 0.0f});
    Frame(marker, "hud_combo_marker");

    engine::GameObject* counterRoot = Child(root->transform(), "counterRoot", {0.0f, 0.0f, 3 * kFront});
    // A dark disc behind the counter over the fill's middle: the light counter stays readable on the bright fill,
    // which still shows as a ring around it.
    engine::GameObject* plate = Child(counterRoot->transform(), "counterPlate", {0.0f, 0.0f, -kFront / 2.0f});
    plate->transform()->SetLocalScale({kCounterPlateScale, kCounterPlateScale, 1.0f});
    Frame(plate, "hud_combo_track");
    engine::GameObject* counter = Child(counterRoot->transform(), "comboCounter");
    engine::TextMesh* text = AddLabel(counter, "x1", 40, kComboInk);

    engine::GameObject* top = Child(root->transform(), "combo10Effect", {0.0f, 0.0f, 5 * kFront});
    engine::ParticleSystem* topEffect = Sparkle(top, engine::Color32{255, 120, 40, 255});

    auto* timer = root->AddComponent<ComboTimer>();
    timer->progress = progress;
    timer->markerPivot = pivot;
    timer->comboCounter = text;
    timer->circularEffect = animator;
    timer->combo10Effect = topEffect;
    timer->counterRoot = counterRoot->transform();
    root->SetActive(true);
    return timer;
}

ScoreProgress* BuildScoreProgress(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ScoreProgress", parent);
    root->SetActive(false);
    const float width = kBarWidth / 100.0f;
    SlicedFrame(Child(root->transform(), "track"), "hud_score_track", kBarWidth + 12.0f, kBarHeight + 12.0f,
                {0.0f, 0.5f})
        ->transform()
        ->SetLocalPosition({-0.06f, 0.0f, 0.0f});
    SlicedFrame(Child(root->transform(), "fill", {0.0f, 0.0f, kFront}), "hud_score_fill", kBarWidth, kBarHeight,
                {0.0f, 0.5f});
    // The cover hangs from the bar's right end, so shrinking it uncovers the bar from the left.
    engine::GameObject* cover = Child(root->transform(), "scoreProgress", {width, 0.0f, 2 * kFront});
    SlicedFrame(cover, "hud_score_cover", kBarWidth, kBarHeight, {1.0f, 0.5f});

    auto* bar = root->AddComponent<ScoreProgress>();
    bar->scoreProgress = cover->transform();
    // The marks ride above the bar; each tick line hangs from its star down across the bar.
    engine::GameObject* marks = Child(root->transform(), "stars", {0.0f, kStarRise, 0.0f});
    for (int i = 0; i < ScoreProgress::kStarCount; ++i) {
        const std::string index = std::to_string(i);
        engine::GameObject* star = Child(marks->transform(), ("star" + index).c_str(), {0.0f, 0.0f, 5 * kFront});
        engine::Sprite* sprite = Frame(star, ScoreProgress::kStarOffFrame);
        engine::GameObject* line =
            Child(star->transform(), ("starLine" + index).c_str(), {0.0f, -kStarRise, -2 * kFront});
        Frame(line, "hud_star_line");
        engine::GameObject* burst = Child(star->transform(), "burst", {0.0f, 0.0f, kFront});
        Burst(burst, engine::Color32{255, 214, 64, 255}, 20, 2.0f, 0.12f);
        bar->stars[static_cast<std::size_t>(i)] = sprite;
        bar->starLines.push_back(line);
    }
    // At the cover's left edge, the growing end of the bar.
    engine::GameObject* effect = Child(cover->transform(), "progressEffect", {-width, 0.0f, kFront});
    bar->progressEffect = Sparkle(effect, engine::Color32{255, 250, 200, 255});
    root->SetActive(true);
    return bar;
}

void BuildScorePlate(engine::Transform* parent, engine::Vector3 position) {
    // In the score bar's style, and wide enough for a grouped six-digit score.
    SlicedFrame(Child(parent, "scorePlate", {position.x, position.y, position.z - kFront}), "hud_score_track",
                kScorePlateWidth, kScorePlateHeight, {0.5f, 0.5f});
}

VoMissionItem* BuildTimeMissionItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("timeMissionRoot", parent);
    root->SetActive(false);
    VoMissionItem* item = BuildMissionCell(root, true);
    root->SetActive(true);
    return item;
}
