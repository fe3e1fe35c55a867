/*
 * Runs the level select of one pack. OnEnterScene reads pack and level into currentPackIndex,
 * currentPack and lastLevel, may open the following level, and only then sets up the pager.
 * OnUpdateLevel fills a cell and gives it an action that leads back to OnClickLevelItem, which
 * asks through the ready popup before it changes to the play scene. Two guards hold off input: the
 * blocker object during a page change, and onShowReadyPopup from a level tap until its popup has
 * closed.
 */
#include "screens/VoLevelSceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/core/Variant.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoLevelItem.h"
#include "screens/qk2dUIScrollPage.h"

#include <algorithm>
#include <string>

namespace {

// The alpha of a button that takes no action yet.
constexpr float kInertAlpha = 0.4f;

// The parent must not be null; a missing child gives null.
engine::GameObject* ChildNamed(engine::GameObject* parent, const char* name) {
    engine::Transform* child = parent->transform()->Find(name);
    return child != nullptr ? child->gameObject() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// A button's tap is taken (with its sound) unless a pointer still holds its tap item down.
bool TakeTap(const engine::TapItem* item) {
    if (item != nullptr && item->isPressed()) {
        return false;
    }
    VoKWSoundHelper::Play("button_common");
    return true;
}

// Null means that no data root exists, which differs from an empty list, so callers test the
// pointer before they use it.
const std::vector<std::unique_ptr<Data::Package>>* Packages() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr ? &Data::Items(root->packages) : nullptr;
}

// The order and the int types are those that ReadParameter checks for.
engine::Variant PackLevel(int pack, int level) {
    return engine::VariantArray{engine::Variant(pack), engine::Variant(level)};
}

} // namespace

VoLevelSceneHandler::VoLevelSceneHandler() {
    AnswerMessage("DoDataExchange", &VoLevelSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoLevelSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoLevelSceneHandler::OnLeaveScene);
    AnswerMessage("OnCompleteSwipe", &VoLevelSceneHandler::OnCompleteSwipe);
    AnswerMessage("OnEscape", &VoLevelSceneHandler::OnEscape);
}

// ---- entering ----

void VoLevelSceneHandler::OnEnterScene(const engine::Variant& param) {
    // Music that is already playing is left alone, so entering from a scene with the same track
    // does not start it over.
    if (!VoKWSoundHelper::IsPlaying("bgm_main")) {
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    }
    // Cleared on each entry, because a flag left set would refuse every level tap.
    onShowReadyPopup = false;
    ReadParameter(param);
    if (engine::TextMesh* title = titleText.Get()) {
        title->gameObject()->SetActive(true);
        title->SetText(currentPack != nullptr ? currentPack->display : std::string());
    }
    // Needs ReadParameter to have run: the page count comes from currentPack and the page from
    // lastLevel.
    SetupPager(lastLevel);
    Show(dailyBtn, VoDailyGameManager::IsDailyGameAvailable());
    Show(dailyBadge, !VoDailyGameManager::IsTodayGameCleared());
    UpdateBadges();
}

// Without an array parameter the scene keeps the pack and level it had. An array that is not two
// ints is logged and changes nothing. A pack out of range is logged and keeps the old pack, but
// the new level is taken and then clamped to that pack.
void VoLevelSceneHandler::ReadParameter(const engine::Variant& param) {
    const auto* packs = Packages();
    const int packCount = packs != nullptr ? static_cast<int>(packs->size()) : 0;
    bool fromParameter = false;
    if (const engine::VariantArray* values = param.GetArray()) {
        if (values->size() >= 2 && (*values)[0].Is<int>() && (*values)[1].Is<int>()) {
            const int pack = (*values)[0].Get<int>();
            lastLevel = (*values)[1].Get<int>();
            if (pack >= 0 && pack < packCount) {
                currentPackIndex = pack;
                fromParameter = true;
            } else {
                engine::Log::Warning("VoLevelSceneHandler.OnEnterScene: no pack " + std::to_string(pack) + "; pack " +
                                     std::to_string(currentPackIndex) + " stays");
            }
        } else {
            engine::Log::Error("VoLevelSceneHandler.OnEnterScene: the parameter is not {pack, level}");
        }
    }
    // Dropped first, so an index with no pack behind it leaves null, which LevelCount reads as no
    // levels.
    currentPack = nullptr;
    if (currentPackIndex >= 0 && currentPackIndex < packCount) {
        currentPack = (*packs)[static_cast<std::size_t>(currentPackIndex)].get();
    }
    // With 20 levels, 25 becomes 19 and -1 becomes 0. The inner max keeps the upper bound at 0 for
    // an empty pack, since std::clamp needs bounds in order.
    lastLevel = std::clamp(lastLevel, 0, std::max(LevelCount() - 1, 0));
    // Only a valid pack from the parameter may open a level, and only after the clamp, because
    // OpenNextLevel uses lastLevel as an index.
    if (fromParameter) {
        OpenNextLevel();
    }
}

