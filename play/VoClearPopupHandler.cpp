/*
 * Runs the result popup of a cleared level, from reading its parameter to closing with an answer.
 * OnEnterPopup checks the parameter, lays out the buttons and boxes and starts the star
 * coroutines; CoStarEffect ends in OnStarsEnded, which writes the records and sets isSaved, and
 * the buttons are refused until then. An accepted answer usually goes through CoGatherPrizes,
 * which flies the prizes, and on to CloseWith. Pack levels have a box that is opened by the claim,
 * while daily levels let the player tap boxes open. The flags isSaved, hasClaimed, isFlyPrizes,
 * answered and left decide which presses still count.
 */
#include "play/VoClearPopupHandler.h"

#include "board_rules/Level.h"
#include "board_view/ITobbinView.h"
#include "data/schema/DataContainer.h"
#include "economy/CoinViewItem.h"
#include "economy/PrizeBox.h"
#include "economy/VoGiftPopupHandler.h"
#include "economy/VoHeartManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/input/BoxCollider.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/text/Culture.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "play/DailyMonthOfPack.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

namespace {

constexpr float kStarSoundGap = 0.4f;
constexpr float kStarEffectLead = 0.5f;
// The gather: a pack box first spills its prizes, then every piece flies, then they are counted in.
constexpr float kPackSpillWait = 1.0f;
constexpr float kFlightWait = 0.9f;
constexpr float kGetWait = 0.3f;
constexpr float kTobbinPopSeconds = 0.5f;
constexpr float kTobbinPopSoundAt = 0.4f;
constexpr float kDimmedAlpha = 0.4f;

// The pause of the star animation for a star count.
float StarPause(int starCount) {
    if (starCount == 3)
        return 1.2f;
    if (starCount == 2)
        return 0.8f;
    // One star, and any count other than 2 or 3, takes this shortest pause.
    return 0.53f;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

// Accepts a null parent and returns null for a path that is not found, so lookups can be chained
// without checks in between.
engine::GameObject* Child(engine::GameObject* parent, const char* path) {
    if (parent == nullptr)
        return nullptr;
    engine::Transform* found = parent->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

// The month name of a daily month pack: pack 0 is August.
std::string DailyMonthName(int monthPack) {
    // The month is used as an unchecked index, so the director's monthNames needs an entry for
    // each value DailyMonthOfPack can give. Without a director the name comes from the culture.
    const int month = DailyMonthOfPack(monthPack);
    if (VoDirector* director = VoDirector::instance())
        return director->monthNames[static_cast<std::size_t>(month)];
    return std::string(engine::Culture::MonthName(month));
}

// A sender may have stored the level as a const or a non-const pointer; these are different record
// types, so both are tried.
const Level* ReadLevel(const engine::Variant& value) {
    if (const auto* level = value.GetRecord<const Level*>())
        return *level;
    if (const auto* level = value.GetRecord<Level*>())
        return *level;
    return nullptr;
}

// The director's atlas comes first; the collection is looked up by name when there is no director
// or its atlas is not set.
std::shared_ptr<const engine::SpriteCollection> CollectAtlas() {
    if (VoDirector* director = VoDirector::instance())
        if (director->atlasPopupCollect)
            return director->atlasPopupCollect;
    return engine::SpriteCollection::Get("atlases/collect");
}

void SetAlpha(engine::IColorTarget* target, float alpha) {
    engine::Color color = target->GetColor();
    color.a = alpha;
    target->SetColor(color);
}

} // namespace

void VoClearPopupHandler::ResetStatics() {
    onClearedLevel.Clear();
    onChangeTotalStarCount.Clear();
}

// Messages are matched by these strings, so renaming a method must leave its string as the senders
// use it.
VoClearPopupHandler::VoClearPopupHandler() {
    AnswerMessage("DoDataExchange", &VoClearPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoClearPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoClearPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoClearPopupHandler::OnEscape);
    AnswerMessage("OnClickRewardButton", &VoClearPopupHandler::OnClickRewardButton);
    AnswerMessage("OnClickNextButton", &VoClearPopupHandler::OnClickNextButton);
    AnswerMessage("OnClickCloseButton", &VoClearPopupHandler::OnClickCloseButton);
    AnswerMessage("OnClickClose", &VoClearPopupHandler::OnClickClose);
    AnswerMessage("OnClickReplay", &VoClearPopupHandler::OnClickReplay);
    AnswerMessage("OnClickNext", &VoClearPopupHandler::OnClickNext);
}

void VoClearPopupHandler::Awake() {
    SetShown(uiRoot, false);
    ShowCoinCounter(false);
}

void VoClearPopupHandler::OnEnterPopup(const engine::Variant& param) {
    // Numbers the openings, so that an advertisement's reward arriving late can be told apart from
    // one asked for in the current opening.
    ++opening;
    isFlyPrizes = false;
    answered = false;
    left = false;
    isSaved = false;
    isKept = false;
    VoKWSoundHelper::Play("popup_in");
    VoKWSoundHelper::Play("popup_clear");
    // Cleared before the parameter is read, so a refused parameter leaves no pack or level of the
    // previous opening behind.
    currentPack = nullptr;
    currentDailyPack = nullptr;
    currentDataLevel = nullptr;
    currentLevel = nullptr;
    SetShown(normalBtnRoot, false);
    SetShown(dailyBtnRoot, false);

    // The mascot of the previous opening goes first. Its tweens are killed before the object is
    // given up, or they would go on moving a transform this popup no longer holds.
    if (engine::GameObject* previous = tobbin.Get()) {
        engine::Tweens::KillTarget(previous->transform());
        VoKWPool::Abandon(previous);
        tobbin = nullptr;
        if (::Data::Root* root = DataContainer::Data(); root != nullptr && root->gameData != nullptr)
            root->gameData->SaveContext();
    }
    BringNewTobbin();

    // After a refusal no star coroutine starts, so isSaved stays false and Accepts turns the
    // buttons away.
    if (!ReadParam(param))
        return;
    FollowGiftReward(true);

    const bool daily = isDaily;
    SetShown(rewardRoot, !daily);
    SetShown(collectNor, !daily);
    SetShown(dailyBtnRoot, daily);
    SetShown(collectDaily, daily);
    ShowLayout();
    InitBoxes(*currentDataLevel);

    // Read now because SaveLevelData raises clearCount later; SavePackageClearData needs to know
    // how it stood before this clear.
    isFirstCleared = currentDataLevel->record().clearCount == 0;
    // "n0" groups the digits and drops decimals, so 12345 reads as 12,345 in an English culture.
    if (engine::TextMesh* text = scoreText.Get())
        text->SetText(engine::TextFormat::Format("{0:n0}", score));
    ShowStars();

    const int starCount = currentLevel->StarCount();
    // The sounds and the effect run side by side on their own clocks, so a change to the timing of
    // one has to be matched in the other.
    StartCoroutine(CoStarSound(starCount));
    StartCoroutine(CoStarEffect(starCount));
}

// Works on local variables and sets the members only after the last check, so a false result
// changes none of them. The expected array is {score, level, boosters, daily}.
bool VoClearPopupHandler::ReadParam(const engine::Variant& param) {
    const engine::VariantArray* items = param.GetArray();
    // Extra elements past the fourth are ignored; fewer than four are refused.
    if (items == nullptr || items->size() < 4) {
        engine::Log::Error("VoClearPopupHandler.OnEnterPopup : the parameter is not {score, level, boosters, daily} (" +
                           param.TypeName() + ")");
        return false;
    }
    const int* scoreValue = (*items)[0].GetIf<int>();
    const Level* level = ReadLevel((*items)[1]);
    const engine::VariantArray* boosters = (*items)[2].GetArray();
    const bool* daily = (*items)[3].GetIf<bool>();
    bool boostersRead = boosters != nullptr && boosters->size() == itemUsed.size();
    std::array<int, 4> bought{};
    // Stops at the first count that is not an int, which then fails the whole parameter.
    for (std::size_t i = 0; boostersRead && i < bought.size(); ++i) {
        const int* count = (*boosters)[i].GetIf<int>();
        boostersRead = count != nullptr;
        bought[i] = count != nullptr ? *count : 0;
    }
    if (scoreValue == nullptr || level == nullptr || !boostersRead || daily == nullptr) {
        engine::Log::Error("VoClearPopupHandler.OnEnterPopup : the parameter's elements are not int, Level, "
                           "int[4], bool");
        return false;
    }

    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        engine::Log::Error("VoClearPopupHandler.OnEnterPopup : no game data");
        return false;
    }
    const int packNumber = level->PackNumber();
    const int levelNumber = level->LevelNumber();
    ::Data::Level* dataLevel = nullptr;
    ::Data::Package* pack = nullptr;
    ::Data::DailyPack* month = nullptr;
    int levelCount = 0;
    // The pack number indexes the daily months or the packs, depending on the flag. A pack or
    // level number out of range leaves dataLevel null, so the one check below covers both lists.
    if (*daily) {
        const auto& months = ::Data::Items(root->dailyPacks);
        if (packNumber >= 0 && packNumber < static_cast<int>(months.size())) {
            month = months[static_cast<std::size_t>(packNumber)].get();
            const auto& levels = ::Data::Items(month->levels);
            levelCount = static_cast<int>(levels.size());
            if (levelNumber >= 0 && levelNumber < levelCount)
                dataLevel = levels[static_cast<std::size_t>(levelNumber)].get();
        }
    } else {
        const auto& packs = ::Data::Items(root->packages);
        if (packNumber >= 0 && packNumber < static_cast<int>(packs.size())) {
            pack = packs[static_cast<std::size_t>(packNumber)].get();
            const auto& levels = ::Data::Items(pack->levels);
            levelCount = static_cast<int>(levels.size());
            if (levelNumber >= 0 && levelNumber < levelCount)
                dataLevel = levels[static_cast<std::size_t>(levelNumber)].get();
        }
    }
    if (dataLevel == nullptr) {
        engine::Log::Error("VoClearPopupHandler.OnEnterPopup : no " + std::string(*daily ? "daily " : "") + "level " +
                           std::to_string(packNumber) + "/" + std::to_string(levelNumber) + " in the game data");
        return false;
    }

    score = *scoreValue;
    // The pointer is kept and the level is not copied, so it must stay alive for as long as this
    // popup uses it.
    currentLevel = level;
    itemUsed = bought;
    isDaily = *daily;
    currentPack = pack;
    currentDailyPack = month;
    currentDataLevel = dataLevel;
    // Counts the ordinary packs even for a daily level, while packLevelCount belongs to the pack
    // or month being played.
    packCount = static_cast<int>(::Data::Items(root->packages).size());
    packLevelCount = levelCount;
    return true;
}

void VoClearPopupHandler::ShowLayout() {
    const bool perfect = currentLevel->StarCount() >= 3;
    // Forgotten first, because each layout sets just the buttons it has; otherwise one from an
    // earlier opening could still be held.
    replayBtn = nullptr;
    nextBtn = nullptr;
    closeBtn = nullptr;
    btnText = nullptr;
    SetShown(prizeOne, !isDaily);
    SetShown(prizeThree, isDaily);
    SetShown(closeButton, !isDaily);
    SetShown(decoRoot, !isDaily);
    SetShown(isDaily ? dailyBtnRoot : normalBtnRoot, true);
    engine::GameObject* buttons = isDaily ? dailyBtnRoot.Get() : normalBtnRoot.Get();
    engine::GameObject* perfectRoot = Child(buttons, "PerfectRoot");
    engine::GameObject* retryRoot = Child(buttons, "RetryRoot");
    if (perfectRoot != nullptr)
        perfectRoot->SetActive(perfect);
    if (retryRoot != nullptr)
        retryRoot->SetActive(!perfect);
    // Three stars show PerfectRoot and fewer show RetryRoot; the buttons are then looked up under
    // the one that is visible.
    engine::GameObject* shown = perfect ? perfectRoot : retryRoot;

    std::string title;
    if (isDaily) {
        // A daily level with three stars has no replay, so replayBtn stays null and OnClickReplay
        // refuses.
        if (!perfect)
            replayBtn = Child(retryRoot, "Replay");
        closeBtn = Child(shown, "Close");
        title = engine::TextFormat::Format("{0}  {1}", DailyMonthName(currentLevel->PackNumber()),
                                           currentLevel->LevelNumber() + 1);
    } else {
        // A pack level is replayed from the level select: its layout has no replay button.
        nextBtn = Child(shown, "Next");
        if (engine::GameObject* label = Child(retryRoot, "Next/Text"))
            btnText = label->GetComponent<engine::TextMesh>();
        // The last level played is stored as soon as the layout is made, ahead of the commit that
        // OnStarsEnded makes for the clear itself.
        currentPack->record().lastLevelIndex = currentLevel->LevelNumber();
        currentPack->SaveContext();
        const char* caption = IsLastLevelOfPack() ? "Close" : "Next";
        if (engine::TextMesh* text = btnText.Get())
            text->SetText(caption);
        // The perfect root's button says the same, so the player reads where it leads.
        if (engine::GameObject* label = Child(perfectRoot, "Next/Text"))
            if (auto* text = label->GetComponent<engine::TextMesh>())
                text->SetText(caption);
        title = "Level " + std::to_string(currentLevel->LevelNumber() + 1);
        ShowCollectables();
    }
    // The buttons start switched off. OnStarsEnded switches on a pack level's next button; the
    // daily buttons wait for OnClickPrizeBox.
    CommonFunc::ActivateBtn(replayBtn.Get(), false);
    CommonFunc::ActivateBtn(nextBtn.Get(), false);
    CommonFunc::ActivateBtn(closeBtn.Get(), false);
    if (engine::TextMesh* text = lvNumTitle.Get())
        text->SetText(title);
}

void VoClearPopupHandler::ShowCollectables() {
    std::vector<int> ids;
    const auto& collections = ::Data::Items(currentPack->collections);
    const auto index = static_cast<std::size_t>(currentLevel->LevelNumber());
    // A level past the end of the pack's list has no collectables, and the empty list hides the
    // pictures.
    if (index < collections.size())
        ids = ::Data::Items(collections[index].collection);
    const auto atlas = CollectAtlas();
    // A level lists one to three collectables: the pictures past its list stay hidden.
    for (std::size_t i = 0; i < collectNorImg.size(); ++i) {
        engine::Sprite* picture = collectNorImg[i].Get();
        if (picture == nullptr)
            continue;
        const bool listed = i < ids.size();
        picture->gameObject()->SetActive(listed);
        // The frame name is built from pack number and collectable id, so id 15 of pack 2 is
        // "c_2_15".
        if (listed && atlas != nullptr)
            picture->SetSprite(atlas, engine::TextFormat::Format("c_{0}_{1}", currentLevel->PackNumber(), ids[i]));
    }
}

void VoClearPopupHandler::InitBoxes(Data::Level& level) {
    // The count and the claim start afresh here, since the click handlers use both to decide what
    // a press may do.
    boxOpened = 0;
    hasClaimed = false;
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes) {
        PrizeBox* box = ref.Get();
        if (box == nullptr)
            continue;
        if (isDaily) {
            box->Init(&level);
        } else {
            box->Init(currentPack, &level);
            // The pack level's box opens only by the claim, never by a tap.
            box->SealTheBox();
        }
        const auto follow =
            engine::Delegate<>::Bind(this, "VoClearPopupHandler.OnClickPrizeBox", [this] { OnClickPrizeBox(); });
        // Removed before it is added, so a popup opened again is not subscribed twice; a double
        // entry would count one tap as two opened boxes. The delegate is built anew each time, so
        // the removal relies on the same owner and name, which ClearBoxes repeats.
        box->onClickPrizeBox -= follow;
        box->onClickPrizeBox += follow;
    }
}

