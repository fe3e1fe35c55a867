#include "app/PlayRootsLayout.h"

#include "app/GameServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "play/PlayOverlayLayout.h"
#include "play/ShufflingPopupLayout.h"
#include "quests/QuestManager.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "screens/VoGuidePopup.h"

void BuildPlayScene(engine::Scene& /*scene*/) {
    engine::GameObject::Create(VoScene::kGameSceneRoot);
    engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
    engine::GameObject* overlayRoot = engine::GameObject::Create(VoScene::kOverlayRoot);
    BuildMsgBoxPopup(popupRoot->transform(), kMsgBoxLayer);
    // The play screen's booster overlay and the popup its shuffle shows.
    BuildShufflingPopup(popupRoot->transform(), kShufflingPopupLayer);
    BuildPlayOverlay(overlayRoot->transform(), kPlayOverlayLayer);

    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    engine::GameObject* uiCamera = engine::GameObject::Create("UICamera", uiRoot->transform());
    uiCamera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    camera->SetBackgroundColor({0.13f, 0.29f, 0.33f, 1.0f});
    camera->SetCullingMask(static_cast<int>(~kMemberLayerMask));
    engine::GameObject::Create("Global", uiRoot->transform());

    GameServices::AddManagers(engine::GameObject::Create("Managers"));

    // The director wakes with its references in place, so its object is activated last.
    engine::GameObject* director = engine::GameObject::Create("Director");
    director->SetActive(false);
    engine::GameObject* quest = engine::GameObject::Create("Quest", director->transform());
    quest->SetActive(false);
    quest->AddComponent<Kelpwise::Quest::QuestManager>();
    engine::GameObject* guide = engine::GameObject::Create("GuidePopup", director->transform());
    guide->AddComponent<VoGuidePopup>();
    auto* component = director->AddComponent<VoDirector>();
    component->quest = quest;
    component->guidePopup = guide;
    director->SetActive(true);
}