// After a clear of the level entered with, the level after it (the first after the last) is opened and saved.
void VoLevelSceneHandler::OpenNextLevel() {
    if (currentPack == nullptr) {
        return;
    }
    const auto& levels = Data::Items(currentPack->levels);
    const int count = static_cast<int>(levels.size());
    // The range test also covers an empty pack, where lastLevel is 0 and so is count.
    if (lastLevel >= count || levels[static_cast<std::size_t>(lastLevel)]->record().clearCount < 1) {
        return;
    }
    // With 20 levels, index 4 leads to 5 and index 19 back to 0.
    const int next = lastLevel + 1 >= count ? 0 : lastLevel + 1;
    Data::Level& level = *levels[static_cast<std::size_t>(next)];
    // Saved only when the flag changes, so entering again after the same clear writes nothing.
    if (!level.record().isOpened) {
        level.record().isOpened = true;
        level.SaveContext();
    }
}

int VoLevelSceneHandler::LevelCount() const {
    return currentPack != nullptr ? static_cast<int>(Data::Items(currentPack->levels).size()) : 0;
}

void VoLevelSceneHandler::SetupPager(int level) {
    Show(blocker, false);
    qk2dUIScrollPage* pager = uiScrollPageMain.Get();
    if (pager == nullptr) {
        return;
    }
    // At least 1, because both divisions below use it.
    const int perPage = std::max(pager->packageWidth * pager->packageHeight, 1);
    const int count = LevelCount();
    // Rounds up: 20 levels at 9 a page give 2 full pages and 1 for the remaining 2, while 18 give
    // exactly 2. Level index 10 then lies on page 10 / 9 = 1.
    pager->SetPageCount(count / perPage + (count % perPage != 0 ? 1 : 0));
    const int page = std::max(level, 0) / perPage;
    pager->ChangePage(page, false, qk2dUIScrollPage::kPageTweenDuration);
    // Asks the pager for its page rather than using the requested one, so the arrows match where
    // it really stands.
    SetArrows(pager->PageIndex());
}

// One pack is enough: its reward has not been received and none of its collect counts is below
// kCollectionComplete. Null packs are passed over, and without data the answer is false.
bool VoLevelSceneHandler::HasCollectionRewardWaiting() {
    const auto* packs = Packages();
    return packs != nullptr &&
           std::any_of(packs->begin(), packs->end(), [](const std::unique_ptr<Data::Package>& pack) {
               if (pack == nullptr) {
                   return false;
               }
               const Data::PackageRecord& record = pack->record();
               return !record.hasRewardReceived && std::all_of(record.collectCount.begin(), record.collectCount.end(),
                                                               [](int count) { return count >= kCollectionComplete; });
           });
}