void VoClearPopupHandler::ShowStars() {
    const int starCount = currentLevel->StarCount();
    for (std::size_t i = 0; i < starMarks.size(); ++i) {
        engine::GameObject* mark = starMarks[i].Get();
        // The "on" mark is activated for the first starCount places, and "off" stays active
        // beneath it, so an unearned star still shows its empty place.
        if (engine::GameObject* on = Child(mark, "on"))
            on->SetActive(static_cast<int>(i) < starCount);
        if (engine::GameObject* off = Child(mark, "off"))
            off->SetActive(true);
    }
    // Back to the rest state, every earned star still to come.
    if (engine::Animator* animator = uiAnimator.Get())
        animator->Rebind();
}

// Three stars sound at 0.4, 0.8 and 1.2 seconds, as "clear_star1" to "clear_star3"; zero stars
// make no sound.
engine::Routine VoClearPopupHandler::CoStarSound(int starCount) {
    for (int i = 1; i <= starCount; ++i) {
        co_await engine::WaitForSeconds(kStarSoundGap);
        VoKWSoundHelper::Play("clear_star" + std::to_string(i));
    }
}

// Hides the buttons' root, fires the animation for the star count, and shows the root when the
// animation's time is over. With three stars that is 0.5 + 1.2 = 1.7 seconds after the start, and
// the records are written at that moment.
engine::Routine VoClearPopupHandler::CoStarEffect(int starCount) {
    SetShown(uiRoot, false);
    if (engine::ParticleSystem* flowers = flowerEffect.Get())
        flowers->Play();
    co_await engine::WaitForSeconds(kStarEffectLead);
    const std::string trigger = "star" + std::to_string(starCount);
    if (engine::Animator* animator = uiAnimator.Get())
        animator->SetTrigger(trigger);
    co_await engine::WaitForSeconds(StarPause(starCount));
    SetShown(uiRoot, true);
    // Takes back the trigger in case the animator has not used it, so it does not carry over into
    // a later opening.
    if (engine::Animator* animator = uiAnimator.Get())
        animator->ResetTrigger(trigger);
    PopTobbin();
    OnStarsEnded();
}

