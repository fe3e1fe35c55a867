/*
 * Runs the pack map: a scrollable row of pack tiles, a pager that follows the same packs, the
 * daily popups, the side buttons and the countdown to a sixth heart. Entry first brings the pack
 * records up to date, then sets up the tiles and the pager, and then starts the chain of daily
 * popups. The pager and pointer callbacks share currentPage and effectItems: a page change lights
 * that pack's effect, a press hides the effects, and a release on the same page brings the effect
 * back. Callbacks handed to popups and the rewarded ad hold an engine::Ref, because the handler
 * may be gone when they run.
 */
#include "screens/VoPackageSceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/DateTime.h"
#include "engine/ui/ScrollableArea.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/qk2dProgress.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "screens/PackageItem.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoLevelSceneHandler.h"
#include "screens/VoTobbin.h"
#include "screens/qk2dUIScrollPage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shared by the heart button and the ad reward, so both show the same words.
constexpr const char* kHeartAddToast = "HEARTS PERMANENT INCREASE 1";

// A reference without a live object is skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

bool Pressed(const engine::TapItem* item) {
    return item != nullptr && item->isPressed();
}

// A button's tap is taken (with its sound) unless a pointer still holds its tap item down.
bool TakeTap(const engine::TapItem* item) {
    if (Pressed(item)) {
        return false;
    }
    VoKWSoundHelper::Play("button_common");
    return true;
}

// Null when no data is loaded. PackCount turns that into 0, so an index already checked against
// PackCount also proves that this pointer may be dereferenced.
const std::vector<std::unique_ptr<Data::Package>>* Packages() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr ? &Data::Items(root->packages) : nullptr;
}

// Falls back to pack 0 when there is no root or no game data.
int LastPlayedPack() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr && root->gameData != nullptr ? root->gameData->record().lastPlayedPack : 0;
}

} // namespace

VoPackageSceneHandler::VoPackageSceneHandler() {
    AnswerMessage("DoDataExchange", &VoPackageSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoPackageSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoPackageSceneHandler::OnLeaveScene);
    AnswerMessage("OnCompleteSwipe", &VoPackageSceneHandler::OnCompleteSwipe);
    AnswerMessage("OnEscape", &VoPackageSceneHandler::OnEscape);
}

int VoPackageSceneHandler::PackCount() const {
    const auto* all = Packages();
    return all != nullptr ? static_cast<int>(all->size()) : 0;
}

// ---- entering and leaving ----

void VoPackageSceneHandler::OnEnterScene(const engine::Variant& /*param*/) {
    if (!VoKWSoundHelper::IsPlaying("bgm_main")) {
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    }
    // The handler is entered on every visit, but its subscriptions are made once; adding them
    // again would make one tap or one countdown tick run its method several times.
    if (!hasInit) {
        hasInit = true;
        if (engine::GameObject* spin = dailySpinButton.Get()) {
            if (auto* tap = spin->GetComponent<engine::TapItem>()) {
                tap->onClick += engine::Delegate<engine::TapItem*>::Method(
                    this, &VoPackageSceneHandler::OnClickDailySpin, "OnClickDailySpin");
            }
        }
        SetupHeartAdd();
    }
    // Has to come before the pager setup, since the tiles and effects read the pack records that
    // this pass updates.
    VoDirector::SetupPackages();
    SetupPackagePager();

    // When a reward is due the order is reward popup, receipt popup, spin popup, each opened by
    // the answer of the one before. When none is due the spin popup comes at once.
    if (HasDailyReward()) {
        const engine::Ref<VoPackageSceneHandler> self(this);
        VoScene::ShowPopup("DailyRewardPopup", {}, [self](const engine::Variant& claimed) {
            const auto then = [self] {
                if (VoPackageSceneHandler* handler = self.Get()) {
                    handler->ShowDailySpinPopup();
                }
            };
            // A claim whose commit failed closes with null: nothing is shown as received.
            if (claimed.GetArray() == nullptr) {
                then();
                return;
            }
            VoScene::ShowPopup("DailyRewardReceivePopup", claimed, [then](const engine::Variant&) { then(); });
        });
    } else {
        ShowDailySpinPopup();
    }
    SetStarterPackButton();

    Show(dailyNorBtn, VoDailyGameManager::IsDailyGameAvailable());
    Show(dailyBadge, !VoDailyGameManager::IsTodayGameCleared());
    UpdateBadges();
}

void VoPackageSceneHandler::OnLeaveScene() {
    // Tiles and packs are counted separately; a surplus of tiles is only logged here, and
    // SetupPackagePager passes over them.
    if (static_cast<int>(packs.size()) > PackCount()) {
        engine::Log::Info("当前Package数量:" + std::to_string(packs.size()));
    }
}

