/*
 * Builds the continue offer as a tree of objects and hands its changeable parts to a
 * VoContinuePopupHandler. BuildContinuePopup makes the shell first, then the handler, then the
 * widgets, and finishes the shell last. Alternatives are stacked on the same spot under separate
 * roots, so what the player sees depends on which roots are active. Button clicks go straight to
 * the handler's OnClick methods.
 */
#include "play/ContinuePopupLayout.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "play/VoContinuePopupHandler.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The play screen's mission row and clock, whose places the copy takes over the offer.
constexpr float kTopRowY = 4.95f;
constexpr float kMissionRowX = 0.4f;
constexpr float kClockX = -1.4f;

// Helper for the plain nodes: the position is local to `parent`, and a smaller z lies nearer the
// viewer, which is why labels and icons step by -0.01.
engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::Sprite* Picture(engine::Transform* parent, const char* name,
                        const std::shared_ptr<const engine::SpriteCollection>& atlas, const char* frame,
                        engine::Vector3 position, float scale = 1.0f) {
    engine::GameObject* object = Child(parent, name, position);
    // Only x and y are scaled, so the depth steps of anything placed under the picture keep their
    // size.
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* sprite = object->AddComponent<engine::Sprite>();
    // Without the atlas the object and its blank Sprite are still made and returned, so callers
    // can go on to take gameObject() from the result.
    if (atlas != nullptr)
        sprite->SetSprite(atlas, frame);
    return sprite;
}

// The clock of the play screen as it stands when the time has run out.
engine::GameObject* BuildTopTimer(engine::Transform* parent) {
    const auto hud = engine::SpriteCollection::Get("atlases/hud");
    // At 100 pixels per unit the 190-pixel plate is 1.9 units wide. Centred on x -1.4 it spans
    // -2.35 to -0.45, which leaves the mission row's place at 0.4 free.
    engine::GameObject* timer = Child(parent, "topTimer", {kClockX, kTopRowY, -0.01f});
    engine::GameObject* plate = Child(timer->transform(), "plate", {0.0f, 0.0f, 0.0f});
    AddSlicedFrame(plate, hud, "hud_mission_plate", {190.0f, 84.0f});
    Picture(timer->transform(), "icon", hud, "icon_game_time", {-0.45f, 0.0f, -0.01f});
    AddLabelObject(timer->transform(), "timeText", {0.35f, 0.0f, -0.02f}, "00:00", 40,
                   engine::Color{0.96f, 1.0f, 0.54f, 1.0f});
    return timer;
}

} // namespace

