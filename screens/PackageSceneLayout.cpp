#include "screens/PackageSceneLayout.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "economy/EconomyLayoutParts.h"
#include "engine/core/Delegate.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/ZendaHelper.h"
#include "foundation/qk2dProgress.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/PackageItem.h"
#include "screens/RowTapWindow.h"
#include "screens/TopBarLayout.h"
#include "screens/VoPackageSceneHandler.h"
#include "screens/qk2dUIScrollPage.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

constexpr float kPixelsPerUnit = 100.0f;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kSignInk{1.0f, 0.96f, 0.86f, 1.0f};

// In front of the row, behind the member's curtain (z -1).
constexpr float kButtonZ = -0.6f;

// The row: the scroll area's own units are 3 per pack (the pager's page gap for ten packs is 2.7 of them), drawn
// at 0.75 so a little over three tiles show across the screen. A tile's card stands right of its page's origin, so
// the last played pack's tile shows whole wherever the entry scroll leaves it, and every other card sits a little
// higher than its neighbours, like stops along a winding path.
constexpr float kRowScale = 0.75f;
constexpr float kRowY = 0.2f;
constexpr float kRowHeight = 5.0f; // world units of the drag area
constexpr float kCardX = 0.75f;    // the area's units
constexpr float kCardRise = 0.55f;
constexpr float kCardWidth = 250.0f; // pixels of the area's units
constexpr float kCardHeight = 400.0f;

// A tile's parts, in the card's units: the emblem, the PLAY mark or the padlock, the star count, the name plate.
constexpr float kEmblemY = 0.65f;
constexpr float kMarkY = -0.5f;
constexpr float kNameY = -1.55f;

// The buttons under the top bar and along the bottom.
constexpr float kWidgetY = 4.35f;
constexpr float kBottomY = -4.75f;
constexpr float kBottomSize = 120.0f;

GameObject* Child(GameObject* parent, const char* name, Vector3 position) {
    return AddNode(parent->transform(), name, position);
}

// A tap box of `size` design pixels on `object` whose click hands the tap item to `onClick` while `owner` lives.
engine::TapItem* AddTap(GameObject* object, engine::Vector2 size, engine::Object* owner, const std::string& name,
                        std::function<void(engine::TapItem*)> onClick) {
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x / kPixelsPerUnit, size.y / kPixelsPerUnit, 0.0f});
    auto* tap = object->AddComponent<engine::TapItem>();
    tap->onClick += engine::Delegate<engine::TapItem*>::Bind(owner, name, std::move(onClick));
    return tap;
}

// A round-cornered button with an icon; its click hands the tap item to `onClick` (when given).
GameObject* MapButton(GameObject* parent, const char* name, Vector3 position, float size, const Atlas& atlas,
                      const char* frame, const char* icon, float iconScale, VoPackageSceneHandler* handler,
                      std::function<void(engine::TapItem*)> onClick) {
    GameObject* object = Child(parent, name, position);
    AddSlicedFrame(object, atlas, frame, {size, size});
    auto* button = object->AddComponent<engine::ToolkitButton>();
    object->GetComponent<engine::BoxCollider>()->SetSize({size / kPixelsPerUnit, size / kPixelsPerUnit, 0.0f});
    if (onClick) {
        button->onClick += engine::Delegate<engine::ToolkitButton*>::Bind(
            handler, name, [click = std::move(onClick)](engine::ToolkitButton* pressed) { click(pressed->tapItem()); });
    }
    AddIcon(object->transform(), "icon", atlas, icon, {0.0f, 0.04f, -0.01f}, iconScale);
    return object;
}

// The red dot at a button's top right corner, hidden until the handler shows it.
GameObject* Badge(GameObject* button, const Atlas& atlas, float size) {
    const float corner = size / kPixelsPerUnit * 0.4f;
    GameObject* badge =
        AddIcon(button->transform(), "badge", atlas, "map_badge", {corner, corner, -0.03f})->gameObject();
    badge->SetActive(false);
    return badge;
}

