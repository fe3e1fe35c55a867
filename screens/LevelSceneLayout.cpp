#include "screens/LevelSceneLayout.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/PackagePage.h"
#include "screens/TopBarLayout.h"
#include "screens/VoLevelItem.h"
#include "screens/VoLevelSceneHandler.h"
#include "screens/qk2dUIScrollPage.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kTitleInk{1.0f, 0.97f, 0.88f, 1.0f};

// Depths in front of the pager's cells and behind the member's curtain (z -1).
constexpr float kButtonZ = -0.6f;
constexpr float kBlockerZ = -0.9f;

// The grid of a page: 5 x 5 cells of 1.15 units, 0.1 apart.
constexpr float kCellSize = 1.15f;
constexpr float kCellGap = 0.1f;
// The rows of a cell's parts: the stars along its top edge, the number with the gift mark and the lock along its
// bottom edge, those two in the corners.
constexpr float kCellTopRow = 0.42f;
constexpr float kCellBottomRow = -0.38f;
constexpr float kCellCorner = 0.37f;
constexpr float kPagerY = 0.4f;
constexpr float kPagerHeight = 7.0f;

GameObject* Child(GameObject* parent, const char* name, Vector3 position) {
    GameObject* object = GameObject::Create(name, parent->transform());
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::Sprite* AddFrame(GameObject* object, const Atlas& atlas, const char* frame) {
    auto* sprite = object->AddComponent<engine::Sprite>();
    if (atlas != nullptr) {
        sprite->SetSprite(atlas, frame);
    }
    return sprite;
}

GameObject* Icon(GameObject* parent, const char* name, const Atlas& atlas, const char* frame, Vector3 position) {
    GameObject* object = Child(parent, name, position);
    AddFrame(object, atlas, frame);
    return object;
}

// A button with a tap box of `size` design pixels, a frame behind and an icon; its click hands the tap item to
// `onClick` while the handler lives.
GameObject* SceneButton(GameObject* parent, const char* name, Vector3 position, float size, const Atlas& ui,
                        const Atlas& icons, const char* iconFrame, VoLevelSceneHandler* handler,
                        std::function<void(engine::TapItem*)> onClick) {
    GameObject* object = Child(parent, name, position);
    AddSlicedFrame(object, ui, "button_blue", {size, size});
    auto* button = object->AddComponent<engine::ToolkitButton>();
    object->GetComponent<engine::BoxCollider>()->SetSize({size / kPixelsPerUnit, size / kPixelsPerUnit, 0.0f});
    button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
        handler, name, [click = std::move(onClick)](engine::ToolkitButton* pressed) { click(pressed->tapItem()); });
    Icon(object, "icon", icons, iconFrame, {0.0f, 0.04f, -0.01f});
    return object;
}

// The red dot at a button's top right corner, hidden until the handler shows it.
GameObject* Badge(GameObject* button, const Atlas& icons, float size) {
    const float corner = size / kPixelsPerUnit * 0.4f;
    GameObject* badge = Icon(button, "badge", icons, "badge", {corner, corner, -0.02f});
    badge->SetActive(false);
    return badge;
}

