#include "app/PlayRootsLayout.h"

#include "app/AppAdGuide.h"
#include "app/GameServices.h"
#include "app/TitleEscapeKey.h"

#include "data/schema/LevelSetRoot.h"
#include "devtools/ShowFPS.h"
#include "economy/DailyRewardPopupLayout.h"
#include "economy/DailyRewardReceivePopupLayout.h"
#include "economy/DailySpinPopupLayout.h"
#include "economy/GiftPopupLayout.h"
#include "economy/HeartPopupLayout.h"
#include "economy/PrizeBoxLayout.h"
#include "economy/StarterPackPopupLayout.h"
#include "economy/StorePopupLayout.h"
#include "economy/WeekendSalePopupLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "platform/AdControll.h"
#include "play/ClearPopupLayout.h"
#include "play/ClearRibbonPopupLayout.h"
#include "play/ContinuePopupLayout.h"
#include "play/FailPopupLayout.h"
#include "play/FreeItemPopupLayout.h"
#include "play/HavingFunPopupLayout.h"
#include "play/LoseRibbonPopupLayout.h"
#include "play/NewBoardPopupLayout.h"
#include "play/PausePopupLayout.h"
#include "play/PlayOverlayLayout.h"
#include "play/PlaySceneLayout.h"
#include "play/PurchaseItemPopupLayout.h"
#include "play/ReadyPopupLayout.h"
#include "play/ShufflingPopupLayout.h"
#include "play/VoContinuePopupHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "quests/AchievementPopupLayout.h"
#include "quests/Quest.h"
#include "quests/QuestBannerLayout.h"
#include "quests/QuestManager.h"
#include "quests/QuestObjectLayout.h"
#include "scene_framework/MsgBoxPopupLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "screens/CharacterSceneLayout.h"
#include "screens/CollectionHelpPopupLayout.h"
#include "screens/CollectionSceneLayout.h"
#include "screens/ConfirmPopupLayout.h"
#include "screens/DailyGameHelpPopupLayout.h"
#include "screens/DailySceneLayout.h"
#include "screens/DataSyncConnectPopupLayout.h"
#include "screens/DataSyncPopupHandler.h"
#include "screens/DataSyncPopupLayout.h"
#include "screens/DataSyncSaveLoadPopupLayout.h"
#include "screens/ExitPopupLayout.h"
#include "screens/FeedbackPopupLayout.h"
#include "screens/GuidePopupLayout.h"
#include "screens/LatestVersionPopupLayout.h"
#include "screens/LevelSceneLayout.h"
#include "screens/MainSceneLayout.h"
#include "screens/PackageClearPopupLayout.h"
#include "screens/PackageLockPopupLayout.h"
#include "screens/PackageSceneLayout.h"
#include "screens/RatePopupLayout.h"
#include "screens/SettingPopupLayout.h"
#include "screens/StoreUpdatePopupLayout.h"
#include "screens/SuccessPopupLayout.h"
#include "screens/TobbinLayout.h"
#include "screens/UnLockTitlePopupLayout.h"
#include "screens/UpdatePopupLayout.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoLevelSceneHandler.h"