// One pack's tile: the page object with its PackageItem, the card with the pack's picture, emblem and name, the
// three looks over it and the highlight behind it.
PackageItem* BuildTile(GameObject* content, int packNum, const Data::Package& pack, const Atlas& atlas,
                       RowTapWindow* window, engine::Ref<GameObject>& effect) {
    const std::string number = std::to_string(packNum);
    GameObject* tile = Child(content, ("pack" + number).c_str(), {0.0f, 0.0f, 0.0f});
    auto* item = tile->AddComponent<PackageItem>();
    const float rise = packNum % 2 == 0 ? kCardRise : -kCardRise;
    GameObject* card = Child(tile, "card", {kCardX, rise, -0.1f});
    const engine::Vector2 cardSize{kCardWidth, kCardHeight};

    GameObject* glowHolder = Child(tile, "effect", {kCardX, rise, 0.0f});
    AddIcon(glowHolder->transform(), "glow", atlas, "pack_effect_glow", {0.0f, 0.0f, 0.0f});
    AddIcon(glowHolder->transform(), "sparkle0", atlas, "pack_sparkle", {-1.25f, 1.85f, -0.01f}, 0.9f);
    AddIcon(glowHolder->transform(), "sparkle1", atlas, "pack_sparkle", {1.3f, 0.6f, -0.01f}, 0.7f);
    AddIcon(glowHolder->transform(), "sparkle2", atlas, "pack_sparkle", {-1.2f, -1.4f, -0.01f}, 0.6f);
    glowHolder->SetActive(false);
    effect = glowHolder;

    item->packImage = AddIcon(card->transform(), "packImage", atlas, (PackageItem::kPackImagePrefix + number).c_str(),
                              {0.0f, 0.0f, 0.0f});
    AddIcon(card->transform(), "emblem", atlas, ("packEmblem_" + number).c_str(), {0.0f, kEmblemY, -0.01f});

    GameObject* unlocked = Child(card, "unlocked", {0.0f, 0.0f, -0.02f});
    AddIcon(unlocked->transform(), "rim", atlas, "pack_rim", {0.0f, 0.0f, 0.05f});
    window->tiles.emplace_back(
        AddTap(unlocked, cardSize, item, "PackageItem.OnClickPackage", [item](engine::TapItem* tapped) {
            item->OnClickPackage(tapped);
        })->GetComponent<engine::BoxCollider>());
    item->unlockedUIRoot = unlocked;

    GameObject* selected = Child(card, "selected", {0.0f, 0.0f, -0.02f});
    AddIcon(selected->transform(), "glow", atlas, "pack_glow", {0.0f, 0.0f, 0.12f});
    GameObject* play = AddIcon(selected->transform(), "play", atlas, "pack_play", {0.0f, kMarkY, -0.01f})->gameObject();
    AddLabelObject(play->transform(), "label", {0.0f, 0.05f, -0.01f}, "PLAY", 38, kWhite);
    window->tiles.emplace_back(
        AddTap(selected, cardSize, item, "PackageItem.OnClickPackage", [item](engine::TapItem* tapped) {
            item->OnClickPackage(tapped);
        })->GetComponent<engine::BoxCollider>());
    item->selectUnLockUIRoot = selected;

    // The locked look is a picture of its own over the pack's; the padlock lies in front of the body's tap box.
    GameObject* locked = Child(card, "locked", {0.0f, 0.0f, -0.03f});
    AddIcon(locked->transform(), "picture", atlas, "pack_locked", {0.0f, 0.0f, 0.0f});
    window->tiles.emplace_back(
        AddTap(locked, cardSize, item, "PackageItem.OnClickLock", [item](engine::TapItem* tapped) {
            item->OnClickLock(tapped);
        })->GetComponent<engine::BoxCollider>());
    GameObject* padlock = Child(locked, "lockImage", {0.0f, kEmblemY, -0.05f});
    AddIcon(padlock->transform(), "icon", atlas, "pack_padlock", {0.0f, 0.0f, 0.0f});
    window->tiles.emplace_back(
        AddTap(padlock, {150.0f, 150.0f}, item, "PackageItem.OnClickLockImage", [item](engine::TapItem* tapped) {
            item->OnClickLockImage(tapped);
        })->GetComponent<engine::BoxCollider>());
    AddIcon(locked->transform(), "star", atlas, "pack_star", {-0.42f, kMarkY, -0.02f});
    item->needStarCount = AddLabelObject(locked->transform(), "needStarCount", {0.22f, kMarkY + 0.03f, -0.02f},
                                         std::to_string(pack.needStarCount), 40, kWhite);
    item->lockedUIRoot = locked;

    // The name stays readable in every look.
    GameObject* plate =
        AddIcon(card->transform(), "nameplate", atlas, "pack_ribbon", {0.0f, kNameY, -0.06f})->gameObject();
    AddLabelObject(plate->transform(), "name", {0.0f, 0.04f, -0.01f}, pack.display, 28, kPopupInk);
    return item;
}