void VoClearPopupHandler::OnStarsEnded() {
    // Nothing is written when the popup holds no level.
    if (currentDataLevel == nullptr || currentLevel == nullptr)
        return;
    // The level's record, the next level's opening and the pack's record reach the disk in one commit, so a kill
    // right after the result shows keeps the clear whole. A failed commit has been told to the player; the records
    // stay in memory and go with the next save that succeeds.
    engine::SaveScope clear;
    // The level's record goes first: the pack check after it counts the cleared levels and has to
    // see this one among them.
    SaveLevelData(*currentDataLevel);
    if (isDaily)
        SaveDailyPackageClearData();
    else
        SavePackageClearData();
    // isKept holds whether the commit succeeded, while isSaved is set either way, so a failed
    // write does not lock the player in the popup.
    isKept = clear.Commit();
    isSaved = true;
    // A pack level's next button is its way on from the start; a daily level's answers wait for a box.
    if (!isDaily)
        CommonFunc::ActivateBtn(nextBtn.Get(), true);
}

void VoClearPopupHandler::SaveLevelData(Data::Level& level) {
    // The last level of a pack has no next one to open: in a pack of 20, index 19 gives 20 < 20,
    // which is false.
    if (!isDaily && currentPack != nullptr && level.index + 1 < packLevelCount) {
        const auto& levels = ::Data::Items(currentPack->levels);
        const auto next = static_cast<std::size_t>(currentLevel->LevelNumber() + 1);
        // A next level that is already open is left alone, so replaying this level neither saves
        // it again nor sends the event again.
        if (next < levels.size() && !levels[next]->record().isOpened) {
            levels[next]->record().isOpened = true;
            levels[next]->SaveContext();
            // The event counts from 1, so clearing level 4 of pack 0 is reported as 1 and 5.
            FirebaseControl::Instance()->EventGameStage(currentLevel->PackNumber() + 1,
                                                        currentLevel->LevelNumber() + 1);
        }
    }
    ::Data::LevelRecord& record = level.record();
    // Stars and best score can only rise: one star after an earlier three keeps the three. The
    // clear count goes up with each clear.
    const int stars = currentLevel->StarCount();
    if (record.earnedStar == 0 || record.earnedStar < stars)
        record.earnedStar = stars;
    if (record.bestScore < score)
        record.bestScore = score;
    ++record.clearCount;
    level.SaveContext();

    // Raised after the record has its new values, so a listener that reads them sees this clear.
    onClearedLevel.Raise(*currentLevel);
    // The star total is computed over the game data, so that work is skipped when nobody listens.
    if (onChangeTotalStarCount.HasSubscribers()) {
        if (::Data::Root* root = DataContainer::Data())
            onChangeTotalStarCount.Raise(root->TotalEarnedStarCount());
    }
}

