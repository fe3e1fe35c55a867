#include "screens/VoPackageSceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

VoPackageSceneHandler::VoPackageSceneHandler() {
    AnswerMessage("DoDataExchange", &VoPackageSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoPackageSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoPackageSceneHandler::OnLeaveScene);
}

void VoPackageSceneHandler::OnEnterScene(const engine::Variant& /*param*/) {
    if (!VoKWSoundHelper::IsPlaying("bgm_main")) {
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    }
    VoDirector::SetupPackages();
    UpdateItems();
}

bool VoPackageSceneHandler::IsOpen(int packNum) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || packNum < 0) {
        return false;
    }
    const auto& all = Data::Items(root->packages);
    if (static_cast<std::size_t>(packNum) >= all.size()) {
        return false;
    }
    Data::Package& pack = *all[static_cast<std::size_t>(packNum)];
    return pack.isPublished && !pack.record().isLocked;
}

void VoPackageSceneHandler::UpdateItems() {
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (engine::GameObject* item = packs[i].Get()) {
            CommonFunc::ActivateBtn(item, IsOpen(static_cast<int>(i)));
        }
    }
}

void VoPackageSceneHandler::OnClickPackage(int packNum, engine::ToolkitButton* button) {
    if ((button != nullptr && button->isPressed()) || !IsOpen(packNum)) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoDirector::BuildLevelMeshDic(packNum, [packNum] {
        Data::Root* root = DataContainer::Data();
        if (root == nullptr || static_cast<std::size_t>(packNum) >= Data::Items(root->packages).size()) {
            engine::Log::Error("VoPackageSceneHandler: pack " + std::to_string(packNum) + " is gone");
            return;
        }
        const int lastLevel = Data::Items(root->packages)[static_cast<std::size_t>(packNum)]->record().lastLevelIndex;
        VoScene::ChangeTo("LevelScene", engine::VariantArray{packNum, lastLevel});
    });
}