// Dots along the path from one card to the next, behind the cards.
void BuildPath(GameObject* content, const char* name, engine::Vector2 from, engine::Vector2 to, const Atlas& atlas) {
    GameObject* path = Child(content, name, {0.0f, 0.0f, 0.2f});
    constexpr int kDots = 4;
    for (int d = 1; d <= kDots; ++d) {
        const float t = static_cast<float>(d) / static_cast<float>(kDots + 1);
        AddIcon(path->transform(), "dot", atlas, "path_dot",
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0.0f});
    }
}

// A wooden sign on the map with a word on it.
void BuildSign(GameObject* content, const char* name, Vector3 position, const std::string& word, const Atlas& atlas) {
    GameObject* sign = Child(content, name, position);
    AddIcon(sign->transform(), "post", atlas, "map_post", {0.0f, -0.75f, 0.01f});
    AddIcon(sign->transform(), "board", atlas, "map_sign", {0.0f, 0.0f, 0.0f});
    AddLabelObject(sign->transform(), "word", {0.0f, 0.05f, -0.01f}, word, 40, kSignInk);
}

qk2dUIScrollPage* BuildRow(GameObject* member, engine::ToolkitCamera* camera, const Atlas& atlas,
                           VoPackageSceneHandler* handler) {
    GameObject* object = Child(member, "areaMain", {0.0f, kRowY, 0.5f});
    object->SetActive(false);
    object->transform()->SetLocalScale({kRowScale, kRowScale, 1.0f});
    // The drag area spans the screen's design width.
    auto* background = object->AddComponent<engine::BoxCollider>();
    background->SetSize({7.2f / kRowScale, kRowHeight / kRowScale, 0.0f});
    object->AddComponent<engine::TapItem>();
    auto* area = object->AddComponent<engine::ScrollableArea>();
    GameObject* content = Child(object, "content", {0.0f, 0.0f, 0.0f});
    area->SetContent(content->transform());
    area->onPress +=
        engine::Delegate<engine::ScrollableArea*>::Method(handler, &VoPackageSceneHandler::OnDownPager, "OnDownPager");
    area->onRelease +=
        engine::Delegate<engine::ScrollableArea*>::Method(handler, &VoPackageSceneHandler::OnUpPager, "OnUpPager");
    handler->areaMain = area;
    auto* window = object->AddComponent<RowTapWindow>();
    window->area = background;

    auto* pager = object->AddComponent<qk2dUIScrollPage>();
    pager->designInEditor = true;
    pager->useLevelPackage = false;
    pager->pageLengthIsScreen = false;
    pager->pageCamera = camera;
    pager->eventListener = member;

    Data::Root* data = DataContainer::Data();
    const int count = data != nullptr ? static_cast<int>(Data::Items(data->packages).size()) : 0;
    for (int k = 0; k < count; ++k) {
        const auto& packs = Data::Items(data->packages);
        handler->effectItems.emplace_back();
        PackageItem* tile =
            BuildTile(content, k, *packs[static_cast<std::size_t>(k)], atlas, window, handler->effectItems.back());
        handler->packs.emplace_back(tile);
        pager->customPages.emplace_back(tile->gameObject());
    }
    if (count > 0) {
        // Pages one gap apart: tile k at the value k / (count - 1) of content three units per pack long.
        const float gap =
            VoPackageSceneHandler::kContentPerPack * static_cast<float>(count - 1) / static_cast<float>(count);
        pager->SetPageGap(gap);
        auto card = [gap](int k) {
            return engine::Vector2{gap * static_cast<float>(k) + kCardX, k % 2 == 0 ? kCardRise : -kCardRise};
        };
        for (int k = 0; k + 1 < count; ++k) {
            BuildPath(content, ("path" + std::to_string(k)).c_str(), card(k), card(k + 1), atlas);
        }
        // The land the path crosses, from before the first sign to past the last.
        const float landStart = card(0).x - 4.6f;
        const float landLength = card(count - 1).x + 4.6f - landStart;
        AddSlicedFrame(Child(content, "land", {landStart + landLength * 0.5f, 0.0f, 0.4f}), atlas, "map_land",
                       {landLength * kPixelsPerUnit, 560.0f});
        // The path begins at a sign left of the first pack and ends at one right of the last.
        BuildSign(content, "startSign", {card(0).x - 3.0f, -0.9f, 0.1f}, "START", atlas);
        BuildPath(content, "pathStart", {card(0).x - 2.6f, -0.6f}, card(0), atlas);
        BuildSign(content, "endSign", {card(count - 1).x + 3.0f, 0.9f, 0.1f}, "SOON", atlas);
        BuildPath(content, "pathEnd", card(count - 1), {card(count - 1).x + 2.6f, 0.6f}, atlas);
    }
    object->SetActive(true);
    return pager;
}

