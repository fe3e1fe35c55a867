#pragma once
// The scene "Play": the director with the quest object and the guide popup it holds, the three roots of the
// screens ("GameScene", "PopupWnd", "UIOverlay") with every scene, popup and overlay of the game registered under
// them, the play scene's ad helper, and the pages' root "UIRoot" with "Global" and "UICamera".
#include <cstdint>

namespace engine {
class Scene;
}

// Each scene, popup and overlay draws through its own camera on its own layer; the pages' camera leaves those
// layers to them. Two popups can be open at once (the heart popup over the clear popup), so no two share one.
inline constexpr int kPlaySceneLayer = 8;
inline constexpr int kTutorialLayer = 9;
inline constexpr int kLevelSceneLayer = 10;
inline constexpr int kPackageSceneLayer = 11;
inline constexpr int kMsgBoxLayer = 12;
inline constexpr int kPlayOverlayLayer = 13;
inline constexpr int kShufflingPopupLayer = 14;
inline constexpr int kDailySceneLayer = 15;
inline constexpr int kCollectionSceneLayer = 16;
inline constexpr int kCharacterSceneLayer = 17;
inline constexpr int kReadyPopupLayer = 18;
inline constexpr int kPausePopupLayer = 19;
inline constexpr int kClearRibbonPopupLayer = 20;
inline constexpr int kFeedbackPopupLayer = 21;
inline constexpr int kClearPopupLayer = 22;
inline constexpr int kLoseRibbonPopupLayer = 23;
inline constexpr int kContinueAsetPopupLayer = 24;
inline constexpr int kContinuePopupLayer = 25;
inline constexpr int kFailPopupLayer = 26;
inline constexpr int kHeartPopupLayer = 27;
inline constexpr int kStorePopupLayer = 28;
inline constexpr int kAchievementPopupLayer = 29;
inline constexpr int kDailyRewardReceivePopupLayer = 30;
inline constexpr int kGiftPopupLayer = 31;
inline constexpr int kDailyRewardPopupLayer = 32;
inline constexpr int kStarterPackPopupLayer = 33;
inline constexpr int kWeekendSalePopupLayer = 34;
inline constexpr int kDailySpinPopupLayer = 35;
inline constexpr int kPurchaseItemPopupLayer = 36;
inline constexpr int kNewBoardPopupLayer = 37;
inline constexpr int kSettingPopupLayer = 38;
inline constexpr int kFreeItemPopupLayer = 39;
inline constexpr int kHavingFunPopupLayer = 40;
inline constexpr int kMainSceneLayer = 41;
inline constexpr int kPackageLockPopupLayer = 42;
inline constexpr int kUnLockTitlePopupLayer = 43;
inline constexpr int kPackageClearPopupLayer = 44;
inline constexpr int kExitPopupLayer = 45;
inline constexpr int kRatePopupLayer = 46;
inline constexpr int kUpdatePopupLayer = 47;
inline constexpr int kLatestVersionPopupLayer = 48;
inline constexpr int kStoreUpdatePopupLayer = 49;
inline constexpr int kDailyGameHelpPopupLayer = 50;
inline constexpr int kCollectionHelpPopupLayer = 51;
inline constexpr int kDataSyncPopupLayer = 52;
inline constexpr int kDataSyncConnectPopupLayer = 53;
inline constexpr int kDataSyncSaveLoadPopupLayer = 54;
inline constexpr int kConfirmPopupLayer = 55;
inline constexpr int kSuccessPopupLayer = 56;
// The dress-up guide's banner, over the scenes and under the popups by its camera's depth.
inline constexpr int kGuidePopupLayer = 57;
// Every layer above that belongs to a member.
inline constexpr std::uint64_t kMemberLayerMask = ~((std::uint64_t{1} << kPlaySceneLayer) - 1u);

void BuildPlayScene(engine::Scene& scene);