void VoLevelSceneHandler::UpdateBadges() {
    Show(collectionBadge, HasCollectionRewardWaiting());

    // An unset counter gives 0, which can never exceed the recorded number, so the dot stays off.
    // With 5 achieved and 3 recorded indices it lights once the guide is complete; with 3 and 3 it
    // does not.
    const int achieved = achievedQuestCount ? achievedQuestCount() : 0;
    Data::Root* root = DataContainer::Data();
    const int shown = root != nullptr && root->gameData != nullptr
                          ? static_cast<int>(root->gameData->record().achievedQuestIndices.size())
                          : 0;
    // Until the dress-up guide is done the button takes no action (OnClickAchieve): it looks so, with no dot.
    const VoGuidePopup* guide = VoGuidePopup::Instance();
    const bool live = guide != nullptr && guide->IsGuideComplete();
    Show(achieveBadge, live && achieved > shown);
    if (engine::GameObject* button = achieveBtn.Get()) {
        for (engine::GameObject* face : {button, ChildNamed(button, "icon")}) {
            if (engine::IColorTarget* target = CommonFunc::FindColoredObject(face)) {
                // Reads the colour back and replaces only its alpha, so the tint of the button and
                // its icon is kept.
                engine::Color color = target->GetColor();
                color.a = live ? 1.0f : kInertAlpha;
                target->SetColor(color);
            }
        }
    }

    VoDirector* director = VoDirector::instance();
    Show(characterBadge, director != nullptr && director->IsClickCharacterRed());
}

// ---- pager ----

void VoLevelSceneHandler::OnUpdateLevel(qk2dUIScrollPage* /*scrollPage*/, engine::GameObject* level, int /*pageIndex*/,
                                        int levelIndex, bool& enable) {
    VoLevelItem* item = level != nullptr ? level->GetComponent<VoLevelItem>() : nullptr;
    // Answers the caller through the reference, and before the null test, so it is set even for an
    // object without a VoLevelItem. With 20 levels, index 19 is enabled and 20 is not.
    enable = levelIndex >= 0 && levelIndex < LevelCount();
    if (item == nullptr) {
        return;
    }
    if (!enable) {
        // A reused cell would otherwise keep the action of the level it showed before.
        item->onClickItem = nullptr;
        return;
    }
    item->SetData(currentPackIndex, levelIndex);
    // Holds a Ref instead of the bare pointer, so a tap that outlives this handler does nothing.
    item->onClickItem = [self = engine::Ref<VoLevelSceneHandler>(this)](int levelNum) {
        if (VoLevelSceneHandler* handler = self.Get()) {
            handler->OnClickLevelItem(levelNum);
        }
    };
}

void VoLevelSceneHandler::OnChangedPage(qk2dUIScrollPage* /*scrollPage*/, engine::GameObject* /*page*/, int pageIndex) {
    Show(blocker, false);
    SetArrows(pageIndex);
}

void VoLevelSceneHandler::SetArrows(int pageIndex) {
    const qk2dUIScrollPage* pager = uiScrollPageMain.Get();
    const int pageCount = pager != nullptr ? pager->PageCount() : 0;
    // With 3 pages, page 0 shows only the right arrow, page 1 both and page 2 only the left.
    Show(rightBtn, pageIndex + 1 < pageCount);
    Show(leftBtn, pageIndex > 0);
}

void VoLevelSceneHandler::OnCompleteSwipe() {
    Show(blocker, false);
}

// Lifts the blocker whenever no page tween runs. An arrow tap that moves no page may bring neither
// OnChangedPage nor OnCompleteSwipe, and the blocker would then stay up.
void VoLevelSceneHandler::Update() {
    engine::GameObject* shield = blocker.Get();
    const qk2dUIScrollPage* pager = uiScrollPageMain.Get();
    if (shield != nullptr && shield->activeSelf() && (pager == nullptr || !pager->IsTweening())) {
        shield->SetActive(false);
    }
}

// ---- a level tap ----

void VoLevelSceneHandler::OnClickLevelItem(int levelNum) {
    if (VoScene::IsPopupShowing() || onShowReadyPopup) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // Levels with an index below COST_HEAT_MAX need no heart. The popup's callback repeats this
    // comparison before it spends one, so the two must change together.
    if (levelNum >= VoDirector::COST_HEAT_MAX && !VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", engine::Variant(std::string("Level")));
        return;
    }
    // Set before the popup is asked for, so a second tap is refused from that moment on. The
    // callback clears it, or the refusal branch below.
    onShowReadyPopup = true;
    const int pack = currentPackIndex;
    const bool shown = VoScene::ShowPopup(
        "ReadyPopup", PackLevel(pack, levelNum),
        [self = engine::Ref<VoLevelSceneHandler>(this), pack, levelNum](const engine::Variant& result) {
            if (result.Get<std::string>() == "Play") {
                // The heart is spent only on "Play", right before the scene change, so backing out
                // of the popup costs nothing.
                if (levelNum >= VoDirector::COST_HEAT_MAX) {
                    VoHeartManager::UseHeart(1);
                }
                // Uses only the captured pack and level, so it works even if the handler is gone
                // by now.
                VoScene::ChangeTo("PlayScene", PackLevel(pack, levelNum));
            }
            if (VoLevelSceneHandler* handler = self.Get()) {
                handler->onShowReadyPopup = false;
            }
        });
    // A popup that never opened never closes: the cells must not stay refused.
    if (!shown) {
        onShowReadyPopup = false;
    }
}