// The sixth heart's countdown (a tap shows what it is for) and, once it has ended, the button that receives it.
void BuildHeartAdd(GameObject* member, const Atlas& atlas, VoPackageSceneHandler* handler) {
    GameObject* widget = Child(member, "heartAddObj", {-1.75f, kWidgetY, kButtonZ});
    AddSlicedFrame(widget, atlas, "heart_panel", {330.0f, 100.0f});
    AddTap(widget, {330.0f, 100.0f}, handler, "OnClickHeartAdd",
           [handler](engine::TapItem* tapped) { handler->OnClickHeartAdd(tapped); });
    AddIcon(widget->transform(), "heart", atlas, "heart_plus", {-1.2f, 0.0f, -0.01f});
    AddLabelObject(widget->transform(), "plus", {-1.2f, 0.02f, -0.02f}, "+1", 26, kWhite);
    AddIcon(widget->transform(), "barBack", atlas, "heart_bar_back", {0.3f, -0.17f, -0.01f});
    // The fill grows from the bar's left end.
    auto* bar = Child(widget, "heartAddPrg", {0.3f, -0.17f, -0.02f})->AddComponent<qk2dProgress>();
    if (atlas != nullptr) {
        bar->SetSprite(atlas, "heart_bar_fill");
    }
    handler->heartAddPrg = bar;
    handler->heartAddCd = AddLabelObject(widget->transform(), "heartAddCd", {0.3f, 0.2f, -0.02f}, "", 28, kPopupInk);
    handler->heartAddObj = widget;

    GameObject* receive = MapButton(member, "heartAddReceive", {-1.75f, kWidgetY, kButtonZ}, 100.0f, atlas,
                                    "map_button_green", "heart_plus", 0.8f, handler,
                                    [handler](engine::TapItem* tapped) { handler->OnClickHeartGet(tapped); });
    receive->GetComponent<engine::Sprite>()->SetDimensions({330.0f, 100.0f});
    receive->GetComponent<engine::BoxCollider>()->SetSize({3.3f, 1.0f, 0.0f});
    receive->transform()->Find("icon")->SetLocalPosition({-1.2f, 0.02f, -0.01f});
    AddLabelObject(receive->transform(), "label", {0.3f, 0.04f, -0.02f}, "+1 HEART", 34, kWhite);
    receive->SetActive(false);
    handler->heartAddReceive = receive;
}

} // namespace