namespace {

// The scenes, one shown at a time.
void BuildScenes(engine::Transform* gameRoot, VoPlayOverlayHandler* overlay) {
    VoPlaySceneHandler* play =
        BuildPlaySceneScreen(gameRoot, kPlaySceneLayer, kTutorialLayer, overlay,
                             [](engine::GameObject* holder) { BuildTobbin(holder->transform()); });
    // The play scene's ad helper hands the continue offer's video reward to the play scene and asks the dress-up
    // guide on the way back to the level select.
    if (play != nullptr) {
        auto* ads = play->gameObject()->AddComponent<AdControll>();
        ads->playSceneHandler = play;
        ads->guide = &AppAdGuide::instance();
    }
    // The level select's achievement badge counts the achieved quests, which live above the screens.
    if (VoLevelSceneHandler* levels = BuildLevelScene(gameRoot, kLevelSceneLayer)) {
        levels->achievedQuestCount = [] {
            int achieved = 0;
            for (const auto& quest : Kelpwise::Quest::QuestManager::Quests())
                if (quest && quest->State() == Kelpwise::Quest::STATE::ACHIEVED)
                    ++achieved;
            return achieved;
        };
    }
    BuildMainScene(gameRoot, kMainSceneLayer);
    BuildPackageScene(gameRoot, kPackageSceneLayer);
    BuildDailyScene(gameRoot, kDailySceneLayer);
    BuildCollectionScene(gameRoot, kCollectionSceneLayer);
    BuildCharacterScene(gameRoot, kCharacterSceneLayer);
}

void BuildPopups(engine::Transform* popupRoot) {
    BuildMsgBoxPopup(popupRoot, kMsgBoxLayer);
    BuildShufflingPopup(popupRoot, kShufflingPopupLayer);
    BuildReadyPopup(popupRoot, kReadyPopupLayer);
    BuildPausePopup(popupRoot, kPausePopupLayer);
    BuildNewBoardPopup(popupRoot, kNewBoardPopupLayer);
    BuildSettingPopup(popupRoot, kSettingPopupLayer);
    BuildExitPopup(popupRoot, kExitPopupLayer);
    BuildClearRibbonPopup(popupRoot, kClearRibbonPopupLayer);
    BuildFeedbackPopup(popupRoot, kFeedbackPopupLayer);
    BuildClearPopup(popupRoot, kClearPopupLayer);
    BuildLoseRibbonPopup(popupRoot, kLoseRibbonPopupLayer);
    BuildContinuePopup(popupRoot, kContinueAsetPopupLayer, VoContinuePopupHandler::kAsetPopupName);
    BuildContinuePopup(popupRoot, kContinuePopupLayer, VoContinuePopupHandler::kPopupName);
    BuildFailPopup(popupRoot, kFailPopupLayer);
    BuildFreeItemPopup(popupRoot, kFreeItemPopupLayer);
    BuildHavingFunPopup(popupRoot, kHavingFunPopupLayer);
    BuildHeartPopup(popupRoot, kHeartPopupLayer);
    BuildStorePopup(popupRoot, kStorePopupLayer);
    BuildAchievementPopup(popupRoot, kAchievementPopupLayer);
    BuildDailyRewardReceivePopup(popupRoot, kDailyRewardReceivePopupLayer);
    BuildGiftPopup(popupRoot, kGiftPopupLayer);
    BuildDailyRewardPopup(popupRoot, kDailyRewardPopupLayer);
    BuildStarterPackPopup(popupRoot, kStarterPackPopupLayer);
    BuildWeekendSalePopup(popupRoot, kWeekendSalePopupLayer);
    BuildDailySpinPopup(popupRoot, kDailySpinPopupLayer);
    BuildPurchaseItemPopup(popupRoot, kPurchaseItemPopupLayer);
    BuildPackageLockPopup(popupRoot, kPackageLockPopupLayer);
    BuildUnLockTitlePopup(popupRoot, kUnLockTitlePopupLayer);
    BuildPackageClearPopup(popupRoot, kPackageClearPopupLayer);
    BuildRatePopup(popupRoot, kRatePopupLayer);
    BuildUpdatePopup(popupRoot, kUpdatePopupLayer);
    BuildLatestVersionPopup(popupRoot, kLatestVersionPopupLayer);
    BuildStoreUpdatePopup(popupRoot, kStoreUpdatePopupLayer);
    BuildCollectionHelpPopup(popupRoot, kCollectionHelpPopupLayer);
    BuildDailyGameHelpPopup(popupRoot, kDailyGameHelpPopupLayer);
    // The cloud-save popups, which nothing opens. A load re-applies the achievements of the game record to the
    // quests, which live above the screens: the first registered quest of that group and place becomes ACHIEVED.
    BuildDataSyncSaveLoadPopup(popupRoot, kDataSyncSaveLoadPopupLayer);
    BuildDataSyncPopup(popupRoot, kDataSyncPopupLayer);
    BuildConfirmPopup(popupRoot, kConfirmPopupLayer);
    BuildSuccessPopup(popupRoot, kSuccessPopupLayer);
    BuildDataSyncConnectPopup(popupRoot, kDataSyncConnectPopupLayer);
    DataSyncPopupHandler::achieveQuest = [](int groupIndex, int index) {
        for (const auto& quest : Kelpwise::Quest::QuestManager::Quests()) {
            if (quest && quest->GroupIndex() == groupIndex && quest->Index() == index) {
                quest->SetState(Kelpwise::Quest::STATE::ACHIEVED);
                return;
            }
        }
    };
    RegisterPrizeBoxTemplates();
    RegisterQuestBannerTemplate();
}

// The pool's mascot "Tobbin", which the clear popup takes on every opening.
void RegisterTobbinTemplate() {
    if (engine::Templates::Contains("Pool/tobbin"))
        return;
    engine::Templates::Register("Pool/tobbin", [] {
        // The mascot view is the pooled object's recycler.
        return BuildTobbin(nullptr);
    });
}

} // namespace