void VoPackageSceneHandler::SetupPackagePager() {
    const auto* all = Packages();
    const int packCount = PackCount();
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Skipping the surplus tiles keeps (*all)[i] in range. Without data packCount is 0, so
        // every tile is skipped and the null list is never read.
        if (static_cast<int>(i) >= packCount) {
            engine::Log::Info("初始化扩展关卡");
            continue;
        }
        PackageItem* tile = packs[i].Get();
        if (tile != nullptr && (*all)[i]->isPublished) {
            tile->Init(static_cast<int>(i));
        }
    }
    // A second pass, after each Init above has run. It updates only tiles that hold a published
    // pack, so tiles skipped above without a pack stay untouched.
    for (const auto& ref : packs) {
        PackageItem* tile = ref.Get();
        if (tile != nullptr && tile->packNum >= 0 && tile->pack != nullptr && tile->pack->isPublished) {
            tile->UpdateItem();
        }
    }

    // The row at the last played pack; the first two packs show it from its start.
    const int lastPlayed = LastPlayedPack();
    // More than one tile is required because the length is built from size - 1 and is divided by
    // below; a single tile would make it 0.
    if (engine::ScrollableArea* area = areaMain.Get(); area != nullptr && packs.size() > 1) {
        const float a = static_cast<float>(packs.size() - 1) * kContentPerPack;
        area->SetContentLength(a);
        const float b = static_cast<float>(lastPlayed) * kScrollPerPack / a;
        // The limit is one pack's share of the row plus 0.05. With a share of 0.1 it is 0.15: pack
        // 1 at 0.1 goes to 0, pack 2 stays at 0.2, and a pack at 1.1 is capped at 1.
        area->SetValue(b < kScrollPerPack / a + 0.05f ? 0.0f : std::min(b, 1.0f));
    }
    // The pager takes that pack as its page without settling there, so a tap on the row keeps the view near it.
    if (qk2dUIScrollPage* pager = uiScrollPageEffect.Get(); pager != nullptr && pager->PageCount() > 0) {
        pager->SetPageIndexSilently(lastPlayed);
        // Read back from the pager rather than copied from lastPlayed, so that currentPage matches
        // the page the pager really holds. OnChangedPage and OnUpPager both compare against it.
        currentPage = pager->PageIndex();
    }
}

// ---- daily chain ----

bool VoPackageSceneHandler::HasDailyReward() {
    return VoDailyRewardPopupHandler::IsRewardDue();
}

void VoPackageSceneHandler::ShowDailySpinPopup() {
    // Once the flag is set, later visits do not open the popup by themselves; the spin button does
    // not look at the flag.
    if (hasPupDailySpin) {
        return;
    }
    hasPupDailySpin = true;
    VoScene::ShowPopup("DailySpinPopup");
}

// ---- pager ----

void VoPackageSceneHandler::OnChangedPage(qk2dUIScrollPage* scrollPage, engine::GameObject* /*page*/, int pageIndex) {
    // Only the sound and the stored page depend on a real change. The rest also runs when the
    // pager settles on the same page, which lights the effect again after a press has hidden it.
    if (pageIndex != currentPage) {
        VoKWSoundHelper::Play("slide");
        currentPage = pageIndex;
    }
    // The pager can have more pages than the data has packs. Such a page still becomes
    // currentPage, but no tile is initialised and the effects stay as they are.
    if (scrollPage == nullptr || pageIndex < 0 || pageIndex >= scrollPage->PageCount() || pageIndex >= PackCount()) {
        return;
    }
    const auto& pages = scrollPage->customPages;
    if (static_cast<std::size_t>(pageIndex) < pages.size()) {
        if (engine::GameObject* tileObject = pages[static_cast<std::size_t>(pageIndex)].Get()) {
            if (PackageItem* tile = tileObject->GetComponent<PackageItem>()) {
                tile->Init(pageIndex);
            }
        }
    }
    SetPackageEffect(pageIndex);
}

void VoPackageSceneHandler::OnUpdateLevel(qk2dUIScrollPage* /*scrollPage*/, engine::GameObject* /*level*/,
                                          int /*pageIndex*/, int /*levelIndex*/, bool& enable) {
    // Reports each cell as enabled, whatever its page or index.
    enable = true;
}

// Leaves at most one effect showing. An index out of range or a locked pack hides them all, so
// SetPackageEffect(-1) clears the row.
void VoPackageSceneHandler::SetPackageEffect(int k) {
    const auto* all = Packages();
    const bool known = k >= 0 && k < PackCount();
    // The range test stands first because it also guards the read of the list, which is null
    // without data.
    const bool unlocked = known && !(*all)[static_cast<std::size_t>(k)]->record().isLocked;
    for (std::size_t i = 0; i < effectItems.size(); ++i) {
        Show(effectItems[i], unlocked && static_cast<int>(i) == k);
    }
}