void VoClearPopupHandler::SavePackageClearData() {
    if (isDaily || currentPack == nullptr)
        return;
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr)
        return;
    const int packNumber = currentLevel->PackNumber();
    // The clear that completes the pack marks it and moves lastPlayedPack on, but not past the
    // end: with 10 packs, pack 3 leads to 4 and pack 9 stays at 9. Otherwise a level's first clear
    // stores its own pack, and a repeated clear leaves the value as it is.
    if (IsFirstPackageClear()) {
        currentPack->record().isCleared = true;
        currentPack->SaveContext();
        root->gameData->record().lastPlayedPack = packNumber + 1 < packCount ? packNumber + 1 : packNumber;
        root->gameData->SaveContext();
    } else if (isFirstCleared) {
        root->gameData->record().lastPlayedPack = packNumber;
        root->gameData->SaveContext();
    }
}

bool VoClearPopupHandler::IsFirstPackageClear() const {
    if (isDaily || currentPack == nullptr)
        return false;
    // True once per pack at most while the record stands, because SavePackageClearData sets
    // isCleared right after asking.
    return !currentPack->record().isCleared && currentPack->ClearedLevelCount() == packLevelCount;
}

bool VoClearPopupHandler::IsLastLevelOfPack() const {
    return currentLevel != nullptr && currentLevel->LevelNumber() + 1 >= packLevelCount;
}

