/*
 * Builds the collection scene and the pooled row template that its list is made of. The template
 * wires each picture, text and bar into the fields of CollectionSceneItem, which fills them later,
 * so they start empty or with placeholder text. The scene puts a vertical scroll area behind
 * opaque strips above and below the window, with the strips doing the clipping by depth alone. The
 * handler is added early because the scroll, back and help callbacks capture it, and it receives
 * the nodes it works with as they are made.
 */
#include "screens/CollectionSceneLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/qk2dProgress.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/CollectionSceneItem.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/VoCollectionSceneHandler.h"

#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

// The key under which the row is registered and tested for, so both uses have to share it.
constexpr const char* kTemplateName = "Pool/collectionsceneitem";
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The list's window: below the title, above the ad banner's strip; it shows two rows of 4.5 units.
constexpr float kWindowTop = 4.05f;
constexpr float kWindowBottom = -4.95f;
// With the edges at 4.05 and -4.95 the centre is -0.45 and the length 9.0. The area node sits at
// this centre, so positions inside it count from there, not from the scene's origin.
constexpr float kWindowCentre = (kWindowTop + kWindowBottom) * 0.5f;
constexpr float kWindowLength = kWindowTop - kWindowBottom;
// Depths: the rows (area z + row z) behind the shadows, the masks over the rows, the title and buttons in front.
constexpr float kAreaZ = 0.5f;
// A smaller z is nearer the viewer: shadows at 0.15 lie over the masks at 0.2, and both lie over
// rows near 0.5. A row part moved forward by more than 0.3 would show through the masks.
constexpr float kShadowZ = 0.15f;
constexpr float kMaskZ = 0.2f;
// A row's panel, in design pixels.
constexpr float kRowWidth = 680.0f;
// 100 design pixels make one unit, so the panel is 4.2 units high and leaves a gap of 0.3 in a row
// step of 4.5.
constexpr float kRowHeight = 420.0f;

// Makes the prototype row. Every reference the row script reads has to be set here, since the
// script does not search for its children by name.
GameObject* BuildRowTemplate() {
    const Atlas art = engine::SpriteCollection::Get("atlases/guide");
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    GameObject* root = GameObject::Create("collectionsceneitem");
    auto* item = root->AddComponent<CollectionSceneItem>();
    engine::Transform* t = root->transform();
    AddSlicedFrame(AddNode(t, "panel", {0.0f, 0.0f, 0.0f}), art, "collection_row", {kRowWidth, kRowHeight});
    item->titleText = AddLabelObject(t, "titleText", {0.0f, 1.72f, -0.02f}, "", 40, kPopupInk);

    // The four pieces in a row across the upper half, each over its count and bar.
    for (std::size_t i = 0; i < 4; ++i) {
        // Gives x = -2.4, -0.8, 0.8 and 2.4, so the four columns are centred on the row.
        const float x = -2.4f + 1.6f * static_cast<float>(i);
        const std::string suffix = std::to_string(i);
        GameObject* slot = AddNode(t, ("slot" + suffix).c_str(), {x, 0.75f, -0.01f});
        AddSlicedFrame(slot, art, "collection_slot", {110.0f, 110.0f});
        GameObject* piece = AddNode(t, ("collection" + suffix).c_str(), {x, 0.75f, -0.02f});
        // Starts without a picture, because the frame depends on the pack and is set when the row
        // is initialised.
        item->collections[i] = AddSprite(piece, nullptr, "");
        piece->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
        item->countsText[i] =
            AddLabelObject(t, ("countsText" + suffix).c_str(), {x, -0.02f, -0.02f}, "0/20", 28, kPopupInk);
        GameObject* back = AddNode(t, ("barBack" + suffix).c_str(), {x, -0.38f, -0.01f});
        AddSlicedFrame(back, art, "collection_bar_back", {132.0f, 26.0f});
        auto* bar = AddNode(t, ("progressBar" + suffix).c_str(), {x, -0.38f, -0.02f})->AddComponent<qk2dProgress>();
        if (art != nullptr)
            bar->SetSprite(art, "collection_bar_fill");
        item->progressBars[i] = bar;
    }

    // The reward at the lower left, its claim button or claimed mark at the lower right.
    AddLabelObject(t, "rewardLabel", {-2.2f, -0.95f, -0.02f}, "REWARD", 26, kPopupInk);
    AddSlicedFrame(AddNode(t, "rewardFrame", {-0.9f, -1.25f, -0.01f}), art, "collection_slot", {140.0f, 140.0f});
    item->rewardImage = AddSprite(AddNode(t, "rewardImage", {-0.9f, -1.25f, -0.02f}), nullptr, "");

    GameObject* claim = AddNode(t, "claimBtnRoot", {1.7f, -1.3f, -0.02f});
    AddSlicedFrame(claim, ui, "button_green", {240.0f, 90.0f});
    // The tap box is 2.4 units wide like the 240 pixel frame. Its height is twice the handler's
    // kClaimHalfHeight, so changing that constant resizes the box as well.
    claim->AddComponent<engine::BoxCollider>()->SetSize(
        {2.4f, 2.0f * VoCollectionSceneHandler::kClaimHalfHeight, 0.0f});
    auto* tap = claim->AddComponent<engine::TapItem>();
    // The message goes to the row's root, where CollectionSceneItem answers it, and not to the
    // button that was tapped.
    tap->SetSendMessageTarget(root);
    tap->SetClickMessage(CollectionSceneItem::kClaimMessage);
    // A direct child of the button, which is what lets ActivateClaimBtn dim the text along with
    // the frame.
    AddLabelObject(claim->transform(), "label", {0.0f, 0.04f, -0.01f}, "CLAIM", 36, kWhite);
    item->claimBtnRoot = claim;

    GameObject* claimed = AddNode(t, "claimedRoot", {1.7f, -1.3f, -0.02f});
    item->stateImage =
        AddSprite(AddNode(claimed->transform(), "stateImage", {-0.8f, 0.0f, -0.01f}), art, "collection_claimed");
    item->stateImage->transform()->SetLocalScale({0.7f, 0.7f, 1.0f});
    AddLabelObject(claimed->transform(), "label", {0.3f, 0.0f, -0.01f}, "CLAIMED", 34, {0.24f, 0.6f, 0.23f, 1.0f});
    // Shares its place with the claim button, so only one of the two may be active.
    // SetCollectionState switches them from the record.
    claimed->SetActive(false);
    item->claimedRoot = claimed;
    return root;
}