// Hides the effects for as long as the pointer holds the row; OnUpPager or OnChangedPage shows the
// right one again.
void VoPackageSceneHandler::OnDownPager(engine::ScrollableArea* /*area*/) {
    for (const auto& effect : effectItems) {
        Show(effect, false);
    }
}

void VoPackageSceneHandler::OnUpPager(engine::ScrollableArea* /*area*/) {
    const qk2dUIScrollPage* pager = uiScrollPageEffect.Get();
    // If the pager has moved to another page, its effect is left to OnChangedPage; lighting
    // currentPage here would mark the pack being left.
    if (pager == nullptr || currentPage != pager->PageIndex()) {
        return;
    }
    // An effect that already shows means OnChangedPage has done the work, so the release changes
    // nothing.
    const bool anyShown = std::any_of(effectItems.begin(), effectItems.end(), [](const auto& effect) {
        return effect.Get() != nullptr && effect->activeSelf();
    });
    if (!anyShown) {
        SetPackageEffect(currentPage);
    }
}

// ---- badges ----

void VoPackageSceneHandler::UpdateBadges() {
    Show(collectionBadge, VoLevelSceneHandler::HasCollectionRewardWaiting());
    VoDirector* director = VoDirector::instance();
    // Without a director the dot is hidden.
    Show(characterBadge, director != nullptr && director->IsClickCharacterRed());
}

// ---- buttons ----

void VoPackageSceneHandler::OnClickBack(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    VoScene::ChangeTo("MainScene");
}

void VoPackageSceneHandler::OnEscape() {
    VoScene::ChangeTo("MainScene");
}

void VoPackageSceneHandler::OnClickDaily(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    // Tells the daily scene that it was entered from the pack map.
    VoScene::ChangeTo("DailyScene", engine::VariantArray{engine::Variant(VoDailySceneHandler::PrevScene::PACKAGE)});
}

void VoPackageSceneHandler::OnClickCollection(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    VoScene::ChangeTo("CollectionScene");
}

void VoPackageSceneHandler::OnClickCharacter(engine::TapItem* item) {
    if (!TakeTap(item)) {
        return;
    }
    VoScene::ChangeTo("CharacterScene");
    // The director is told of the visit before UpdateBadges asks it again, so the dot reflects
    // this tap.
    if (VoDirector* director = VoDirector::instance()) {
        director->OnClickCharacterRed();
    }
    UpdateBadges();
}

void VoPackageSceneHandler::OnClickStore(engine::TapItem* item) {
    // The popup check comes first because TakeTap plays the button sound; the other way round a
    // refused tap would still be heard.
    if (VoScene::IsPopupShowing() || !TakeTap(item)) {
        return;
    }
    VoScene::ShowPopup("StorePopup");
}

void VoPackageSceneHandler::OnClickDailySpin(engine::TapItem* item) {
    if (VoScene::IsPopupShowing() || !TakeTap(item)) {
        return;
    }
    VoScene::ShowPopup("DailySpinPopup");
}

void VoPackageSceneHandler::OnClickHeartAdd(engine::TapItem* item) {
    // Uses Pressed instead of TakeTap, so the toast appears without the button sound.
    if (Pressed(item)) {
        return;
    }
    UIDFloatingMsg::Show(kHeartAddToast);
}

void VoPackageSceneHandler::OnClickHeartGet(engine::TapItem* item) {
    if (Pressed(item)) {
        return;
    }
    const engine::Ref<VoPackageSceneHandler> self(this);
    // The box only carries the action; the ad starts in AdHeartAdd1 when that action runs and the
    // handler still exists.
    VoScene::ShowPopup("MsgBoxPopup",
                       engine::Variant::Record(MsgBoxInfo("WATCH AD\nHEARTS PERMANENT\nINCREASE 5 -> 6", [self] {
                           if (VoPackageSceneHandler* handler = self.Get()) {
                               handler->AdHeartAdd1();
                           }
                       })));
}

void VoPackageSceneHandler::AdHeartAdd1() {
    // The reward pays even when it arrives after the player has left the map.
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self = engine::Ref<VoPackageSceneHandler>(this)] {
        // Kept the moment the video has earned it; the toast only says so once it is on the disk.
        const bool kept = VoHeartAddMgt::ReceiveSixthHeart();
        // Only hiding the map's own object needs the handler; the heart has already been recorded
        // without it.
        if (VoPackageSceneHandler* handler = self.Get()) {
            Show(handler->heartAddReceive, false);
        }
        FirebaseControl::Instance()->BreakUpperLimit();
        if (kept) {
            UIDFloatingMsg::Show(kHeartAddToast);
        }
    });
}

// ---- sixth heart ----