// The answers are the strings passed on when the popup closes. Going on gives "Next" and leaving
// gives "Exit", but on the pack's last level both become "Clear".
std::string VoClearPopupHandler::NextAnswer() const {
    return IsLastLevelOfPack() ? "Clear" : "Next";
}

std::string VoClearPopupHandler::LeaveAnswer() const {
    return IsLastLevelOfPack() ? "Clear" : "Exit";
}

void VoClearPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    // From here on a late reward and a waiting close are both dropped.
    left = true;
    FollowGiftReward(false);
    ShowCoinCounter(false);
    // Pieces that never flew (an answer given without a gather) go back to the pool, ungranted.
    ClearBoxes();
    if (engine::GameObject* mascot = tobbin.Get())
        if (auto* animator = mascot->GetComponent<engine::Animator>())
            animator->Rebind();
}

// onClickReward is static and shared, so this popup listens only between entering and leaving.
// Removing first keeps a second call from subscribing twice.
void VoClearPopupHandler::FollowGiftReward(bool follow) {
    const auto reward =
        engine::Delegate<>::Bind(this, "VoClearPopupHandler.OnClickReward", [this] { OnClickReward(); });
    VoGiftPopupHandler::onClickReward -= reward;
    if (follow)
        VoGiftPopupHandler::onClickReward += reward;
}

void VoClearPopupHandler::ShowCoinCounter(bool shown) {
    if (CoinViewItem* counter = coinViewItem.Get())
        counter->gameObject()->SetActive(shown);
}