// An opaque strip over the list beyond its window, so rows scrolled out of it do not show under the title or the
// banner.
void Mask(engine::Transform* parent, const char* name, const Atlas& ui, float edgeY, float direction) {
    constexpr float kHeight = 8.0f;
    // Half the height is added outward from the edge: the top strip is centred at 4.05 + 4 = 8.05
    // and covers 4.05 to 12.05, the bottom one is centred at -8.95 and covers -12.95 to -4.95.
    // Neither reaches into the window.
    GameObject* mask = AddNode(parent, name, {0.0f, edgeY + direction * kHeight * 0.5f, kMaskZ});
    AddSlicedFrame(mask, ui, "panel_light", {3000.0f, kHeight * 100.0f});
}

} // namespace

// The check makes repeated calls harmless, so building the scene again does not register the row
// twice.
void RegisterCollectionSceneItemTemplate() {
    if (!engine::Templates::Contains(kTemplateName))
        engine::Templates::Register(kTemplateName, BuildRowTemplate);
}

VoCollectionSceneHandler* BuildCollectionScene(engine::Transform* gameSceneRoot, int layer) {
    RegisterCollectionSceneItemTemplate();
    const ScreenFrame frame =
        BuildScreenFrame(VoCollectionSceneHandler::kSceneName, gameSceneRoot, layer, "COLLECTION", 4.6f);
    engine::Transform* root = frame.built.member->transform();
    auto* handler = frame.built.member->AddComponent<VoCollectionSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;
    const Atlas art = engine::SpriteCollection::Get("atlases/guide");

    GameObject* areaObject = AddNode(root, "collectionArea", {0.0f, kWindowCentre, kAreaZ});
    // The collider spans the same length as the visible window, so drags are picked up over the
    // window and not over the strips beyond it.
    areaObject->AddComponent<engine::BoxCollider>()->SetSize({7.2f, kWindowLength, 0.0f});
    areaObject->AddComponent<engine::TapItem>();
    auto* area = areaObject->AddComponent<engine::ScrollableArea>();
    area->SetAxis(engine::ScrollAxis::Vertical);
    area->SetMomentumEnabled(true);
    // Has to equal the distance between the two masks, or the list's scroll range would not fit
    // what can be seen.
    area->SetVisibleAreaLength(kWindowLength);
    GameObject* content = AddNode(areaObject->transform(), "content", {0.0f, 0.0f, 0.0f});
    area->SetContent(content->transform());
    // Row 0 (at START_Y) starts at the window's top edge.
    const float firstRowTop = VoCollectionSceneHandler::START_Y + VoCollectionSceneHandler::ITEM_Y * 0.5f;
    // Shifts the rows so that the first one's top edge lands 4.5 above the area's centre, at -0.45
    // + 4.5 = 4.05, the window's top. Changing START_Y or ITEM_Y therefore needs no change here.
    handler->collections =
        AddNode(content->transform(), "collections", {0.0f, kWindowLength * 0.5f - firstRowTop, 0.0f});
    handler->collectionArea = area;
    // Forwards each scroll event to the handler, bound with the handler as its owner and without
    // the area argument.
    area->onScroll += engine::Delegate<engine::ScrollableArea*>::Bind(
        handler, "OnScroll", [handler](engine::ScrollableArea*) { handler->OnScroll(); });

    Mask(root, "topMask", frame.atlas, kWindowTop, 1.0f);
    Mask(root, "bottomMask", frame.atlas, kWindowBottom, -1.0f);
    // The shadow is 0.4 units high, so an offset of 0.2 puts it just inside the window with its
    // outer edge on the mask's edge. The bottom one mirrors this.
    GameObject* top = AddNode(root, "topShadow", {0.0f, kWindowTop - 0.2f, kShadowZ});
    AddSlicedFrame(top, art, "collection_shadow", {3000.0f, 40.0f});
    handler->topShadow = top;
    GameObject* bottom = AddNode(root, "bottomShadow", {0.0f, kWindowBottom + 0.2f, kShadowZ});
    AddSlicedFrame(bottom, art, "collection_shadow", {3000.0f, 40.0f});
    handler->bottomShadow = bottom;

    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    engine::ToolkitButton* help =
        AddScreenButton(root, "btnHelp", frame, "button_orange", {2.5f, 5.7f, -0.1f}, {200.0f, 96.0f}, "HELP", handler,
                        [handler](engine::ToolkitButton*) { handler->OnClickHelp(); });
    // Ties the button to the top safe edge as seen by the scene's camera, so its y of 5.7 is not
    // fixed for every screen shape.
    AnchorToSafeEdge(help->gameObject(), frame.built.cam, AdaptDir::Top);
    FinishScreenFrame(frame, layer);
    return handler;
}