VoContinuePopupHandler* BuildContinuePopup(engine::Transform* popupRoot, int layer, const std::string& name) {
    // The name comes from the caller because two popups share this tree; the atlas frame, the
    // panel size and the layout are the same for both.
    const PopupShell shell = BuildPopupShell(name, popupRoot, layer, "msgbox_panel", {620.0f, 760.0f}, 0.55f);
    engine::Transform* panel = shell.panel->transform();
    // The handler is added before the widgets because the click lambdas capture its pointer and
    // its fields are filled as the parts are made.
    auto* handler = AddPopupHandler<VoContinuePopupHandler>(shell);
    const auto ui = engine::SpriteCollection::Get("atlases/ui");
    const auto economy = engine::SpriteCollection::Get("atlases/economy");
    const auto results = engine::SpriteCollection::Get("atlases/results");

    handler->titleText = AddLabelObject(panel, "titleText", {0.0f, 3.2f, -0.01f}, "", 48, kPopupInk);
    engine::TextMesh* desc = AddLabelObject(panel, "descText", {0.0f, 2.25f, -0.01f}, "", 30, kPopupInk);
    // Wraps the text at 540 pixels, which leaves 40 on either side of the 620-pixel panel.
    desc->SetMaxWidth(540.0f);
    desc->SetLineSpacing(6.0f);
    handler->descText = desc;

    // Groups the glow and both booster pictures, so hiding this one object hides the whole offer
    // picture.
    engine::GameObject* item = Child(panel, "itemInfo", {0.0f, 0.85f, -0.01f});
    handler->itemInfo = item;
    Picture(item->transform(), "glow", results, "continue_glow", {0.0f, 0.0f, 0.0f}, 0.9f);
    // shuffleRoot and timerRoot stand on the same point at the same depth; both are built active,
    // and only one should be shown at a time.
    handler->shuffleRoot =
        Picture(item->transform(), "shuffleRoot", ui, "icon_shuffle", {0.0f, 0.0f, -0.01f}, 1.3f)->gameObject();
    handler->timerRoot =
        Picture(item->transform(), "timerRoot", ui, "icon_clock", {0.0f, 0.0f, -0.01f}, 1.3f)->gameObject();

    // Shown beside the booster under data sets other than the game's own, which hides it.
    engine::GameObject* heart = Child(panel, "heartInfo", {2.0f, 0.85f, -0.01f});
    handler->heartInfo = heart;
    Picture(heart->transform(), "icon", ui, "icon_heart", {0.0f, 0.0f, 0.0f}, 0.8f);
    AddLabelObject(heart->transform(), "amount", {0.0f, -0.1f, -0.01f}, "-1", 30, kWhite);

    const engine::Vector2 size{380.0f, 100.0f};
    // Shared by the use, coin and free buttons. They overlap by design, and their roots decide
    // which of them is seen.
    const engine::Vector3 firstRow{0.0f, -0.6f, -0.01f};
    // The button groups sit at the panel's origin, so the positions of their buttons read as panel
    // coordinates.
    engine::GameObject* normal = Child(panel, "normalBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->normalBtnRoot = normal;
    engine::GameObject* use = Child(normal->transform(), "useBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->useBtnRoot = use;
    AddPopupButton(use->transform(), "btnUse", ui, "button_green", firstRow, size, "USE", handler,
                   [handler] { handler->OnClickUse(); });

    engine::GameObject* coins = Child(normal->transform(), "coinBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->coinBtnRoot = coins;
    // The caption is empty because the face is put together below from a text, a coin and an
    // amount.
    engine::ToolkitButton* coin = AddPopupButton(coins->transform(), "btnCoin", ui, "button_green", firstRow, size, "",
                                                 handler, [handler] { handler->OnClickCoin(); });
    // The parts hang under the button, so they move and hide with it. Their x values -0.6, 0.75
    // and 1.3 fall within its half width of 1.9.
    engine::Transform* coinFace = coin->transform();
    handler->continueText = AddLabelObject(coinFace, "continueText", {-0.6f, 0.06f, -0.01f}, "", 34, kWhite);
    Picture(coinFace, "coinIcon", ui, "icon_coin", {0.75f, 0.04f, -0.01f}, 0.55f);
    handler->coinAmount = AddLabelObject(coinFace, "coinAmount", {1.3f, 0.06f, -0.01f}, "", 34, kWhite);
    // Stands 1.15 below the coin button; with both 1.0 high, a gap of 0.15 remains. It shares
    // coinBtnRoot, so the coin and video choices come and go together, away from the use button.
    engine::ToolkitButton* ad =
        AddPopupButton(coins->transform(), "btnShowAd", ui, "button_orange", {0.0f, -1.75f, -0.01f}, size, "", handler,
                       [handler] { handler->OnClickShowAd(); });
    Picture(ad->transform(), "videoIcon", economy, "icon_video", {-0.95f, 0.04f, -0.01f}, 0.7f);
    AddLabelObject(ad->transform(), "label", {0.3f, 0.06f, -0.01f}, "WATCH AD", 34, kWhite);

    // A free tutorial continue offers nothing else, so giving up belongs to the paid offer.
    AddPopupButton(normal->transform(), "btnGiveUp", ui, "button_grey", {0.0f, -3.0f, -0.01f}, {320.0f, 92.0f},
                   "GIVE UP", handler, [handler] { handler->OnClickGiveUp(); });

    // A sibling of normalBtnRoot, not a child, so the free button can be shown while the whole
    // paid group is hidden.
    engine::GameObject* tutorial = Child(panel, "tutorialBtnRoot", {0.0f, 0.0f, 0.0f});
    handler->tutorialBtnRoot = tutorial;
    AddPopupButton(tutorial->transform(), "btnFree", ui, "button_green", firstRow, size, "FREE", handler,
                   [handler] { handler->OnClickFree(); });

    // Over the panel, kept at the top of the view where the play screen's rows are.
    engine::GameObject* top = Child(shell.built.member->transform(), "top", {0.0f, 0.0f, -0.5f});
    // Parented to the member through `top`, not to the panel, so moving or scaling the panel
    // leaves the mission place and the clock where they are.
    handler->topMissionParent = Child(top->transform(), "topMissionParent", {kMissionRowX, kTopRowY, -0.01f});
    handler->topTimer = BuildTopTimer(top->transform());

    // Each of the two is anchored by itself, while their parent `top` stays at the member's
    // origin.
    AnchorToSafeEdge(handler->topMissionParent.Get(), shell.built.cam, AdaptDir::Top);
    AnchorToSafeEdge(handler->topTimer.Get(), shell.built.cam, AdaptDir::Top);

    // Kept as the last step, once the whole tree stands.
    FinishPopupShell(shell, layer);
    return handler;
}
