/*
 * Assembles the play screen in one pass: the scene member with its camera and curtain, then the
 * backdrop, the board, the tutorial overlay and the pause button. The handler is created early and
 * filled in as the parts appear, because the pause button's click calls back into it. The board is
 * built before the pause button so that the button and the overlay's booster row can be registered
 * with it at the end. A null backdrop or board leaves its handler field unset, and the rest of the
 * screen is still built.
 */
#include "play/PlaySceneLayout.h"

#include "board_view/BackdropLayout.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/PlaySceneBackgroundChanger.h"
#include "board_view/TutorialLayout.h"
#include "board_view/VoUIController.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/ui/ToolkitButton.h"
#include "play/PlayOverlayLayout.h"
#include "play/VoPlayOverlayHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/SceneMemberLayout.h"

#include <utility>

namespace {

// In front of the board and the HUD, behind the curtain.
constexpr float kPauseButtonDepth = 1.0f;

engine::GameObject* BuildPauseButton(engine::Transform* parent, VoPlaySceneHandler* handler) {
    engine::GameObject* object = engine::GameObject::Create("pauseButton", parent);
    object->transform()->SetLocalPosition({kPauseButtonX, kPauseButtonY, kPauseButtonDepth});
    auto* sprite = object->AddComponent<engine::Sprite>();
    // Without the atlas the button has no picture, but it keeps its size and still takes taps.
    if (auto ui = engine::SpriteCollection::Get("atlases/ui")) {
        sprite->SetSprite(ui, "icon_pause");
    }
    sprite->SetDimensions({kPauseButtonSize, kPauseButtonSize});
    auto* button = object->AddComponent<engine::ToolkitButton>();
    // The sprite is sized in pixels and the collider in world units, so 90 pixels become 0.9
    // units. The collider is not added here, so it is looked up after the ToolkitButton is in
    // place.
    object->GetComponent<engine::BoxCollider>()->SetSize({kPauseButtonSize / 100.0f, kPauseButtonSize / 100.0f, 0.0f});
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, "OnClickPause", [handler](engine::ToolkitButton*) { handler->OnClickPause(); });
    return object;
}

} // namespace

VoPlaySceneHandler* BuildPlaySceneScreen(engine::Transform* gameSceneRoot, int layer, int tutorialLayer,
                                         VoPlayOverlayHandler* overlay,
                                         std::function<void(engine::GameObject*)> buildTobbin) {
    if (gameSceneRoot == nullptr) {
        return nullptr;
    }
    SceneMember built = BuildSceneMember(VoPlaySceneHandler::kSceneName, gameSceneRoot, layer);
    engine::GameObject* member = built.member;
    auto* handler = member->AddComponent<VoPlaySceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    if (PlaySceneBackgroundChanger* backdrop = BuildPlaySceneBackground(member->transform(), built.cam)) {
        // The backdrop's builder is given no layer, so its whole tree is put on the member's layer
        // here.
        SetLayerRecursively(backdrop->gameObject(), layer);
        handler->background = backdrop;
    }
    BoardViewOptions options;
    options.camera = built.cam;
    options.onTobbinBuilt = std::move(buildTobbin);
    VoUIController* board = BuildBoardView(member->transform(), options);
    if (board != nullptr) {
        board->playOverlay = overlay;
        handler->controller = board;
    }
    BuildTutorialOverlay(member->transform(), tutorialLayer, kPlaySceneTutorialCameraDepth);
    engine::GameObject* pause = BuildPauseButton(member->transform(), handler);
    SetLayerRecursively(pause, layer);
    AnchorToSafeEdge(pause, built.cam, AdaptDir::Top);
    if (board != nullptr) {
        board->AddControl(pause, built.cam);
        // With a null overlay both the row and its camera are passed as null.
        board->AddControl(PlayOverlayBoosterRow(overlay), overlay != nullptr ? overlay->cam.Get() : nullptr);
    }
    return handler;
}
