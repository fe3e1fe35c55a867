/*
 * Builds the whole lesson overlay as one tree of objects and returns the manager that drives it.
 * The root stays inactive while the parts are added and their references stored in the manager,
 * and is switched on last, so the manager wakes with every reference set. Small helpers add
 * pictures, children and tap boxes; a tap goes straight to a method of the manager, which finds
 * the tapped object in its own lists. The order in which masks and boosters are pushed into those
 * lists is therefore part of the contract.
 */
#include "board_view/TutorialLayout.h"

#include "board_view/TutorialCurtain.h"
#include "board_view/VoTutorialManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"

#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;

// Picture sizes are in pixels while positions and tap boxes are in world units, so a 120 pixel
// button needs a tap box of 120 / 100 = 1.2 units.
constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kInk{0.24f, 0.18f, 0.12f, 1.0f};

// Without an atlas the sprite still exists at the given size, only with no frame set, so code that
// looks for the component or its bounds keeps working.
engine::Sprite* Picture(engine::GameObject* object, const Atlas& atlas, const char* frame, float width, float height,
                        bool sliced = false) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    if (sliced) {
        sprite->SetMode(engine::SpriteMode::Sliced);
    }
    sprite->SetDimensions({width, height});
    return sprite;
}

// The position is local to the parent. Smaller z is nearer to the overlay's camera at -10, which
// is why the popup at -1 lies before the masks at 1 and the curtain at 5.
engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A tap box whose clicks go to a method of the manager.
void Tappable(engine::GameObject* object, engine::Vector3 size, VoTutorialManager* manager,
              void (VoTutorialManager::*click)(engine::TapItem*), const std::string& name) {
    // The tap item sits on the same object as its box, because the manager's handlers compare the
    // tapped item's own object with their lists. The manager is captured as a plain pointer; it
    // lives on the root above every tappable part.
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* tap = object->AddComponent<engine::TapItem>();
    tap->onClick += engine::Delegate<engine::TapItem*>::Bind(
        manager, name, [manager, click](engine::TapItem* item) { (manager->*click)(item); });
}

// The index is the booster's number everywhere: 0 hint, 1 bomb, 2 shuffle, 3 timer. It must match
// the button positions, the type of a booster step and the switch in OnClickTutorialItem.
constexpr const char* kBoosterIcons[4] = {"icon_hint", "icon_bomb", "icon_shuffle", "icon_clock"};

} // namespace