// The common gate for the buttons: the records must be written, no answer given yet and no popup
// reported as showing. A button object that is missing or has no ToolkitButton does not block; one
// that is still held down does.
bool VoClearPopupHandler::Accepts(const engine::Ref<engine::GameObject>& button) const {
    if (!isSaved || answered || VoScene::IsPopupShowing())
        return false;
    engine::GameObject* object = button.Get();
    const engine::ToolkitButton* toolkit = object != nullptr ? object->GetComponent<engine::ToolkitButton>() : nullptr;
    return toolkit == nullptr || !toolkit->isPressed();
}

void VoClearPopupHandler::OnClickRewardButton() {
    if (isDaily || !Accepts(adBtn))
        return;
    // Once the prizes are claimed, another tap gets a message and no advertisement is started.
    if (hasClaimed) {
        UIDFloatingMsg::Show(kClaimedToast);
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // The reward arrives after the advertisement, when this popup may be destroyed, left or opened
    // again. The weak reference covers the first case, `left` the second and the opening number
    // the third: a reward asked for in opening 3 gives nothing in opening 4.
    const engine::Ref<VoClearPopupHandler> self(this);
    const int asked = opening;
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self, asked] {
        VoClearPopupHandler* handler = self.Get();
        if (handler == nullptr || handler->opening != asked || handler->left) {
            AppConfig::LogNor("VoClearPopupHandler: the reward came after its clear popup was left; nothing is given");
            return;
        }
        handler->Reward();
    });
}

void VoClearPopupHandler::Reward() {
    // Asked again at the moment of the reward, because the prizes may have been claimed since the
    // advertisement was requested.
    if (hasClaimed || left || isDaily) {
        AppConfig::LogNor("VoClearPopupHandler: the prizes are claimed already; the reward gives nothing");
        return;
    }
    // The follow-up is empty, so the popup stays open after a doubled claim; next or close then
    // finds hasClaimed set and goes straight on.
    ClaimPackBox(true, [] {});
}

void VoClearPopupHandler::OnClickNextButton() {
    if (isDaily || isFlyPrizes || !Accepts(nextBtn))
        return;
    VoKWSoundHelper::Play("button_common");
    // Also the way back after the heart popup: the prizes are claimed by then, so the press just
    // repeats the heart check.
    if (hasClaimed) {
        CheckRemainHeart();
        return;
    }
    ClaimPackBox(false, [this] { CheckRemainHeart(); });
}

void VoClearPopupHandler::OnClickCloseButton() {
    // Besides the usual gate, the corner button waits until the star animation has brought uiRoot
    // back.
    if (isDaily || isFlyPrizes || !Accepts(closeButton) || (uiRoot.Get() != nullptr && !uiRoot->activeSelf()))
        return;
    VoKWSoundHelper::Play("button_common");
    if (hasClaimed) {
        CloseWith(LeaveAnswer());
        return;
    }
    ClaimPackBox(false, [this] { CloseWith(LeaveAnswer()); });
}

void VoClearPopupHandler::ClaimPackBox(bool doubled, std::function<void()> then) {
    // Set before anything that takes time, so a second press during the gather cannot claim the
    // box again.
    hasClaimed = true;
    if (PrizeBox* box = prizeBoxes[kPackBox].Get()) {
        // The doubling is set before the box opens, so that it is known when the prizes are
        // brought out.
        box->SetIsDouble(doubled);
        box->OpenPrizeBox();
    }
    // `then` is moved into the closure and the coroutine holds that closure by value, so it
    // outlives this call. It runs after the boxes have been released.
    StartCoroutine(CoGatherPrizes([this, then = std::move(then)] {
        OnBeforeClosePopup();
        then();
    }));
}

void VoClearPopupHandler::OnClickClose() {
    // A daily level cannot be left by this button until at least one box has been opened.
    if (!isDaily || isFlyPrizes || boxOpened == 0 || !Accepts(closeBtn))
        return;
    // With the claim already made, for example through the gift popup's reward, there is nothing
    // left to gather.
    if (hasClaimed) {
        VoKWSoundHelper::Play("button_common");
        CloseWith("Exit");
        return;
    }
    ClaimBoxesAndClose("Exit");
}

void VoClearPopupHandler::OnClickReplay() {
    if (!isDaily || isFlyPrizes || boxOpened == 0 || hasClaimed || replayBtn.Get() == nullptr || !Accepts(replayBtn))
        return;
    ClaimBoxesAndClose("Replay");
}

void VoClearPopupHandler::OnClickNext() {
    // Unlike OnClickNextButton, this needs an opened box and closes without checking hearts.
    if (isDaily || isFlyPrizes || boxOpened == 0 || hasClaimed || !Accepts(nextBtn))
        return;
    ClaimBoxesAndClose(NextAnswer());
}

