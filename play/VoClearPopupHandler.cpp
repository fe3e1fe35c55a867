#include "play/VoClearPopupHandler.h"

#include "board_rules/Level.h"
#include "data/schema/DataContainer.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/Culture.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseControl.h"
#include "scene_framework/VoDirector.h"
#include "play/DailyMonthOfPack.h"
#include "scene_framework/VoScene.h"

namespace {

constexpr float kStarSoundGap = 0.4f;
constexpr float kStarEffectLead = 0.5f;

// The pause of the star animation for a star count.
float StarPause(int starCount) {
    if (starCount == 3)
        return 1.2f;
    if (starCount == 2)
        return 0.8f;
    return 0.53f;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

engine::GameObject* Child(engine::GameObject* parent, const char* path) {
    if (parent == nullptr)
        return nullptr;
    engine::Transform* found = parent->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

// The month name of a daily month pack: pack 0 is August.
std::string DailyMonthName(int monthPack) {
    const int month = DailyMonthOfPack(monthPack);
    if (VoDirector* director = VoDirector::instance())
        return director->monthNames[static_cast<std::size_t>(month)];
    return std::string(engine::Culture::MonthName(month));
}

const Level* ReadLevel(const engine::Variant& value) {
    if (const auto* level = value.GetRecord<const Level*>())
        return *level;
    if (const auto* level = value.GetRecord<Level*>())
        return *level;
    return nullptr;
}

} // namespace

void VoClearPopupHandler::ResetStatics() {
    onClearedLevel.Clear();
    onChangeTotalStarCount.Clear();
}

VoClearPopupHandler::VoClearPopupHandler() {
    AnswerMessage("DoDataExchange", &VoClearPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoClearPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoClearPopupHandler::OnLeavePopup);
    AnswerMessage("OnClickNextButton", &VoClearPopupHandler::OnClickNextButton);
    AnswerMessage("OnClickCloseButton", &VoClearPopupHandler::OnClickCloseButton);
    AnswerMessage("OnClickClose", &VoClearPopupHandler::OnClickClose);
    AnswerMessage("OnClickReplay", &VoClearPopupHandler::OnClickReplay);
}

void VoClearPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    VoKWSoundHelper::Play("popup_clear");
    currentPack = nullptr;
    currentDataLevel = nullptr;
    currentLevel = nullptr;
    isSaved = false;
    SetShown(normalBtnRoot, false);
    SetShown(dailyBtnRoot, false);
    if (!ReadParam(param))
        return;

    ShowLayout();
    isFirstCleared = currentDataLevel->record().clearCount == 0;
    if (engine::TextMesh* text = scoreText.Get())
        text->SetText(engine::TextFormat::Format("{0:n0}", score));
    ShowStars();

    const int starCount = currentLevel->StarCount();
    StartCoroutine(CoStarSound(starCount));
    StartCoroutine(CoStarEffect(starCount));
}

bool VoClearPopupHandler::ReadParam(const engine::Variant& param) {
    const engine::VariantArray* items = param.GetArray();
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
    int levelCount = 0;
    if (*daily) {
        const auto& months = ::Data::Items(root->dailyPacks);
        if (packNumber >= 0 && packNumber < static_cast<int>(months.size())) {
            const auto& levels = ::Data::Items(months[static_cast<std::size_t>(packNumber)]->levels);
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
    currentLevel = level;
    itemUsed = bought;
    isDaily = *daily;
    currentPack = pack;
    currentDataLevel = dataLevel;
    packCount = static_cast<int>(::Data::Items(root->packages).size());
    packLevelCount = levelCount;
    return true;
}

void VoClearPopupHandler::ShowLayout() {
    const bool perfect = currentLevel->StarCount() >= 3;
    replayBtn = nullptr;
    nextBtn = nullptr;
    closeBtn = nullptr;
    btnText = nullptr;
    SetShown(closeButton, !isDaily);
    SetShown(isDaily ? dailyBtnRoot : normalBtnRoot, true);
    engine::GameObject* buttons = isDaily ? dailyBtnRoot.Get() : normalBtnRoot.Get();
    engine::GameObject* perfectRoot = Child(buttons, "PerfectRoot");
    engine::GameObject* retryRoot = Child(buttons, "RetryRoot");
    if (perfectRoot != nullptr)
        perfectRoot->SetActive(perfect);
    if (retryRoot != nullptr)
        retryRoot->SetActive(!perfect);
    engine::GameObject* shown = perfect ? perfectRoot : retryRoot;
    if (!perfect)
        replayBtn = Child(retryRoot, "Replay");

    std::string title;
    if (isDaily) {
        closeBtn = Child(shown, "Close");
        title = engine::TextFormat::Format("{0}  {1}", DailyMonthName(currentLevel->PackNumber()),
                                           currentLevel->LevelNumber() + 1);
    } else {
        nextBtn = Child(shown, "Next");
        if (engine::GameObject* label = Child(retryRoot, "Next/Text"))
            btnText = label->GetComponent<engine::TextMesh>();
        currentPack->record().lastLevelIndex = currentLevel->LevelNumber();
        currentPack->SaveContext();
        if (engine::TextMesh* text = btnText.Get())
            text->SetText(IsLastLevelOfPack() ? "Close" : "Next");
        title = "Level " + std::to_string(currentLevel->LevelNumber() + 1);
    }
    CommonFunc::ActivateBtn(replayBtn.Get(), false);
    CommonFunc::ActivateBtn(nextBtn.Get(), false);
    CommonFunc::ActivateBtn(closeBtn.Get(), false);
    if (engine::TextMesh* text = lvNumTitle.Get())
        text->SetText(title);
}

void VoClearPopupHandler::ShowStars() {
    const int starCount = currentLevel->StarCount();
    for (std::size_t i = 0; i < starMarks.size(); ++i) {
        const bool earned = static_cast<int>(i) < starCount;
        engine::GameObject* mark = starMarks[i].Get();
        if (engine::GameObject* on = Child(mark, "on"))
            on->SetActive(earned);
        if (engine::GameObject* off = Child(mark, "off"))
            off->SetActive(!earned);
    }
}

engine::Routine VoClearPopupHandler::CoStarSound(int starCount) {
    for (int i = 1; i <= starCount; ++i) {
        co_await engine::WaitForSeconds(kStarSoundGap);
        VoKWSoundHelper::Play("clear_star" + std::to_string(i));
    }
}

engine::Routine VoClearPopupHandler::CoStarEffect(int starCount) {
    SetShown(uiRoot, false);
    co_await engine::WaitForSeconds(kStarEffectLead);
    co_await engine::WaitForSeconds(StarPause(starCount));
    SetShown(uiRoot, true);
    OnStarsEnded();
}

void VoClearPopupHandler::OnStarsEnded() {
    if (currentDataLevel == nullptr || currentLevel == nullptr)
        return;
    SaveLevelData(*currentDataLevel);
    if (isDaily)
        SaveDailyPackageClearData();
    else
        SavePackageClearData();
    // The records so far reach only the preference store's memory: made durable now, a kill right after the
    // result shows keeps the clear.
    engine::PreferenceStore::Instance().Save();
    isSaved = true;
    // Without boxes to open first, the answers work as soon as the clear is recorded.
    CommonFunc::ActivateBtn(replayBtn.Get(), true);
    CommonFunc::ActivateBtn(nextBtn.Get(), true);
    CommonFunc::ActivateBtn(closeBtn.Get(), true);
}

void VoClearPopupHandler::SaveLevelData(Data::Level& level) {
    if (!isDaily && currentPack != nullptr && level.index + 1 < packLevelCount) {
        const auto& levels = ::Data::Items(currentPack->levels);
        const auto next = static_cast<std::size_t>(currentLevel->LevelNumber() + 1);
        if (next < levels.size() && !levels[next]->record().isOpened) {
            levels[next]->record().isOpened = true;
            levels[next]->SaveContext();
            FirebaseControl::Instance()->EventGameStage(currentLevel->PackNumber() + 1,
                                                        currentLevel->LevelNumber() + 1);
        }
    }
    ::Data::LevelRecord& record = level.record();
    const int stars = currentLevel->StarCount();
    if (record.earnedStar == 0 || record.earnedStar < stars)
        record.earnedStar = stars;
    if (record.bestScore < score)
        record.bestScore = score;
    ++record.clearCount;
    level.SaveContext();

    onClearedLevel.Raise(*currentLevel);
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
    return !currentPack->record().isCleared && currentPack->ClearedLevelCount() == packLevelCount;
}

bool VoClearPopupHandler::IsLastLevelOfPack() const {
    return currentLevel != nullptr && currentLevel->LevelNumber() + 1 >= packLevelCount;
}

std::string VoClearPopupHandler::NextAnswer() const {
    return IsLastLevelOfPack() ? "Clear" : "Next";
}

std::string VoClearPopupHandler::LeaveAnswer() const {
    return IsLastLevelOfPack() ? "Clear" : "Exit";
}

void VoClearPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

bool VoClearPopupHandler::Accepts(const engine::Ref<engine::GameObject>& button) const {
    if (!isSaved || VoScene::IsPopupShowing())
        return false;
    engine::GameObject* object = button.Get();
    const engine::ToolkitButton* toolkit = object != nullptr ? object->GetComponent<engine::ToolkitButton>() : nullptr;
    return toolkit == nullptr || !toolkit->isPressed();
}

void VoClearPopupHandler::OnClickNextButton() {
    if (isDaily || !Accepts(nextBtn))
        return;
    VoKWSoundHelper::Play("button_common");
    CheckRemainHeart();
}

void VoClearPopupHandler::OnClickCloseButton() {
    if (isDaily || !Accepts(closeButton) || (uiRoot.Get() != nullptr && !uiRoot->activeSelf()))
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith(LeaveAnswer());
}

void VoClearPopupHandler::OnClickClose() {
    if (!isDaily || !Accepts(closeBtn))
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith("Exit");
}

void VoClearPopupHandler::OnClickReplay() {
    if (replayBtn.Get() == nullptr || !Accepts(replayBtn))
        return;
    VoKWSoundHelper::Play("button_common");
    CloseWith("Replay");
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
    VoScene::ShowPopup(kHeartPopup, engine::Variant("Level"));
}

void VoClearPopupHandler::OnEnterNextLv() {
    CloseWith(NextAnswer());
}

void VoClearPopupHandler::CloseWith(const std::string& answer) {
    VoScene::ClosePopup(kPopupName, engine::Variant(answer));
}
