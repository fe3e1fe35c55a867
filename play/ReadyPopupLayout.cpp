/*
 * Builds the popup shown before a level, top to bottom on one panel: title, stars, best score,
 * collectables, mission area and buttons. The parts hold neutral contents such as an empty title
 * and a score of 0, and the handler keeps references to those that change from level to level. Its
 * star and collectable lists are filled in order from left to right, so an index in them is a
 * position in the row.
 */
#include "play/ReadyPopupLayout.h"

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoReadyPopupHandler.h"
#include "scene_framework/PopupShellLayout.h"

namespace {

// The rows below are centred by (i - 1), which fits a count of three; another count needs another
// offset.
constexpr int kStarCount = 3;
constexpr int kCollectableCount = 3;
// In front of the panel.
constexpr float kFront = -0.01f;

engine::GameObject* Child(engine::Transform* parent, const std::string& name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// Without the atlas the sprite is still added and returned, so callers get a usable pointer with
// no picture set.
engine::Sprite* Frame(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas,
                      const char* frame) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    return sprite;
}

} // namespace

VoReadyPopupHandler* BuildReadyPopup(engine::Transform* popupRoot, int layer) {
    const PopupShell shell =
        BuildPopupShell(VoReadyPopupHandler::kPopupName, popupRoot, layer, "msgbox_panel", {620.0f, 820.0f}, 0.55f);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    const auto collect = engine::SpriteCollection::Get("atlases/collect");
    engine::Transform* panel = shell.panel->transform();
    auto* handler = AddPopupHandler<VoReadyPopupHandler>(shell);

    handler->titleText = AddLabelObject(panel, "title", {0.0f, 3.4f, kFront}, "", 52, kPopupInk);

    engine::GameObject* starRow = Child(panel, "stars", {0.0f, 2.35f, kFront});
    for (int i = 0; i < kStarCount; ++i) {
        // The empty place stays; the filled mark over it is shown for each star earned.
        const float x = static_cast<float>(i - 1) * 1.1f;
        // The places stand at x -1.1, 0 and 1.1 within the row.
        engine::GameObject* place = Child(starRow->transform(), "place" + std::to_string(i), {x, 0.0f, 0.0f});
        Frame(place, ui, "star_empty");
        // The filled star is a child of its place and slightly in front of it, so hiding the mark
        // uncovers the empty star and leaves the place itself standing.
        engine::GameObject* mark = Child(place->transform(), "star", {0.0f, 0.0f, kFront});
        Frame(mark, ui, "star_filled");
        handler->stars.emplace_back(mark);
    }

    AddLabelObject(panel, "scoreCaption", {0.0f, 1.45f, kFront}, "BEST SCORE", 30, kPopupInk);
    handler->scoreText = AddLabelObject(panel, "score", {0.0f, 0.95f, kFront}, "0", 44, kPopupInk);

    engine::GameObject* collectRow = Child(panel, "collections", {0.0f, -0.1f, kFront});
    for (int i = 0; i < kCollectableCount; ++i) {
        const float x = static_cast<float>(i - 1) * 1.2f;
        engine::GameObject* image = Child(collectRow->transform(), "collection" + std::to_string(i), {x, 0.0f, 0.0f});
        // "c_0_0" is a starting picture; the handler holds the sprite so that it can be given the
        // level's own frame.
        handler->collectionImages.emplace_back(Frame(image, collect, "c_0_0"));
    }

    // An empty holder: no mission cells are built here, so the row has no content until it is
    // filled.
    handler->missionRoot = Child(panel, "missionRoot", {0.0f, -1.5f, kFront});

    handler->playButton = AddPopupButton(panel, "btnPlay", shell.atlas, "msgbox_ok", {0.0f, -3.05f, kFront},
                                         {300.0f, 110.0f}, "PLAY", handler, [handler] { handler->OnClickPlay(); });
    handler->closeButton = AddPopupButton(panel, "btnClose", shell.atlas, "msgbox_close", {2.65f, 3.65f, kFront},
                                          {80.0f, 80.0f}, "", handler, [handler] { handler->OnClickClose(); });

    FinishPopupShell(shell, layer);
    return handler;
}