void VoClearPopupHandler::ClaimBoxesAndClose(const std::string& answer) {
    hasClaimed = true;
    // Sealed before the gather starts, so no further box can be tapped open while the pieces fly.
    SealBoxes();
    VoKWSoundHelper::Play("button_common");
    StartCoroutine(CoGatherPrizes([this, answer] {
        OnBeforeClosePopup();
        CloseWith(answer);
    }));
}

void VoClearPopupHandler::OnEscape() {
    // The key is ignored before the first box is opened, while prizes fly, and after the popup is
    // answered or left. It does not pass through Accepts.
    if (isFlyPrizes || boxOpened == 0 || answered || left)
        return;
    StartCoroutine(CoGatherPrizes([this] {
        OnBeforeClosePopup();
        CloseWith("Exit");
    }));
}

void VoClearPopupHandler::OnClickPrizeBox() {
    ++boxOpened;
    // Each opened box raises the price step for the whole set: after the first, the boxes get 1 x
    // kBoxPriceStep, after the second 2 x.
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes)
        if (PrizeBox* box = ref.Get())
            box->UpdateItem(boxOpened * kBoxPriceStep);
    // One opened box is enough to unlock the answers; the player need not open the rest.
    CommonFunc::ActivateBtn(replayBtn.Get(), true);
    CommonFunc::ActivateBtn(isDaily ? closeBtn.Get() : nextBtn.Get(), true);
    // A box whose commit failed shows nothing received: the counter waits for one that is kept.
    if (HasKeptBox())
        ShowCoinCounter(true);
}

// A box counts when it was opened and its commit succeeded; an opened box that could not be saved
// does not.
bool VoClearPopupHandler::HasKeptBox() const {
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes)
        if (const PrizeBox* box = ref.Get(); box != nullptr && box->HasOpened() && box->IsKept())
            return true;
    return false;
}

// The gift popup's reward counts as the claim, so a later daily close skips the gather.
void VoClearPopupHandler::OnClickReward() {
    hasClaimed = true;
}

// Flies the opened boxes' prizes to prizeDest, waits for them to arrive and then runs `then`. It
// holds isFlyPrizes up for the whole time, which keeps the answer buttons and the escape key from
// starting a second gather.
engine::Routine VoClearPopupHandler::CoGatherPrizes(std::function<void()> then) {
    isFlyPrizes = true;
    // A pack box has only just been opened by the claim, so its prizes need time to spill out;
    // daily boxes were opened earlier by taps.
    if (!isDaily)
        co_await engine::WaitForSeconds(kPackSpillWait);
    // Without a destination object the pieces fly to the popup's own position.
    const engine::Vector3 destination =
        prizeDest.Get() != nullptr ? prizeDest->transform()->position() : transform()->position();
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes)
        if (PrizeBox* box = ref.Get())
            box->PrizeItemsToTop(destination);
    // Only kept boxes have pieces to fly; the waits stay, so the answers keep their time.
    const bool arriving = HasKeptBox();
    if (arriving)
        VoKWSoundHelper::Play("reward_move");
    co_await engine::WaitForSeconds(kFlightWait);
    if (arriving) {
        VoKWSoundHelper::Play("reward_get");
        if (engine::ParticleSystem* sparkle = itemGetParticle.Get())
            sparkle->Play();
    }
    co_await engine::WaitForSeconds(kGetWait);
    if (then)
        then();
    // Lowered after `then`, so presses stay refused until the answer or the heart popup has been
    // started.
    isFlyPrizes = false;
}

void VoClearPopupHandler::OnBeforeClosePopup() {
    ClearBoxes();
    if (engine::ParticleSystem* flowers = flowerEffect.Get())
        flowers->Stop();
}

// Stops listening to the boxes and releases them. A gathered close gets here twice, through
// OnBeforeClosePopup and again through OnLeavePopup, so PrizeBox::Release has to bear a repeated
// call.
void VoClearPopupHandler::ClearBoxes() {
    const auto follow =
        engine::Delegate<>::Bind(this, "VoClearPopupHandler.OnClickPrizeBox", [this] { OnClickPrizeBox(); });
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes) {
        if (PrizeBox* box = ref.Get()) {
            box->onClickPrizeBox -= follow;
            box->Release();
        }
    }
}

void VoClearPopupHandler::SealBoxes() {
    for (const engine::Ref<PrizeBox>& ref : prizeBoxes)
        if (PrizeBox* box = ref.Get())
            box->SealTheBox();
}