void BuildPlayScene(engine::Scene& /*scene*/) {
    // The managers first: the screens' layouts may read the packs' themes.
    GameServices::AddManagers(engine::GameObject::Create("Managers"));

    engine::GameObject* gameRoot = engine::GameObject::Create(VoScene::kGameSceneRoot);
    engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
    engine::GameObject* overlayRoot = engine::GameObject::Create(VoScene::kOverlayRoot);
    // The booster overlay exists before the play scene, whose board reaches its buttons.
    VoPlayOverlayHandler* overlay = BuildPlayOverlay(overlayRoot->transform(), kPlayOverlayLayer);
    RegisterTobbinTemplate();
    BuildScenes(gameRoot->transform(), overlay);
    BuildPopups(popupRoot->transform());

    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    engine::GameObject* uiCamera = engine::GameObject::Create("UICamera", uiRoot->transform());
    uiCamera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    // It clears the screen first; every member's camera keeps what is drawn below it.
    camera->SetDepth(-10.0f);
    camera->SetBackgroundColor({0.13f, 0.29f, 0.33f, 1.0f});
    camera->SetCullingMask(~kMemberLayerMask);
    AdaptCamera(camera);
    engine::GameObject::Create("Global", uiRoot->transform());

    // The data sets the title's developer switch steps through: the one shipped.
    engine::GameObject::Create("LevelSetRoot")->AddComponent<LevelSetRoot>()->LevelSets = {{VoDirector::kDataSet, 1}};
    // The game's frame rate, after the faster frames of the loading bar.
    engine::GameObject::Create("FrameRate")->AddComponent<ShowFPS>();
    // The Escape key reaches the title's exit question.
    engine::GameObject::Create("TitleEscapeKey")->AddComponent<TitleEscapeKey>();

    // The director wakes with its references in place, so its object is activated last.
    engine::GameObject* director = engine::GameObject::Create("Director");
    director->SetActive(false);
    engine::GameObject* quest = engine::GameObject::Create("Quest", director->transform());
    quest->SetActive(false);
    quest->AddComponent<Kelpwise::Quest::QuestManager>();
    BuildQuestObject(quest);
    engine::GameObject* guide = engine::GameObject::Create("GuidePopup", director->transform());
    guide->AddComponent<VoGuidePopup>();
    BuildGuidePopup(guide, kGuidePopupLayer);
    auto* component = director->AddComponent<VoDirector>();
    component->quest = quest;
    component->guidePopup = guide;
    component->atlasComCollect = engine::SpriteCollection::Get("atlases/economy");
    component->atlasPopupCollect = engine::SpriteCollection::Get("atlases/collect");
    director->SetActive(true);
}
