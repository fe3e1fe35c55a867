/*
 * Builds the play screen's board as a tree of objects and returns the controller that runs it. The
 * camera is sized and adapted first, because the HUD's anchoring and the board's fit depend on its
 * final view. The tree then grows under an inactive root, the controller is added and given its
 * references, and the parent's layer is put on the whole tree. Activating the root comes last.
 */
#include "board_view/BoardViewLayout.h"

#include "board_view/ComboTimer.h"
#include "board_view/HudLayout.h"
#include "board_view/ScoreProgress.h"
#include "board_view/TileViewTemplates.h"
#include "board_view/VoMissionItem.h"
#include "board_view/VoUIController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "scene_framework/SceneMemberLayout.h"

namespace {

// The design screen: 720 x 1280 pixels at 100 pixels per unit, so 7.2 x 12.8 units around the camera.
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
constexpr float kPixelsPerUnit = 100.0f;
// The blockers lie between the camera's curtain and the nearest tile (a flight at about kBoardDepth - 26).
constexpr float kBlockerDepth = 8.0f;
// The HUD lies in front of the board.
constexpr float kHudDepth = 2.0f;
// Rows of the HUD at the top of the screen (half height 6.4).
constexpr float kScoreRowY = 5.72f;
// 77 pixels below the score row, and 1.45 units below the design's top edge at 6.4.
constexpr float kMissionRowY = 4.95f;

engine::GameObject* Make(const char* name, engine::Transform* parent, engine::Vector3 localPos = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPos);
    return object;
}

// The depth of 8 counts from the board view's root, so the parent must be that root and not the
// holder at 40. A flight at z -30 on the board stands at 10, still behind the blocker.
engine::GameObject* Blocker(const char* name, engine::Transform* parent) {
    engine::GameObject* object = Make(name, parent, {0.0f, 0.0f, kBlockerDepth});
    // Larger than any view of the design, so it takes every tap while it is shown.
    object->AddComponent<engine::BoxCollider>()->SetSize(
        {kDesignWidth * 2.0f / kPixelsPerUnit, kDesignHeight * 2.0f / kPixelsPerUnit, 0.1f});
    // Hidden from the start, so the tiles get their taps until someone shows the blocker.
    object->SetActive(false);
    return object;
}

// Meant for children of the board's holder: -35 there is z 5 under the root, in front of flights
// at 10 and behind the HUD at 2.
engine::ParticleSystem* Effect(const char* name, engine::Transform* parent, engine::Color color) {
    engine::GameObject* object = Make(name, parent, {0.0f, 0.0f, -35.0f});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetStartColor(color);
    particles->Stop();
    return particles;
}

} // namespace

// Depth first, with hidden children included, as nothing here tests for active. Null is ignored.
// An object attached later is not covered, so it needs its own call.
void SetLayerRecursively(engine::GameObject* object, int layer) {
    if (object == nullptr) {
        return;
    }
    object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
    }
}