void VoPackageSceneHandler::SetupHeartAdd() {
    VoHeartAddMgt* manager = VoHeartAddMgt::Instance();
    if (manager == nullptr) {
        return;
    }
    // Set before the subscriptions, so that the first update already finds the full length, in
    // whole seconds, that the bar is measured against.
    heartAddMax = static_cast<int>(manager->TimeSpanMax.TotalSeconds());
    manager->SubscribeUpdate(engine::Delegate<engine::TimeSpan>::Method(
        this, &VoPackageSceneHandler::OnLivesAddCdUpdated, "OnLivesAddCdUpdated"));
    manager->SubscribeFinished(
        engine::Delegate<>::Method(this, &VoPackageSceneHandler::OnLivesAddCdFinished, "OnLivesAddCdFinished"));
}

std::string VoPackageSceneHandler::HeartAddText(engine::TimeSpan remaining) {
    // A countdown at or below zero shows no text instead of 00:00:00 or negative numbers.
    if (remaining.Ticks() <= 0) {
        return {};
    }
    // Fractions of a second are dropped: 3725.9 seconds become 3725 and read 01:02:05. Hours are
    // not wrapped at a day, so 90000 seconds read 25:00:00.
    const long long seconds = remaining.Ticks() / engine::TimeSpan::kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void VoPackageSceneHandler::OnLivesAddCdUpdated(engine::TimeSpan remaining) {
    if (engine::TextMesh* text = heartAddCd.Get()) {
        text->SetText(HeartAddText(remaining));
    }
    if (qk2dProgress* bar = heartAddPrg.Get()) {
        // The bar fills as time runs out: with a length of 3600 and 900 seconds remaining, 1 -
        // 0.25 gives 75 percent. A length of 0 would divide by zero, so it counts as done.
        const float done = heartAddMax > 0
                               ? 1.0f - static_cast<float>(remaining.TotalSeconds() / static_cast<double>(heartAddMax))
                               : 1.0f;
        // The clamp holds the bar between 0 and 100 when the remaining time is longer than the
        // full length or negative.
        bar->SetPercent(std::clamp(done, 0.0f, 1.0f) * 100.0f);
    }
}

// Swaps the countdown for the receive object, which shows only while a heart is waiting to be
// collected.
void VoPackageSceneHandler::OnLivesAddCdFinished() {
    Show(heartAddObj, false);
    Show(heartAddReceive, VoHeartAddMgt::HaveLiveNeedReceive());
}

// ---- called by nothing ----

void VoPackageSceneHandler::BringNewTobbin() {
    const int lastPlayed = LastPlayedPack();
    // The saved pack index is checked against the tiles, not the packs, because a tile is what the
    // pooled object is attached to.
    if (lastPlayed < 0 || static_cast<std::size_t>(lastPlayed) >= packs.size() ||
        packs[static_cast<std::size_t>(lastPlayed)].Get() == nullptr) {
        return;
    }
    VoTobbin* tobbin = VoKWPool::GetItem<VoTobbin>("Tobbin", packs[static_cast<std::size_t>(lastPlayed)]->transform());
    if (tobbin == nullptr) {
        return;
    }
    // Position and scale are local to the tile. They are written each time, since a pooled object
    // may still carry values from an earlier use.
    tobbin->transform()->SetLocalPosition({0.0f, -4.2f, -0.5f});
    tobbin->transform()->SetLocalScale({1.3f, 1.3f, 1.0f});
    tobbin->Init();
}

void VoPackageSceneHandler::SetDailySpinButton() {
    Show(dailySpinButton, IsDailySpinAvailable());
}

bool VoPackageSceneHandler::IsDailySpinAvailable() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    const std::optional<engine::DateTime> spun = engine::DateTime::TryParse(store.GetString(SPIN_KEY));
    // No readable spin time counts as never having spun.
    if (!spun) {
        return true;
    }
    // Date() drops the time of day, so a spin at 23:50 yesterday already counts as one day ago.
    if ((CommonFunc::Today() - spun->Date()).Days() >= 1) {
        // This query also writes: a new day clears the ad flag, so an extra spin from an earlier
        // day does not carry over.
        store.SetInt(SPIN_AD_KEY, 0);
        return true;
    }
    // On the day of the spin itself, only a flag of 1 allows another one.
    return store.GetInt(SPIN_AD_KEY, 0) == 1;
}

void VoPackageSceneHandler::SetStarterPackButton() {
    // The running check keeps repeated entries from starting a second routine beside the first.
    if (CommonFunc::IsStarterPackAvailable() && !starterPackRoutine.IsRunning()) {
        starterPackRoutine = StartCoroutine(CoStarterPack());
    }
}

engine::Routine VoPackageSceneHandler::CoStarterPack() {
    // Looks again every 0.1 seconds and ends once the offer is over, after which
    // SetStarterPackButton can start it anew.
    while (CommonFunc::IsStarterPackAvailable()) {
        co_await engine::WaitForSeconds(0.1f);
    }
}
