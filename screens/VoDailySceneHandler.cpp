#include "screens/VoDailySceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "economy/VoHeartManager.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Culture.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/VoScene.h"
#include "screens/VoDailyGameManager.h"

#include <string>

namespace {

bool Pressed(const engine::ToolkitButton* button) {
    return button != nullptr && button->isPressed();
}

// The saved record of level `day` of daily pack `month`, or null when the data has no such level.
Data::Level* DailyLevel(int month, int day) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || month < 0 || day < 0) {
        return nullptr;
    }
    const auto& packs = Data::Items(root->dailyPacks);
    if (static_cast<std::size_t>(month) >= packs.size()) {
        return nullptr;
    }
    const auto& levels = Data::Items(packs[static_cast<std::size_t>(month)]->levels);
    return static_cast<std::size_t>(day) < levels.size() ? levels[static_cast<std::size_t>(day)].get() : nullptr;
}

// An int element, or nothing for another type.
std::optional<int> IntAt(const engine::VariantArray& array, std::size_t index) {
    if (index >= array.size() || !array[index].Is<int>()) {
        return std::nullopt;
    }
    return array[index].Get<int>();
}

} // namespace

VoDailySceneHandler::VoDailySceneHandler() {
    AnswerMessage("DoDataExchange", &VoDailySceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoDailySceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoDailySceneHandler::OnLeaveScene);
}

void VoDailySceneHandler::OnEnterScene(const engine::Variant& param) {
    if (!VoKWSoundHelper::IsPlaying("bgm_main")) {
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    }
    const engine::DateTime today = CommonFunc::Today();
    int page = VoDailyGameManager::GetCurrentDailyMonth();
    int day = today.Day() - 1;
    const bool readable = ReadParam(param, page, day);

    // A month the data has no pack for shows the last pack's last level.
    if (const Data::Root* root = DataContainer::Data()) {
        const auto& packs = Data::Items(root->dailyPacks);
        if (!packs.empty() && static_cast<std::size_t>(page) >= packs.size()) {
            page = static_cast<int>(packs.size()) - 1;
            day = static_cast<int>(Data::Items(packs.back()->levels).size()) - 1;
        }
    }
    // February is played for 28 days at most, and a day the pack has no level for is never selected.
    // Month index i is calendar month ((i + 7) mod 12) + 1, so February is index 6.
    const bool february = page == 6;
    if (readable && DailyLevel(page, day) != nullptr && !(february && day >= 28)) {
        selectedDay = SelectedDay{page, day};
    } else {
        selectedDay.reset();
    }

    if (engine::TextMesh* text = dateText.Get()) {
        text->SetText(std::string(engine::Culture::MonthName(today.Month())) + " " + std::to_string(today.Day()) +
                      ", " + std::to_string(today.Year()));
    }
    SwitchPlayButton();
}

void VoDailySceneHandler::OnLeaveScene() {
    selectedDay.reset();
}

bool VoDailySceneHandler::ReadParam(const engine::Variant& param, int& page, int& day) {
    const engine::VariantArray* array = param.GetArray();
    if (array == nullptr) {
        return true;
    }
    std::optional<PrevScene> origin;
    if (!array->empty() && (*array)[0].Is<PrevScene>()) {
        origin = (*array)[0].Get<PrevScene>();
    } else if (const std::optional<int> value = IntAt(*array, 0); value && *value >= 0 && *value <= 2) {
        origin = static_cast<PrevScene>(*value);
    }
    if (!origin) {
        engine::Log::Error("VoDailySceneHandler.OnEnterScene : the parameter has no origin");
        return false;
    }
    if (*origin == PrevScene::PACKAGE) {
        prevScene = *origin;
        return true;
    }
    const std::optional<int> first = IntAt(*array, 1);
    const std::optional<int> second = IntAt(*array, 2);
    if (!first || !second) {
        engine::Log::Error("VoDailySceneHandler.OnEnterScene : the parameter lacks its two ints");
        return false;
    }
    prevScene = *origin;
    if (*origin == PrevScene::PLAY) {
        page = *first;
        day = *second;
    } else {
        levelScenePack = *first;
        levelSceneLastLevel = *second;
    }
    return true;
}

void VoDailySceneHandler::SwitchPlayButton() {
    std::string caption = "PLAY";
    if (selectedDay) {
        Data::Level* level = DailyLevel(selectedDay->monthIndex, selectedDay->dayIndex);
        if (level != nullptr && level->record().clearCount > 0) {
            caption = selectedDay->dayIndex + 1 == CommonFunc::Today().Day() ? "REPLAY" : "Replay!";
        }
    }
    if (engine::TextMesh* text = startBtnText.Get()) {
        text->SetText(caption);
    }
    if (engine::GameObject* button = startBtn.Get()) {
        button->SetActive(true);
        CommonFunc::ActivateBtn(button, selectedDay.has_value() && VoDailyGameManager::IsDailyGameAvailable());
    }
}

void VoDailySceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (Pressed(button)) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    Back();
}

void VoDailySceneHandler::Back() {
    switch (prevScene) {
    case PrevScene::LEVEL:
        VoScene::Back(engine::VariantArray{levelScenePack, levelSceneLastLevel});
        break;
    case PrevScene::PLAY:
        VoScene::ChangeTo("PackageScene");
        break;
    case PrevScene::PACKAGE:
        VoScene::Back();
        break;
    }
}

void VoDailySceneHandler::OnClickPlay(engine::ToolkitButton* button) {
    if (Pressed(button) || !selectedDay || !VoDailyGameManager::IsDailyGameAvailable()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    if (!VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", "Level");
        return;
    }
    // The level starts after the interstitial, or at once when it cannot be loaded or shown.
    auto enter = [self = engine::Ref<VoDailySceneHandler>(this)] {
        if (VoDailySceneHandler* handler = self.Get()) {
            handler->OnEnterDaily();
        }
    };
    auto& loader = GoogleMobAds::VAZizAdLoadInterstitial::Instance();
    ::Test::SetOnFailedToShowEvent(loader, enter);
    ::Test::SetOnFailedToLoadEvent(loader, enter).ShowMobAd(enter);
}

void VoDailySceneHandler::OnEnterDaily() {
    if (!selectedDay) {
        return;
    }
    VoHeartManager::UseHeart(1);
    VoScene::ChangeTo("PlayScene", engine::VariantArray{selectedDay->monthIndex, selectedDay->dayIndex, true});
}
