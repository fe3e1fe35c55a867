#pragma once
// The handler of the scene "LevelScene": the levels of one pack as pages of level cells over the pager, with the
// arrows, the back button and the side buttons to the daily challenge, the collections, the dress-up scene, the
// achievements and the store, and their red dots. A tap on an opened level opens "ReadyPopup"; its "Play" answer
// spends a heart from the sixth level of the pack on and starts the level in "PlayScene".
//
// The parameter is {pack index, level index} (two boxed ints); any other parameter, and a pack index the data does
// not have, keeps the pack of the previous visit (pack 0 on the first).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IGameScene.h"
#include "screens/IScrollLevel.h"

#include <functional>

namespace Data {
class Package;
}
namespace engine {
class Camera;
class GameObject;
class TapItem;
class TextMesh;
} // namespace engine
class qk2dUIScrollPage;

class VoLevelSceneHandler : public engine::Behaviour, public IGameScene, public IScrollLevel {
public:
    static constexpr const char* kSceneName = "LevelScene";
    // A collection piece counts as complete at this many.
    static constexpr int kCollectionComplete = 20;
    // Some pack has every collection piece complete and its reward not yet received (the collection badge).
    static bool HasCollectionRewardWaiting();

    VoLevelSceneHandler();
    VoLevelSceneHandler(const VoLevelSceneHandler&) = default;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<qk2dUIScrollPage> uiScrollPageMain;
    engine::Ref<engine::TextMesh> titleText;
    engine::Ref<engine::GameObject> rightBtn;
    engine::Ref<engine::GameObject> leftBtn;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> dailyBtn;
    engine::Ref<engine::GameObject> dailyBadge;
    engine::Ref<engine::GameObject> collectionBadge;
    engine::Ref<engine::GameObject> characterBadge;
    engine::Ref<engine::GameObject> achieveBadge;
    // The achievement button: dimmed, without its dot, while the dress-up guide keeps it inert.
    engine::Ref<engine::GameObject> achieveBtn;

    // Installed by the app: the number of quests now ACHIEVED (the quest manager lives above this folder). Without
    // it no quest counts, so the achievement badge stays hidden.
    std::function<int()> achievedQuestCount;

    // State kept between visits.
    Data::Package* currentPack = nullptr;
    int currentPackIndex = 0;
    int lastLevel = 0;
    bool onShowReadyPopup = false;

    // IGameScene
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override {}

    // IScrollLevel
    void OnUpdateLevel(qk2dUIScrollPage* scrollPage, engine::GameObject* level, int pageIndex, int levelIndex,
                       bool& enable) override;
    void OnChangedPage(qk2dUIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) override;
    void OnUpdatePage(qk2dUIScrollPage* /*scrollPage*/, engine::GameObject* /*page*/, int /*pageIndex*/) override {}
    // The pager's message at the end of a page tween.
    void OnCompleteSwipe();

    // The click action of the level cells.
    void OnClickLevelItem(int levelNum);

    // Buttons; each ignores a tap item that still reports itself pressed.
    void OnClickRight(engine::TapItem* item);
    void OnClickLeft(engine::TapItem* item);
    void OnClickBack(engine::TapItem* item);
    void OnClickDaily(engine::TapItem* item);
    void OnClickCollection(engine::TapItem* item);
    void OnClickCharacter(engine::TapItem* item);
    void OnClickStore(engine::TapItem* item);
    // Only once the dress-up guide is complete (the achievement button's action).
    void OnClickAchieve(engine::TapItem* item);
    void OnClickAchieveReal(engine::TapItem* item);
    // Back to the pack map without a sound.
    void OnEscape();
    // Developer button of debug builds: opens every level of the pack but its last and saves each record.
    void OnClickLevelOpenCheat(engine::TapItem* item);

    // The arrows for a page: right unless it is the last, left unless it is the first.
    void SetArrows(int pageIndex);
    void SetupPager(int level);
    void UpdateBadges();

protected:
    // Hides the blocker once no page tween runs: a press on the pager kills an arrow's tween, and a killed tween
    // never sends "OnCompleteSwipe".
    void Update() override;

private:
    void ReadParameter(const engine::Variant& param);
    void OpenNextLevel();
    int LevelCount() const;
    void ShowAchievementPopup();
};