VoTutorialManager* BuildTutorialOverlay(engine::Transform* parent, int layer, float cameraDepth) {
    const Atlas art = engine::SpriteCollection::Get("atlases/tutorial");
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");

    // The parts are made before the manager wakes, so its first hiding of the overlay finds them.
    engine::GameObject* root = engine::GameObject::Create("Tutorial", parent);
    root->SetActive(false);

    engine::GameObject* camObject = Child("tutorialCam", root->transform(), {0.0f, 0.0f, -10.0f});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetDepth(cameraDepth);
    // This camera draws a single layer, so the tree must be put on that layer once it is complete,
    // or its parts would not be seen.
    camera->SetCullingMask(engine::Camera::LayerBit(layer));
    // Clearing only depth keeps the picture of the cameras below, so the board shows through the
    // dimming curtain and its holes.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    AdaptCamera(camera);

    auto* manager = root->AddComponent<VoTutorialManager>(); // wakes when the root is switched on below
    manager->tutorialCam = camera;

    engine::GameObject* curtain = Child("curtain", root->transform(), {0.0f, 0.0f, 5.0f});
    // 1000 by 1600 pixels is the same area as the tap box of 10 by 16 units below, more than the
    // 720 by 1280 design view. CoverCameraView comes after both exist.
    Picture(curtain, art, "tutorial_curtain", 1000.0f, 1600.0f, true);
    Tappable(curtain, {10.0f, 16.0f, 0.0f}, manager, &VoTutorialManager::OnClickCurtain, "OnClickCurtain");
    CoverCameraView(curtain, camera);
    curtain->AddComponent<TutorialCurtain>(); // cuts the holes over the tiles a step points at
    manager->curtain = curtain;

    // Mask i marks cell i of a step. The manager walks this list and not the step's cells, so a
    // step with more than kMaskCount cells would leave the rest without a mask; the longest step
    // in its tables has five.
    for (int i = 0; i < TutorialLayout::kMaskCount; ++i) {
        engine::GameObject* mask = Child(("mask" + std::to_string(i)).c_str(), root->transform(), {0.0f, 0.0f, 1.0f});
        engine::GameObject* frame = Child("frame", mask->transform(), {0.0f, 0.0f, 0.0f});
        // The frame is 1.1 * 100 + 16 = 126 by 1.5 * 100 + 16 = 166 pixels, so it stands 8 pixels
        // outside the tap box on each side.
        Picture(frame, art, "tutorial_mask", TutorialLayout::kMaskWidth * kPixelsPerUnit + 16.0f,
                TutorialLayout::kMaskHeight * kPixelsPerUnit + 16.0f, true);
        engine::GameObject* hand = Child("hand", mask->transform(), {0.45f, -0.7f, -0.1f});
        Picture(hand, art, "tutorial_hand", 90.0f, 110.0f);
        Tappable(mask, {TutorialLayout::kMaskWidth, TutorialLayout::kMaskHeight, 0.0f}, manager,
                 &VoTutorialManager::OnClickMask, "OnClickMask" + std::to_string(i));
        manager->maskObjects.emplace_back(mask);
    }

    engine::GameObject* timerMask = Child("timerMask", root->transform(), {0.0f, 0.0f, 1.0f});
    // The picture is on timerMask itself because the manager reads this object's sprite bounds to
    // cut the clock's hole. It gets no tap box, so a tap there falls to the curtain behind it.
    Picture(timerMask, art, "tutorial_mask", 230.0f, 110.0f, true);
    manager->timerMask = timerMask;

    // This height is only a start value: each step places the popup again through BubblePosition.
    engine::GameObject* popup = Child("popup", root->transform(), {0.0f, 4.0f, -1.0f});
    Picture(popup, art, "tutorial_bubble", 560.0f, 230.0f, true);
    engine::GameObject* pemmo = Child("pemmo", popup->transform(), {-2.1f, -0.1f, -0.01f});
    Picture(pemmo, art, "pemmo_base", 150.0f, 150.0f);
    engine::GameObject* text = Child("msg", popup->transform(), {0.55f, 0.0f, -0.01f});
    engine::TextMesh* line = AddLabel(text, "", 28, kInk);
    line->SetMaxWidth(380.0f);
    line->SetLineSpacing(4.0f);
    manager->popupObj = popup;
    manager->msg = line;

    engine::GameObject* tap = Child("tapToContinue", root->transform(), {0.0f, -4.4f, -1.0f});
    AddLabel(tap, "TAP TO CONTINUE", 32, engine::Color::white());
    manager->tapToContinue = tap;

    engine::GameObject* itemsRoot = Child("items", root->transform(), {0.0f, 0.0f, -1.0f});
    // Over the play overlay's booster row, which keeps to the bottom of the view.
    AnchorToSafeEdge(itemsRoot, camera, AdaptDir::Bottom);
    const float size = TutorialLayout::kBoosterButtonSize;
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* item = Child(("item" + std::to_string(k)).c_str(), itemsRoot->transform(),
                                         TutorialLayout::kBoosterButtonPositions[static_cast<std::size_t>(k)]);
        Picture(item, ui, "button_green", size, size, true);
        engine::GameObject* icon = Child("icon", item->transform(), {0.0f, 0.05f, -0.01f});
        Picture(icon, ui, kBoosterIcons[k], size * 0.7f, size * 0.7f);
        Tappable(item, {size / kPixelsPerUnit, size / kPixelsPerUnit, 0.0f}, manager,
                 &VoTutorialManager::OnClickTutorialItem, "OnClickTutorialItem" + std::to_string(k));

        // The glow lies 0.05 behind the button and the burst 0.05 in front of it. Both are
        // children of the item, so they are shown and hidden along with it.
        engine::GameObject* glow = Child("lure", item->transform(), {0.0f, 0.0f, 0.05f});
        Picture(glow, art, "lure_glow", size * 1.6f, size * 1.6f);
        engine::GameObject* burstObject = Child("select", item->transform(), {0.0f, 0.0f, -0.05f});
        auto* burst = burstObject->AddComponent<engine::ParticleSystem>();
        burst->SetDuration(0.3f);
        burst->SetStartLifetime(0.35f, 0.6f);
        burst->SetStartSpeed(2.0f, 4.0f);
        burst->SetStartSize(0.12f, 0.25f);
        burst->SetGravityModifier(0.3f);
        // With a rate of 0 the 16 particles at time 0 are the whole effect; the manager restarts
        // it on a tap.
        burst->SetEmissionRate(0.0f);
        burst->AddBurst(0.0f, 16);
        burst->SetStartColor({1.0f, 0.92f, 0.45f, 1.0f});
        if (art != nullptr && art->Find("lure_glow") != nullptr) {
            burst->SetSprite(art, "lure_glow");
        }
        // The three lists grow together, so one index k names a booster's button, glow and burst.
        manager->items.emplace_back(item);
        manager->lureEffects.emplace_back(glow);
        manager->selectEffects.emplace_back(burst);
    }

    ZendaHelper::SetLayer(root, layer);
    root->SetActive(true); // the manager wakes and hides every part
    return manager;
}
