#include "screens/PackageSceneLayout.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/ui/ToolkitButton.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/VoPackageSceneHandler.h"

#include <string>

namespace {
// Two columns of buttons 1.4 apart from below the title: 12 packs fit above the bottom of the screen.
constexpr float kColumnX = 1.75f;
constexpr float kFirstRowY = 3.6f;
constexpr float kRowGap = 1.4f;
} // namespace

VoPackageSceneHandler* BuildPackageScene(engine::Transform* gameSceneRoot, int layer) {
    const ScreenFrame frame = BuildScreenFrame(VoPackageSceneHandler::kSceneName, gameSceneRoot, layer, "PACKS", 5.0f);
    engine::Transform* root = frame.built.member->transform();
    auto* handler = frame.built.member->AddComponent<VoPackageSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    if (Data::Root* data = DataContainer::Data()) {
        const auto& packs = Data::Items(data->packages);
        for (std::size_t i = 0; i < packs.size(); ++i) {
            const int packNum = static_cast<int>(i);
            const engine::Vector3 position{(i % 2 == 0 ? -kColumnX : kColumnX),
                                           kFirstRowY - kRowGap * static_cast<float>(i / 2), -0.1f};
            engine::ToolkitButton* button =
                AddScreenButton(root, "pack" + std::to_string(i), frame, "button_orange", position, {330.0f, 120.0f},
                                packs[i]->display, handler, [handler, packNum](engine::ToolkitButton* tapped) {
                                    handler->OnClickPackage(packNum, tapped);
                                });
            handler->packs.emplace_back(button->gameObject());
        }
    }

    FinishScreenFrame(frame, layer);
    return handler;
}