void VoClearPopupHandler::BringNewTobbin() {
    engine::GameObject* mascot = VoKWPool::GetItem(kTobbinItem);
    // With no item from the pool the popup runs on without a mascot, and PopTobbin then does
    // nothing.
    if (mascot == nullptr)
        return;
    tobbin = mascot;
    engine::Transform* t = mascot->transform();
    if (engine::GameObject* root = tobbinRoot.Get()) {
        // The mascot takes its root's place and layer, so it is drawn by the same camera as the
        // objects around it.
        t->SetParent(root->transform(), false);
        ZendaHelper::SetLayer(mascot, root->layer());
    }
    t->SetLocalPosition(engine::Vector3::zero());
    if (auto* view = mascot->GetComponent<ITobbinView>())
        view->Init();
    t->SetLocalScale(engine::Vector3::one());
    if (auto* animator = mascot->GetComponent<engine::Animator>())
        animator->Rebind();
    // Kept hidden until the pop's first move starts, after the stars.
    mascot->SetActive(false);
}

void VoClearPopupHandler::PopTobbin() {
    engine::GameObject* mascot = tobbin.Get();
    if (mascot == nullptr)
        return;
    engine::Transform* t = mascot->transform();
    const engine::Ref<engine::GameObject> shown(mascot);
    engine::Sequence pop = engine::Tweens::NewSequence();
    // The transform is the sequence's target, which is what lets the next OnEnterPopup kill a pop
    // that is still running.
    pop.SetTarget(t);
    pop.Append(
        engine::Tweens::LocalMove(t, {kTobbinPopX, kTobbinPopY, 0.0f}, kTobbinPopSeconds).OnStart(mascot, [shown] {
            // The mascot may be gone by the time the move starts, so it is held by a weak
            // reference. It appears at 1.1 times its size, tilted by 10 degrees.
            engine::GameObject* m = shown.Get();
            if (m == nullptr)
                return;
            m->SetActive(true);
            m->transform()->SetLocalScale({1.1f, 1.1f, 1.0f});
            m->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 10.0f));
        }));
    // The sound comes at 0.4 seconds, just before the 0.5 second move ends.
    pop.InsertCallback(kTobbinPopSoundAt, engine::Delegate<>::Bind(this, "VoClearPopupHandler.TobbinPop",
                                                                   [] { VoKWSoundHelper::Play("tobbin_pop"); }));
}

void VoClearPopupHandler::SetBtnState(bool enable) {
    engine::GameObject* button = adBtn.Get();
    if (button == nullptr)
        return;
    // Disabling the colliders stops the taps; the fade to 0.4 below is only the visible sign of
    // it. `true` takes in inactive children too, so parts shown later match.
    for (engine::BoxCollider* collider : button->GetComponentsInChildren<engine::BoxCollider>(true))
        collider->SetEnabled(enable);
    const float alpha = enable ? 1.0f : kDimmedAlpha;
    for (engine::Sprite* sprite : button->GetComponentsInChildren<engine::Sprite>(true))
        SetAlpha(sprite, alpha);
    for (engine::TextMesh* text : button->GetComponentsInChildren<engine::TextMesh>(true))
        SetAlpha(text, alpha);
}

void VoClearPopupHandler::CheckRemainHeart() {
    if (currentLevel == nullptr)
        return;
    // The pack's last level answers "Clear", which starts no level and so costs no heart.
    if (IsLastLevelOfPack() || currentLevel->LevelNumber() + 1 < VoDirector::COST_HEAT_MAX ||
        VoHeartManager::HasRemainHeart()) {
        OnEnterNextLv();
        return;
    }
    // This popup stays open and unanswered beneath the heart popup, so the player can press next
    // again afterwards.
    VoScene::ShowPopup(kHeartPopup, engine::Variant("Level"));
}

void VoClearPopupHandler::OnEnterNextLv() {
    CloseWith(NextAnswer());
}

void VoClearPopupHandler::CloseWith(const std::string& answer) {
    // The first answer wins: while it is waiting to be delivered, a later one is dropped.
    if (answered || left || closing.IsRunning())
        return;
    if (TryClose(answer))
        return;
    // The close can be refused for the moment, so the same answer is tried again each frame until
    // it is taken.
    closing = StartCoroutine(CoClose(answer));
}

// Takes the answer by value, because the caller's string may be gone by the time the coroutine
// resumes.
engine::Routine VoClearPopupHandler::CoClose(std::string answer) {
    while (!TryClose(answer))
        co_await engine::NextFrame();
}

bool VoClearPopupHandler::TryClose(const std::string& answer) {
    // True here means there is nothing more to do, which also ends the loop in CoClose if the
    // popup was left in the meantime.
    if (answered || left)
        return true;
    if (!VoScene::ClosePopupOnTop(gameObject(), engine::Variant(answer)))
        return false;
    // Set only after the close was accepted, so a refused try leaves the popup free to answer.
    answered = true;
    return true;
}
