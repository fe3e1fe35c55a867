#pragma once
// The handler of the scene "PackageScene", the pack map: a swiping row of pack tiles with the last played pack
// selected, the hub between the title and the level selects. Every entry runs the director's unlock pass, binds
// and refreshes the tiles, puts the row at the last played pack and refreshes the red dots; once per calendar day
// it opens the daily reward, whose claim is shown by the reward-received popup, and once per run the prize wheel.
// It also carries the sixth-heart countdown with the button that receives the sixth heart after a rewarded video,
// and the back, store, daily-challenge, prize-wheel, collection and dress-up buttons.
//
// The scene object lives for the whole run, so the once-per-run flags keep their values between visits.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/TimeSpan.h"
#include "scene_framework/IGameScene.h"
#include "screens/IScrollLevel.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class ScrollableArea;
class TapItem;
class TextMesh;
} // namespace engine
class PackageItem;
class qk2dProgress;
class qk2dUIScrollPage;

class VoPackageSceneHandler : public engine::Behaviour, public IGameScene, public IScrollLevel {
public:
    static constexpr const char* kSceneName = "PackageScene";
    // The map's scroll: three units of content per pack, the last played pack at 3.5 units each.
    static constexpr float kContentPerPack = 3.0f;
    static constexpr float kScrollPerPack = 3.5f;

    VoPackageSceneHandler();
    VoPackageSceneHandler(const VoPackageSceneHandler&) = default;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> dailySpinButton;
    engine::Ref<engine::GameObject> dailyNorBtn;
    engine::Ref<engine::GameObject> dailyBadge;
    engine::Ref<engine::GameObject> collectionBadge;
    engine::Ref<engine::GameObject> characterBadge;
    engine::Ref<qk2dUIScrollPage> uiScrollPageEffect;
    engine::Ref<engine::GameObject> heartAddObj;
    engine::Ref<qk2dProgress> heartAddPrg;
    engine::Ref<engine::TextMesh> heartAddCd;
    engine::Ref<engine::GameObject> heartAddReceive;
    std::vector<engine::Ref<engine::GameObject>> effectItems;
    std::vector<engine::Ref<PackageItem>> packs;
    engine::Ref<engine::ScrollableArea> areaMain;

    // State kept for the run.
    int currentPage = 0;
    const std::string SPIN_KEY = "BTD_DAILY_SPIN";
    const std::string SPIN_AD_KEY = "BTD_DAILY_AD_SPIN";
    bool hasInit = false;
    int heartAddMax = 0;
    bool hasPupDailySpin = false;

    // IGameScene
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;

    // IScrollLevel
    void OnChangedPage(qk2dUIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) override;
    void OnUpdatePage(qk2dUIScrollPage* /*scrollPage*/, engine::GameObject* /*page*/, int /*pageIndex*/) override {}
    void OnUpdateLevel(qk2dUIScrollPage* scrollPage, engine::GameObject* level, int pageIndex, int levelIndex,
                       bool& enable) override;
    // The pager's message at the end of a page tween.
    void OnCompleteSwipe() {}
    // The press and the release of the map's scroll area: the pack effects hide while a finger is down.
    void OnDownPager(engine::ScrollableArea* area);
    void OnUpPager(engine::ScrollableArea* area);
    // Pack `k`'s effect alone, while pack k is unlocked; none for a tile beyond the packs.
    void SetPackageEffect(int k);

    // Whether a daily reward is due today; writes nothing (the reward popup's grant marks the day taken).
    bool HasDailyReward();
    void ShowDailySpinPopup();

    // Buttons; each ignores a tap item that still reports itself pressed.
    void OnClickBack(engine::TapItem* item);
    // Back to the title without a sound.
    void OnEscape();
    void OnClickDaily(engine::TapItem* item);
    void OnClickCollection(engine::TapItem* item);
    void OnClickCharacter(engine::TapItem* item);
    void OnClickStore(engine::TapItem* item);
    void OnClickDailySpin(engine::TapItem* item);
    // The countdown widget: a toast, no sound.
    void OnClickHeartAdd(engine::TapItem* item);
    // The receive button: the message box whose OK plays the rewarded video of the sixth heart; no sound.
    void OnClickHeartGet(engine::TapItem* item);
    void AdHeartAdd1();
    void OnClickTitle() {}
    void OnClickRight() {}
    void OnClickLeft() {}
    void OnClickStarterPack() {}
    void OnClickWeekendSale() {}

    // The sixth-heart countdown's listeners.
    void OnLivesAddCdUpdated(engine::TimeSpan remaining);
    void OnLivesAddCdFinished();
    // The countdown's text: total hours, minutes and seconds ("24:00:00" for a whole day); empty once it is over.
    static std::string HeartAddText(engine::TimeSpan remaining);

    void UpdateBadges();

    // Called by nothing: the mascot under the last played pack's tile, and the prize-wheel button by its stored
    // date.
    void BringNewTobbin();
    void SetDailySpinButton();
    bool IsDailySpinAvailable();
    void SetStarterPackButton();
    void SetWeekendSaleButton() {}
    void SetPageButton() {}
    void SetTitleText() {}
    void JumpTobbin() {}

private:
    void SetupHeartAdd();
    void SetupPackagePager();
    int PackCount() const;
    engine::Routine CoStarterPack();

    engine::Coroutine starterPackRoutine;
};