VoPackageSceneHandler* BuildPackageScene(engine::Transform* gameSceneRoot, int layer) {
    const Atlas atlas = engine::SpriteCollection::Get("atlases/packmap");
    SceneMember built = BuildSceneMember(VoPackageSceneHandler::kSceneName, gameSceneRoot, layer);
    GameObject* member = built.member;
    engine::ToolkitCamera* camera = AddToolkitCamera(built);

    // The handler first: the pager finds its listener on the member when it wakes.
    auto* handler = member->AddComponent<VoPackageSceneHandler>();
    handler->cam = built.cam;
    handler->curtain = built.curtain;

    GameObject* back = Child(member, "bg", {0.0f, 0.0f, 5.0f});
    AddSlicedFrame(back, atlas, "map_bg", {760.0f, 1340.0f});
    CoverCameraView(back, built.cam);

    handler->uiScrollPageEffect = BuildRow(member, camera, atlas, handler);

    // The top: back, the top bar, then the sixth heart, the prize wheel (the handler takes its taps) and the title.
    GameObject* btnBack =
        MapButton(member, "btnBack", {-3.12f, 5.75f, kButtonZ}, 84.0f, atlas, "map_button", "map_back", 0.8f, handler,
                  [handler](engine::TapItem* tapped) { handler->OnClickBack(tapped); });
    AnchorToSafeEdge(btnBack, built.cam, AdaptDir::Top);
    GameObject* topBar = BuildTopBar(member->transform(), {0.48f, 5.75f, kButtonZ});
    AnchorToSafeEdge(topBar, built.cam, AdaptDir::Top);

    BuildHeartAdd(member, atlas, handler);
    GameObject* spin = MapButton(member, "dailySpinBtn", {2.75f, kWidgetY, kButtonZ}, 110.0f, atlas, "map_button",
                                 "map_spin", 0.9f, handler, {});
    handler->dailySpinButton = spin;
    for (GameObject* piece : {handler->heartAddObj.Get(), handler->heartAddReceive.Get(), spin}) {
        AnchorToSafeEdge(piece, built.cam, AdaptDir::Top);
    }

    GameObject* title = Child(member, "title", {0.0f, 3.05f, kButtonZ});
    AddSlicedFrame(title, atlas, "map_title", {420.0f, 84.0f});
    AddLabelObject(title->transform(), "text", {0.0f, 0.04f, -0.01f}, "STORY MAP", 44, kSignInk);

    // The bottom row keeps above the ad banner's strip, inside the safe area.
    GameObject* daily =
        MapButton(member, "dailyBtn", {-2.55f, kBottomY, kButtonZ}, kBottomSize, atlas, "map_button", "map_daily", 1.0f,
                  handler, [handler](engine::TapItem* tapped) { handler->OnClickDaily(tapped); });
    handler->dailyNorBtn = daily;
    handler->dailyBadge = Badge(daily, atlas, kBottomSize);
    GameObject* collection = MapButton(member, "collectionBtn", {-0.85f, kBottomY, kButtonZ}, kBottomSize, atlas,
                                       "map_button", "map_collection", 1.0f, handler,
                                       [handler](engine::TapItem* tapped) { handler->OnClickCollection(tapped); });
    handler->collectionBadge = Badge(collection, atlas, kBottomSize);
    GameObject* character = MapButton(member, "characterBtn", {0.85f, kBottomY, kButtonZ}, kBottomSize, atlas,
                                      "map_button", "map_character", 1.0f, handler,
                                      [handler](engine::TapItem* tapped) { handler->OnClickCharacter(tapped); });
    handler->characterBadge = Badge(character, atlas, kBottomSize);
    GameObject* store =
        MapButton(member, "storeBtn", {2.55f, kBottomY, kButtonZ}, kBottomSize, atlas, "map_button", "map_store", 1.0f,
                  handler, [handler](engine::TapItem* tapped) { handler->OnClickStore(tapped); });
    for (GameObject* side : {daily, collection, character, store}) {
        AnchorToSafeEdge(side, built.cam, AdaptDir::Bottom);
    }

    ZendaHelper::SetLayer(member, layer);
    member->SetActive(false);
    return handler;
}