VoUIController* BuildBoardView(engine::Transform* parent, const BoardViewOptions& options) {
    if (parent == nullptr) {
        return nullptr;
    }
    RegisterTileViewTemplates();
    // Names already registered are skipped here, so a second board can be built.
    RegisterHudTemplates();
    const int layer = parent->gameObject()->layer();

    engine::Camera* camera = options.camera;
    // A supplied camera keeps its own culling mask and clear flags, so it must already see this
    // layer. The one made here draws just that layer and clears depth alone, leaving the picture
    // of cameras before it.
    if (camera == nullptr) {
        engine::GameObject* camObject = Make("boardCam", parent, {0.0f, 0.0f, -10.0f});
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetCullingMask(engine::Camera::LayerBit(layer));
        camera->SetClearFlags(engine::CameraClearFlags::Depth);
    }
    auto* toolkit = camera->gameObject()->GetComponent<engine::ToolkitCamera>();
    // An existing component is reused, so rebuilding on the same camera does not stack a second
    // one.
    if (toolkit == nullptr) {
        toolkit = camera->gameObject()->AddComponent<engine::ToolkitCamera>();
    }
    toolkit->SetNativeResolution({kDesignWidth, kDesignHeight});
    toolkit->SetPixelsPerUnit(kPixelsPerUnit);
    toolkit->SetOrthographicOrigin(engine::ToolkitOrthographicOrigin::Center);
    toolkit->SetAutoScale(engine::ToolkitAutoScale::FitHeight);
    // Must follow the settings above, since the matrices are worked out from them.
    toolkit->UpdateCameraMatrices();
    // Then fitted to the screen's shape, as every screen's camera is: the board's fit reads the adapted view.
    AdaptCamera(camera);

    // Built inactive, so the controller wakes with its references in place.
    engine::GameObject* root = Make("BoardView", parent);
    root->SetActive(false);

    engine::GameObject* holder = Make("boardHolder", root->transform(), {0.0f, 0.0f, kBoardDepth});
    engine::GameObject* boardRoot = Make("boardRoot", holder->transform());
    engine::GameObject* board = Make("board", boardRoot->transform());
    // The effects hang from the holder beside boardRoot, so the scale given to the board does not
    // change them.
    engine::ParticleSystem* bombEffect = Effect("bombEffect", holder->transform(), engine::Color(1.0f, 0.55f, 0.2f));
    engine::ParticleSystem* timerEffect = Effect("timerEffect", holder->transform(), engine::Color(0.5f, 0.85f, 1.0f));

    // Two blockers of the same size and depth, switched separately: hiding one leaves the taps
    // blocked while the other is shown.
    engine::GameObject* blocker = Blocker("blocker", root->transform());
    engine::GameObject* tutorialBlocker = Blocker("tutorialBlocker", root->transform());

    engine::GameObject* hud = Make("hud", root->transform(), {0.0f, 0.0f, kHudDepth});
    // The HUD's rows keep to the top of the view, inside the safe area.
    AnchorToSafeEdge(hud, camera, AdaptDir::Top);
    ComboTimer* combo = BuildComboTimer(Make("comboRoot", hud->transform(), {-2.85f, kScoreRowY - 0.02f})->transform());
    // The bar grows rightwards from its origin: 3.6 units from -2.2 end at 1.4. The score plate,
    // 1.8 wide around 2.55, starts at 1.65 and ends at 3.45, inside the design's half width of
    // 3.6.
    ScoreProgress* bar = BuildScoreProgress(Make("scoreRoot", hud->transform(), {-2.2f, kScoreRowY})->transform());
    BuildScorePlate(hud->transform(), {2.55f, kScoreRowY, 0.0f});
    engine::GameObject* scoreObject = Make("scoreText", hud->transform(), {2.55f, kScoreRowY});
    auto* scoreText = scoreObject->AddComponent<engine::TextMesh>();
    scoreText->SetFontSize(44);
    scoreText->SetAnchor(engine::TextAnchor::MiddleCenter);
    scoreText->SetColor(engine::Color(1.0f, 0.97f, 0.85f));
    scoreText->SetText("0");
    engine::GameObject* missionRoot = Make("missionRoot", hud->transform(), {0.4f, kMissionRowY});
    VoMissionItem* timeItem = BuildTimeMissionItem(hud->transform());
    if (timeItem != nullptr) {
        timeItem->transform()->SetLocalPosition({-1.4f, kMissionRowY, -1.0f});
        // The builder hands its cell back active, so it has to be hidden here.
        timeItem->gameObject()->SetActive(false);
    }

    // A child of the root and not of the HUD, so the anchoring to the safe area does not move it.
    engine::GameObject* tobbinRoot = Make("tobbinRoot", root->transform(), {2.4f, -4.6f, kHudDepth});
    engine::GameObject* tobbinObject = Make("tobbin", tobbinRoot->transform());
    auto* tobbin = tobbinObject->AddComponent<engine::Animator>();
    // The callback runs before the controller exists and while the root is inactive, so it must
    // not look for the controller. An empty function is skipped, as calling one would throw.
    if (options.onTobbinBuilt) {
        options.onTobbinBuilt(tobbinObject);
    }
    tobbinRoot->SetActive(false);

    auto* controller = root->AddComponent<VoUIController>();
    controller->boardRoot = boardRoot->transform();
    controller->board = board->transform();
    controller->blocker = blocker;
    controller->tutorialBlocker = tutorialBlocker;
    controller->missionRoot = missionRoot;
    // Root and item are the same cell, so both are null or neither is.
    controller->timeMissionRoot = timeItem != nullptr ? timeItem->gameObject() : nullptr;
    controller->timeMissionItem = timeItem;
    controller->scoreProgress = bar;
    controller->scoreText = scoreText;
    controller->comboTimer = combo;
    controller->bombEffect = bombEffect;
    controller->timerEffect = timerEffect;
    controller->tobbinRoot = tobbinRoot;
    controller->tobbin = tobbin;
    controller->qk2dCam = toolkit;
    controller->AddControl(hud, camera);

    // Runs once the tree is complete, so it also reaches children the callback added under the
    // mascot, and before activation, so nothing shows on a wrong layer.
    SetLayerRecursively(root, layer);
    root->SetActive(true);
    return controller;
}