// The level-cell template: hidden under the scene, copied by the pager's pages.
GameObject* BuildLevelTemplate(GameObject* parent, const Atlas& icons) {
    GameObject* cell = Child(parent, "LevelItem", {0.0f, 0.0f, 0.0f});
    cell->SetActive(false);
    cell->AddComponent<engine::BoxCollider>()->SetSize({kCellSize, kCellSize, 0.0f});
    auto* tap = cell->AddComponent<engine::TapItem>();
    tap->SetSendMessageTarget(cell);
    tap->SetClickMessage(VoLevelItem::kClickMessage);
    auto* item = cell->AddComponent<VoLevelItem>();

    const engine::Vector2 plate{kCellSize * kPixelsPerUnit, kCellSize * kPixelsPerUnit};
    GameObject* unlocked = Child(cell, "unlocked", {0.0f, 0.0f, 0.0f});
    AddSlicedFrame(unlocked, icons, "level_plate", plate);
    GameObject* locked = Child(cell, "locked", {0.0f, 0.0f, 0.0f});
    AddSlicedFrame(locked, icons, "level_plate_locked", plate);
    // The cell's parts share it without overlapping: a row of stars along the top edge, the thumbnail in the
    // middle, the number at the bottom between the gift mark (bottom left) and the lock (bottom right).
    Icon(locked, "lock", icons, "level_lock", {kCellCorner, kCellBottomRow, -0.05f})
        ->transform()
        ->SetLocalScale({0.42f, 0.42f, 1.0f});
    item->unlockedUI = unlocked;
    item->lockedUI = locked;

    // The thumbnails are whole boards, 8 to 15 units across; the holder brings them into the plate and flattens
    // their depth so the number and stars stay in front.
    GameObject* holder = Child(cell, "thumbHolder", {0.0f, 0.02f, -0.01f});
    holder->transform()->SetLocalScale({0.04f, 0.04f, 0.001f});
    GameObject* thumb = Child(holder, "thumb", {0.0f, 0.0f, 0.0f});
    item->thumb = thumb->AddComponent<engine::MeshFilter>();
    item->thumbRend = thumb->AddComponent<engine::MeshRenderer>();
    item->normalMaterial = std::make_shared<engine::Material>();
    item->grayMaterial = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kGreyName));
    item->thumbRend->SetSharedMaterial(item->normalMaterial);

    item->levelIndex = AddLabelObject(cell->transform(), "number", {0.0f, kCellBottomRow, -0.06f}, "", 26, kPopupInk);

    // One size for the three stars (their frames differ), each 0.22 units across.
    const struct {
        const char* name;
        const char* frame;
        float x;
        float scale;
    } stars[] = {{"star1", "level_star_1", -0.27f, 0.55f},
                 {"star2", "level_star_2", 0.0f, 0.55f * 40.0f / 48.0f},
                 {"star3", "level_star_3", 0.27f, 0.55f}};
    engine::Ref<GameObject>* starRefs[] = {&item->star1, &item->star2, &item->star3};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Icon(cell, stars[i].name, icons, stars[i].frame, {stars[i].x, kCellTopRow, -0.07f});
        star->transform()->SetLocalScale({stars[i].scale, stars[i].scale, 1.0f});
        *starRefs[i] = star;
    }
    item->giftShadow = Icon(cell, "giftShadow", icons, "level_gift_shadow", {-kCellCorner, kCellBottomRow, -0.08f});
    item->giftShadow->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    item->giftIcon = Icon(cell, "giftIcon", icons, "level_gift", {-kCellCorner, kCellBottomRow, -0.09f});
    item->giftIcon->transform()->SetLocalScale({0.55f, 0.55f, 1.0f});
    return cell;
}

qk2dUIScrollPage* BuildPager(GameObject* member, engine::ToolkitCamera* camera, GameObject* cellTemplate,
                             const Atlas& icons) {
    GameObject* object = Child(member, "scrollPage", {0.0f, kPagerY, 0.5f});
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize({7.2f, kPagerHeight, 0.0f});
    object->AddComponent<engine::TapItem>();
    auto* area = object->AddComponent<engine::ScrollableArea>();
    area->SetContent(Child(object, "content", {0.0f, 0.0f, 0.0f})->transform());

    GameObject* activeIcon = Icon(object, "pageIconOn", icons, "page_icon_active", {0.0f, 0.0f, -0.1f});
    activeIcon->SetActive(false);
    GameObject* inactiveIcon = Icon(object, "pageIconOff", icons, "page_icon_inactive", {0.0f, 0.0f, -0.05f});
    inactiveIcon->SetActive(false);

    auto* pager = object->AddComponent<qk2dUIScrollPage>();
    pager->designInEditor = false;
    pager->useLevelPackage = true;
    pager->packageWidth = 5;
    pager->packageHeight = 5;
    pager->levelPrefab = cellTemplate;
    pager->levelSize = {kCellSize, kCellSize};
    pager->packageMargin = {kCellGap, kCellGap};
    pager->pageCamera = camera;
    pager->eventListener = member;
    pager->activePageIcon = activeIcon;
    pager->deactivePageIcon = inactiveIcon;
    pager->pageIconAlign = PAGE_ICON_ALIGN::BOTTOM;
    pager->iconOffset = 0.4f;
    pager->iconMargin = 0.4f;
    object->SetActive(true);
    return pager;
}

} // namespace

