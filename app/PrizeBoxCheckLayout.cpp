/*
 * Assembles the prize-box panel in one pass: it picks the level whose boxes are shown, creates the
 * holder, the panel and its camera, instantiates the boxes from their template and fills them from
 * that level. For a daily check the boxes are then tied together by one shared count of openings,
 * which sets their price. The layer is applied last, once the panel has all its children, and the
 * caller gets plain pointers to the objects made.
 */
#include "app/PrizeBoxCheckLayout.h"

#include "board_view/BoardViewLayout.h"
#include "data/schema/DataContainer.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeBoxLayout.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Above the popups' cameras.
constexpr float kCameraDepth = 1000.0f;
constexpr int kBoxPrice = 30;

} // namespace

PrizeBoxCheckPanel BuildPrizeBoxCheck(bool daily) {
    PrizeBoxCheckPanel built;
    Data::Root* root = DataContainer::Data();
    Data::Package* pack = nullptr;
    Data::Level* level = nullptr;
    // A daily check leaves pack null, since its boxes are filled from the level alone. Missing
    // data, an empty pack list or a first pack without levels leaves level null; the panel is then
    // still built, but with its boxes inactive.
    if (root != nullptr && daily) {
        const auto& packs = Data::Items(root->dailyPacks);
        if (!packs.empty() && !Data::Items(packs.front()->levels).empty())
            level = Data::Items(packs.front()->levels).front().get();
    } else if (root != nullptr) {
        const auto& packs = Data::Items(root->packages);
        if (!packs.empty() && !Data::Items(packs.front()->levels).empty()) {
            pack = packs.front().get();
            level = Data::Items(pack->levels).front().get();
        }
    }

    built.holder = engine::GameObject::Create(kPrizeBoxCheckHolder);
    built.panel = engine::GameObject::Create(kPrizeBoxCheckPanel, built.holder->transform());
    engine::GameObject* camObject = engine::GameObject::Create("cam", built.panel->transform());
    camObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetDepth(kCameraDepth);
    camera->SetCullingMask(engine::Camera::LayerBit(kPrizeBoxCheckLayer));
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    AdaptCamera(camera);

    engine::GameObject* back = engine::GameObject::Create("back", built.panel->transform());
    back->transform()->SetLocalPosition({0.0f, 0.6f, 1.0f});
    AddSlicedFrame(back, engine::SpriteCollection::Get("atlases/pages"), "msgbox_panel", {660.0f, 500.0f});
    AddLabelObject(built.panel->transform(), "title", {0.0f, 2.45f, 0.0f}, daily ? "DAILY PRIZE BOXES" : "PRIZE BOX",
                   44, kPopupInk);

    // The template must be registered before the loop below asks for instances of it.
    RegisterPrizeBoxTemplates();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::Templates::Instantiate(PrizeBox::kTemplateName, built.panel->transform());
        if (object == nullptr)
            continue;
        object->SetName("Box" + std::to_string(i));
        // Daily boxes 0, 1 and 2 stand at x = -2.1, 0 and 2.1; box 3 falls at 4.2 but stays
        // inactive. In a pack check all share x = 0, where only box 3 is active.
        const float x = daily ? -2.1f + 2.1f * static_cast<float>(i) : 0.0f;
        object->transform()->SetLocalPosition({x, 1.0f, 0.0f});
        const bool shown = daily ? i < 3 : i == 3;
        object->SetActive(shown && level != nullptr);
        auto* box = object->GetComponent<PrizeBox>();
        if (level != nullptr) {
            if (daily) {
                box->Init(level);
                box->UpdateItem(0);
            } else {
                box->Init(pack, level);
            }
        }
        // An entry also stays null when the template gave no object, so callers must test each
        // one.
        built.boxes[static_cast<std::size_t>(i)] = level != nullptr ? box : nullptr;
    }
    if (daily && level != nullptr) {
        // After each opening every box gets the price 30 x the boxes opened so far.
        auto opened = std::make_shared<int>(0);
        std::vector<engine::Ref<PrizeBox>> boxes;
        for (PrizeBox* box : built.boxes)
            if (box != nullptr)
                boxes.emplace_back(box);
        // Each handler holds its own copy of the list and a share of the one counter, so both
        // outlive this function. The first opening sets the price to 30, the second to 60; a box
        // destroyed meanwhile reads as null and is passed over.
        for (const engine::Ref<PrizeBox>& box : boxes) {
            box->onClickPrizeBox += engine::Delegate<>::Bind(box.Get(), "PrizeBoxCheck.Opened", [boxes, opened] {
                ++*opened;
                for (const engine::Ref<PrizeBox>& other : boxes)
                    if (PrizeBox* alive = other.Get())
                        alive->UpdateItem(kBoxPrice * *opened);
            });
        }
    }
    SetLayerRecursively(built.panel, kPrizeBoxCheckLayer);
    return built;
}
