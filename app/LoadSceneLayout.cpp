/*
 * Builds the loading scene in code: a camera, a progress bar made of a back and a fill sprite, a
 * percentage label, and the LoadSceneGame component that is handed the bar and the label. The
 * objects hang under one root, which is switched on once everything is wired together.
 */
#include "app/LoadSceneLayout.h"

#include "devtools/ShowFPS.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "scene_framework/LoadSceneGame.h"
#include "scene_framework/SceneMemberLayout.h"

namespace {
constexpr float kBarWidthPixels = 480.0f;
constexpr float kBarHeightPixels = 48.0f;
constexpr float kPixelsPerUnit = 100.0f;
constexpr int kLoadFramesPerSecond = 60;
} // namespace

void BuildLoadScene(engine::Scene& /*scene*/) {
    engine::GameObject* root = engine::GameObject::Create("Load");
    // Inactive while the tree is put together, so the loader does not run before its bar and text
    // are set.
    root->SetActive(false);

    engine::GameObject* cameraObject = engine::GameObject::Create("LoadCamera", root->transform());
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.13f, 0.29f, 0.33f, 1.0f});
    AdaptCamera(camera);

    const auto atlas = engine::SpriteCollection::Get("atlases/load");
    const engine::Vector2 barSize{kBarWidthPixels, kBarHeightPixels};
    // Half the width to the left of the centre: -480 * 0.5 / 100 = -2.4.
    const float left = -kBarWidthPixels * 0.5f / kPixelsPerUnit;
    const float barY = -3.0f;

    engine::GameObject* back = engine::GameObject::Create("ProgressBack", root->transform());
    back->transform()->SetLocalPosition({0.0f, barY, 0.0f});
    auto* backSprite = back->AddComponent<engine::Sprite>();
    // Without the atlas or this sprite the object stays in place unstyled and the building goes
    // on, so missing art does not stop the loader.
    if (atlas != nullptr && backSprite->SetSprite(atlas, "load_bar_back")) {
        backSprite->SetMode(engine::SpriteMode::Sliced);
        backSprite->SetDimensions(barSize);
    }

    // The fill grows from the bar's left edge: its object sits there and is scaled in x by the value.
    engine::GameObject* fill = engine::GameObject::Create("ProgressFill", root->transform());
    // At z -0.1 the fill is nearer the camera, at -10, than the back at 0.
    fill->transform()->SetLocalPosition({left, barY, -0.1f});
    auto* fillSprite = fill->AddComponent<engine::Sprite>();
    if (atlas != nullptr && fillSprite->SetSprite(atlas, "load_bar_fill")) {
        fillSprite->SetMode(engine::SpriteMode::Sliced);
        fillSprite->SetDimensions(barSize);
        // The pivot at the left edge keeps that edge at -2.4 while the scale changes; at half the
        // fill reaches x 0.
        fillSprite->SetPivot({0.0f, 0.5f});
    }
    engine::GameObject* barObject = engine::GameObject::Create("ProgressBar", root->transform());
    auto* bar = barObject->AddComponent<engine::ProgressBar>();
    bar->SetScaledBar(fill->transform(), 1.0f);
    bar->SetValue(0.0f);

    engine::GameObject* label = engine::GameObject::Create("ProgressText", root->transform());
    label->transform()->SetLocalPosition({0.0f, barY + 0.6f, -0.1f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetFontSize(36);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetText("0%");

    auto* loader = root->AddComponent<LoadSceneGame>();
    loader->progressBar = bar;
    loader->progressText = text;
    // The bar moves at most a percent a frame, so its hundred frames pace the start: this scene runs them at 60
    // a second. "Play" caps the rate at the game's 30 again.
    root->AddComponent<ShowFPS>()->FPS = kLoadFramesPerSecond;
    root->SetActive(true);
}