VoLevelSceneHandler* BuildLevelScene(engine::Transform* gameSceneRoot, int layer) {
    const Atlas ui = engine::SpriteCollection::Get("atlases/ui");
    const Atlas icons = engine::SpriteCollection::Get("atlases/levels");
    SceneMember built = BuildSceneMember(VoLevelSceneHandler::kSceneName, gameSceneRoot, layer);
    GameObject* member = built.member;
    engine::ToolkitCamera* camera = AddToolkitCamera(built);

    // The handler first: the pager finds its listener on the member when it wakes.
    auto* handler = member->AddComponent<VoLevelSceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    GameObject* back = Child(member, "bg", {0.0f, 0.0f, 5.0f});
    AddSlicedFrame(back, ui, "panel_dark", {760.0f, 1340.0f});
    CoverCameraView(back, built.cam);

    handler->titleText = AddLabelObject(member->transform(), "title", {0.0f, 5.3f, kButtonZ}, "", 48, kTitleInk);
    AnchorToSafeEdge(handler->titleText->gameObject(), built.cam, AdaptDir::Top);
    // The hearts, stars and coins in a row of their own between the title and the pager.
    AnchorToSafeEdge(BuildTopBar(member->transform(), {0.0f, 4.5f, kButtonZ}), built.cam, AdaptDir::Top);

    GameObject* cellTemplate = BuildLevelTemplate(member, icons);
    handler->uiScrollPageMain = BuildPager(member, camera, cellTemplate, icons);

    // Beside the pager and inside the screen: the cells end at 3.075 units from the centre, the screen at 3.6.
    constexpr float kArrowX = 3.34f;
    handler->rightBtn =
        SceneButton(member, "rightBtn", {kArrowX, kPagerY, kButtonZ}, 50.0f, nullptr, icons, "arrow_right", handler,
                    [handler](engine::TapItem* item) { handler->OnClickRight(item); });
    handler->leftBtn =
        SceneButton(member, "leftBtn", {-kArrowX, kPagerY, kButtonZ}, 50.0f, nullptr, icons, "arrow_left", handler,
                    [handler](engine::TapItem* item) { handler->OnClickLeft(item); });
    // The arrows' glyphs fit their half-unit buttons.
    for (GameObject* arrow : {handler->rightBtn.Get(), handler->leftBtn.Get()})
        if (engine::Transform* glyph = arrow->transform()->Find("icon"))
            glyph->SetLocalScale({0.55f, 0.55f, 1.0f});

    // In front of the pager and the arrows while an arrow's page change runs.
    GameObject* blocker = Child(member, "blocker", {0.0f, 0.0f, kBlockerZ});
    AddSlicedFrame(blocker, icons, "blocker", {720.0f, 1280.0f});
    blocker->AddComponent<engine::BoxCollider>()->SetSize({7.2f, 12.8f, 0.0f});
    CoverCameraView(blocker, built.cam);
    blocker->SetActive(false);
    handler->blocker = blocker;

    // The top bar and the bottom row keep to the edges of the view, inside the safe area.
    AnchorToSafeEdge(SceneButton(member, "backBtn", {-2.9f, 5.9f, kButtonZ}, 90.0f, ui, icons, "side_back", handler,
                                 [handler](engine::TapItem* item) { handler->OnClickBack(item); }),
                     built.cam, AdaptDir::Top);

    constexpr float kSideY = -4.8f;
    constexpr float kSideSize = 110.0f;
    GameObject* daily = SceneButton(member, "dailyBtn", {-2.6f, kSideY, kButtonZ}, kSideSize, ui, icons, "side_daily",
                                    handler, [handler](engine::TapItem* item) { handler->OnClickDaily(item); });
    handler->dailyBtn = daily;
    handler->dailyBadge = Badge(daily, icons, kSideSize);
    GameObject* collection =
        SceneButton(member, "collectionBtn", {-1.3f, kSideY, kButtonZ}, kSideSize, ui, icons, "side_collection",
                    handler, [handler](engine::TapItem* item) { handler->OnClickCollection(item); });
    handler->collectionBadge = Badge(collection, icons, kSideSize);
    GameObject* character =
        SceneButton(member, "characterBtn", {0.0f, kSideY, kButtonZ}, kSideSize, ui, icons, "side_character", handler,
                    [handler](engine::TapItem* item) { handler->OnClickCharacter(item); });
    handler->characterBadge = Badge(character, icons, kSideSize);
    GameObject* achieve =
        SceneButton(member, "achieveBtn", {1.3f, kSideY, kButtonZ}, kSideSize, ui, icons, "side_achieve", handler,
                    [handler](engine::TapItem* item) { handler->OnClickAchieve(item); });
    handler->achieveBadge = Badge(achieve, icons, kSideSize);
    handler->achieveBtn = achieve;
    GameObject* store = SceneButton(member, "storeBtn", {2.6f, kSideY, kButtonZ}, kSideSize, ui, icons, "side_store",
                                    handler, [handler](engine::TapItem* item) { handler->OnClickStore(item); });
    for (GameObject* side : {daily, collection, character, achieve, store})
        AnchorToSafeEdge(side, built.cam, AdaptDir::Bottom);

    if (AppConfig::IsDebug()) {
        AnchorToSafeEdge(SceneButton(member, "levelOpenCheatBtn", {2.9f, 5.9f, kButtonZ}, 90.0f, ui, icons,
                                     "level_lock", handler,
                                     [handler](engine::TapItem* item) { handler->OnClickLevelOpenCheat(item); }),
                         built.cam, AdaptDir::Top);
    }

    ZendaHelper::SetLayer(member, layer);
    return handler;
}