// ---- buttons ----

void VoLevelSceneHandler::OnClickRight(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    if (qk2dUIScrollPage* pager = uiScrollPageMain.Get()) {
        pager->GoToNextPage();
    }
    // Raised after the request to the pager. OnChangedPage or OnCompleteSwipe takes it down, and
    // if the page changed at once without a tween, Update does.
    Show(blocker, true);
}

void VoLevelSceneHandler::OnClickLeft(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    if (qk2dUIScrollPage* pager = uiScrollPageMain.Get()) {
        pager->GoToPrevPage();
    }
    Show(blocker, true);
}

void VoLevelSceneHandler::OnClickBack(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    VoScene::ChangeTo("PackageScene");
}

void VoLevelSceneHandler::OnClickDaily(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    // Puts the scene it comes from ahead of pack and level, so the two-value array of PackLevel
    // does not fit here.
    VoScene::ChangeTo("DailyScene",
                      engine::VariantArray{engine::Variant(VoDailySceneHandler::PrevScene::LEVEL),
                                           engine::Variant(currentPackIndex), engine::Variant(lastLevel)});
}

void VoLevelSceneHandler::OnClickCollection(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    VoScene::ChangeTo("CollectionScene", PackLevel(currentPackIndex, lastLevel));
}

void VoLevelSceneHandler::OnClickCharacter(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    if (VoDirector* director = VoDirector::instance()) {
        // The director is told first, so that UpdateBadges reads its state after the click.
        director->OnClickCharacterRed();
    }
    UpdateBadges();
    VoScene::ChangeTo("CharacterScene", PackLevel(currentPackIndex, lastLevel));
}

void VoLevelSceneHandler::OnClickStore(engine::TapItem* item) {
    // TakeTap has to come last, since it plays the sound: a tap dropped because of a popup show
    // stays silent.
    if (VoScene::IsPopupShowing() || !TakeTap(item)) {
        return;
    }
    VoScene::ShowPopup("StorePopup");
}

void VoLevelSceneHandler::OnClickAchieve(engine::TapItem* item) {
    const VoGuidePopup* guide = VoGuidePopup::Instance();
    // The guide is tested before TakeTap, so the dimmed button makes no sound either.
    if (VoScene::IsPopupShowing() || guide == nullptr || !guide->IsGuideComplete() || !TakeTap(item)) {
        return;
    }
    ShowAchievementPopup();
}

void VoLevelSceneHandler::OnClickAchieveReal(engine::TapItem* item) {
    if (VoScene::IsPopupShowing() || !TakeTap(item)) {
        return;
    }
    ShowAchievementPopup();
}

void VoLevelSceneHandler::ShowAchievementPopup() {
    // The badges are worked out again when the popup closes, as the recorded quest indices may
    // have changed meanwhile.
    VoScene::ShowPopup("AchievementPopup", {}, [self = engine::Ref<VoLevelSceneHandler>(this)](const engine::Variant&) {
        if (VoLevelSceneHandler* handler = self.Get()) {
            handler->UpdateBadges();
        }
    });
}

void VoLevelSceneHandler::OnEscape() {
    VoScene::ChangeTo("PackageScene");
}

void VoLevelSceneHandler::OnClickLevelOpenCheat(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    if (currentPack == nullptr) {
        return;
    }
    const auto& levels = Data::Items(currentPack->levels);
    // Opens all levels but the last: with 20 levels, indices 0 to 18. Adding 1 to k rather than
    // subtracting 1 from the unsigned size keeps an empty pack from wrapping round to a huge
    // bound.
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        levels[k]->record().isOpened = true;
        levels[k]->SaveContext();
    }
}
