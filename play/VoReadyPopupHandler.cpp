/*
 * Fills a level-start popup from its parameter and closes it with a play or cancel answer. On
 * entry ReadParam checks the parameter and sets the pack and level fields; the title, score,
 * stars, collectables and missions are then drawn from those fields, so nothing is filled unless
 * it succeeds. A play tap passes the tap and start checks, then closes at once or by way of an
 * interstitial, depending on the level index. The mission cells point at objects owned by
 * missions_, so both lists are replaced together. The rate date and the rating go into the shared
 * game record, which is saved after each change.
 */
#include "play/VoReadyPopupHandler.h"

#include <algorithm>
#include <string>

#include "board_rules/Level.h"
#include "board_rules/data_source/AppConfigBoardLog.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_rules/data_source/EngineBoardRandom.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/HudLayout.h"
#include "board_view/VoMissionItem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "engine/text/TextFormat.h"
#include "engine/text/WallClock.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

namespace {

// Levels below this index start without an interstitial.
constexpr int kFirstAdLevel = 3;
// Caps the loop in SetMissions, whose x positions are worked out for one or two cells only.
constexpr std::size_t kMaxMissionCells = 2;
constexpr const char* kCollectAtlas = "atlases/collect";

// The texts passed in begin with a method name, so a log line reads
// "VoReadyPopupHandler.OnEnterPopup : ...".
void LogError(const std::string& text) {
    engine::Log::Error("VoReadyPopupHandler." + text);
}

// The missions a level without its own list plays (one CLEAR over its tiles), counted by the rules themselves.
void DefaultMissions(int pack, int level, std::vector<std::int32_t>& types, std::vector<std::int32_t>& amounts) {
    // The random source, log and level source are locals that the rules object works with, so they
    // are declared before it and outlive it. Only plain numbers are copied out, and nothing points
    // into the rules afterwards.
    EngineBoardRandom random;
    AppConfigBoardLog log;
    const DataLevelRecordSource source;
    const Level rules(pack, level, nullptr, false, source, BoardServices{random, log});
    for (const auto& mission : rules.Missions()) {
        // Type and amount are pushed as a pair and null missions are skipped in both lists, so
        // index i means the same mission in each.
        if (mission != nullptr) {
            types.push_back(static_cast<std::int32_t>(mission->Type()));
            amounts.push_back(mission->TargetAmount());
        }
    }
}

} // namespace

// Ties message names to methods. SetMissions and OnCloseHavingFunPopup are not registered here, so
// they are reached by a direct call.
VoReadyPopupHandler::VoReadyPopupHandler() {
    AnswerMessage("DoDataExchange", &VoReadyPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoReadyPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoReadyPopupHandler::OnLeavePopup);
    AnswerMessage("OnClickPlay", &VoReadyPopupHandler::OnClickPlay);
    AnswerMessage("OnClickClose", &VoReadyPopupHandler::OnClickClose);
    AnswerMessage("OnEscape", &VoReadyPopupHandler::OnEscape);
}

// Written out because missions_ holds unique_ptr and cannot be copied. missionItems is left out
// with it: a copied cell reference would lead both handlers to hand the same cell back. The pack
// and level pointers are copied as they are, so both handlers refer to the same game data.
VoReadyPopupHandler::VoReadyPopupHandler(const VoReadyPopupHandler& other)
    : engine::Behaviour(other), IPopupWnd(other), cam(other.cam), curtain(other.curtain), titleText(other.titleText),
      scoreText(other.scoreText), collectionImages(other.collectionImages), missionRoot(other.missionRoot),
      stars(other.stars), playButton(other.playButton), closeButton(other.closeButton), currentPack(other.currentPack),
      currentLv(other.currentLv), packNum(other.packNum), lvNum(other.lvNum), fromClear(other.fromClear) {}

void VoReadyPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    if (!ReadParam(param)) {
        return;
    }
    // currentLv is non-null from here on, since ReadParam returns true only after finding the
    // level; FillCollectables relies on currentPack in the same way.
    const Data::LevelRecord& record = currentLv->record();
    if (engine::TextMesh* title = titleText.Get()) {
        // lvNum counts from zero, so index 0 is titled "Level 1".
        title->SetText("Level " + std::to_string(lvNum + 1));
    }
    if (engine::TextMesh* score = scoreText.Get()) {
        score->SetText(engine::TextFormat::Format("{0:n0}", record.bestScore));
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (engine::GameObject* star = stars[i].Get()) {
            // Star i is lit while i is below the earned count: with 2 earned, stars 0 and 1 show
            // and star 2 is hidden. Each star is set either way, so a reopened popup keeps none
            // from the level before.
            star->SetActive(static_cast<int>(i) < record.earnedStar);
        }
    }
    FillCollectables();

    std::vector<std::int32_t> types;
    std::vector<std::int32_t> amounts;
    // Only a missing list brings in the default missions; a list that is present but empty shows
    // no cells.
    if (currentLv->missionTypes) {
        types = *currentLv->missionTypes;
        amounts = Data::Items(currentLv->missionAmounts);
    } else {
        DefaultMissions(packNum, lvNum, types, amounts);
    }
    SetMissions(types, amounts);

    if (fromClear) {
        StampRateDate();
    }
}

// Checks everything first and assigns the fields last, so a refused parameter leaves the fields of
// the previous opening unchanged.
bool VoReadyPopupHandler::ReadParam(const engine::Variant& param) {
    const engine::VariantArray* values = param.GetArray();
    if (values == nullptr) {
        LogError("OnEnterPopup : the parameter is not an object array (" + param.TypeName() + "); not filled");
        return false;
    }
    // The size test comes first, so the elements are read only when they exist. {2, 5} is accepted
    // and leaves fromClear false, while a third element that is not a bool refuses the whole
    // parameter.
    if (values->size() < 2 || !(*values)[0].Is<int>() || !(*values)[1].Is<int>() ||
        (values->size() > 2 && !(*values)[2].Is<bool>())) {
        LogError("OnEnterPopup : the parameter is not {int pack, int level, bool from-clear}; not filled");
        return false;
    }
    const int pack = (*values)[0].Get<int>();
    const int level = (*values)[1].Get<int>();
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        LogError("OnEnterPopup : no game data; not filled");
        return false;
    }
    const auto& packs = Data::Items(root->packages);
    // The range test guards the index, so a pack number outside the list gives null instead of a
    // read past its end. The entry itself may also be null; both cases end in the same log line
    // below.
    Data::Package* found = pack >= 0 && static_cast<std::size_t>(pack) < packs.size() ? packs[pack].get() : nullptr;
    const auto* levels = found != nullptr ? &Data::Items(found->levels) : nullptr;
    if (levels == nullptr || level < 0 || static_cast<std::size_t>(level) >= levels->size() ||
        (*levels)[level] == nullptr) {
        LogError("OnEnterPopup : no level " + std::to_string(level) + " in pack " + std::to_string(pack) +
                 "; not filled");
        return false;
    }
    packNum = pack;
    lvNum = level;
    fromClear = values->size() > 2 && (*values)[2].Get<bool>();
    currentPack = found;
    currentLv = (*levels)[level].get();
    return true;
}

void VoReadyPopupHandler::FillCollectables() {
    const auto& entries = Data::Items(currentPack->collections);
    // ReadParam has refused negative levels, so the cast keeps the value.
    if (static_cast<std::size_t>(lvNum) >= entries.size()) {
        LogError("FillCollectables : pack " + std::to_string(packNum) + " has no collectables for level " +
                 std::to_string(lvNum));
        return;
    }
    const auto& ids = Data::Items(entries[lvNum].collection);
    const auto atlas = engine::SpriteCollection::Get(kCollectAtlas);
    for (std::size_t i = 0; i < collectionImages.size(); ++i) {
        engine::Sprite* image = collectionImages[i].Get();
        if (image == nullptr) {
            continue;
        }
        // A level gives fewer collectables than there are places: the spare places stay empty rather than
        // showing another level's pieces.
        const bool shown = i < ids.size();
        image->gameObject()->SetActive(shown);
        // Without the atlas the place is still switched on or off, but its sprite is left alone.
        if (shown && atlas != nullptr) {
            // Pack 2 with collectable id 7 gives the sprite name "c_2_7"; the pack number is the
            // zero-based index.
            image->SetSprite(atlas, "c_" + std::to_string(packNum) + "_" + std::to_string(ids[i]));
        }
    }
}

void VoReadyPopupHandler::SetMissions(const std::vector<std::int32_t>& types,
                                      const std::vector<std::int32_t>& amounts) {
    // The cells are handed back before missions_ is cleared, because each was given a raw pointer
    // to one of those missions. Clearing first would leave them pointing at destroyed objects.
    for (const auto& ref : missionItems) {
        if (VoMissionItem* cell = ref.Get()) {
            cell->Abandon();
        }
    }
    missionItems.clear();
    missions_.clear();

    // The cells come from the board's template; the popup may be opened before any board was built.
    RegisterHudTemplates();
    // The row holds two cells; a third mission (a level's clock) is not shown here.
    const std::size_t count = std::min(types.size(), kMaxMissionCells);
    for (std::size_t i = 0; i < count; ++i) {
        const int type = types[i];
        // The type is checked before the cast to the enum. A list of amounts shorter than the
        // types drops the missions without one: two types with one amount show only the first.
        if (type < static_cast<int>(VoMission::MType::CLEAR) || type > static_cast<int>(VoMission::MType::BABYBIRD) ||
            i >= amounts.size()) {
            LogError("SetMissions : mission " + std::to_string(i) + " (type " + std::to_string(type) +
                     ") has no kind or amount; not shown");
            continue;
        }
        engine::GameObject* parent = missionRoot.Get();
        auto* cell =
            VoKWPool::GetItem<VoMissionItem>(kMissionItemName, parent != nullptr ? parent->transform() : nullptr);
        if (cell == nullptr) {
            LogError("SetMissions : no mission cell from the pool");
            continue;
        }
        // Each mission is allocated on its own, so the pointer given to the cell stays valid when
        // the vector grows.
        missions_.push_back(std::make_unique<VoMission>(static_cast<VoMission::MType>(type), amounts[i]));
        // Puts the cell and its children on the popup's layer, whatever layer the pool delivered
        // them with.
        SetLayerRecursively(cell->gameObject(), gameObject()->layer());
        cell->Init(missions_.back().get(), VoMissionItem::ItemType::READY);
        // A single mission sits in the centre; two sit 1.5 to either side of it.
        const float x = count == 1 ? 0.0f : (i == 0 ? -1.5f : 1.5f);
        cell->transform()->SetLocalPosition({x, 0.0f, -1.0f});
        cell->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Remembered so that the next SetMissions call can hand this cell back.
        missionItems.emplace_back(cell);
    }
}

void VoReadyPopupHandler::StampRateDate() {
    // Set before the data check, so the flag holds even when there is no record to stamp.
    VoDirector::isRatePopupOpened = true;
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr) {
        LogError("OnEnterPopup : no game record for the rate date");
        return;
    }
    // The time is written as zeros, so stamps made on the same day are equal.
    root->gameData->record().rateDate = engine::WallClock::Now().ToString("yyyy/MM/dd 00:00:00");
    root->gameData->SaveContext();
}

void VoReadyPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

// A missing button counts as not pressed, so only a popup being shown can block its tap.
bool VoReadyPopupHandler::IsTapBlocked(const engine::Ref<engine::ToolkitButton>& button) {
    if (VoScene::IsPopupShowing()) {
        return true;
    }
    const engine::ToolkitButton* tapped = button.Get();
    return tapped != nullptr && tapped->isPressed();
}

void VoReadyPopupHandler::OnClickPlay() {
    if (IsTapBlocked(playButton)) {
        return;
    }
    VoDirector* director = VoDirector::instance();
    if (director == nullptr) {
        LogError("OnClickPlay : no director for the start check");
        return;
    }
    // A refused start leaves the popup open and plays no click sound.
    if (!director->IsStartGame()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // Indices 0 to 2, titled "Level 1" to "Level 3", close straight away in every pack.
    if (lvNum < kFirstAdLevel) {
        OnEnterPlay();
        return;
    }
    // Whichever way the interstitial ends, the level starts; a dropped request runs none of them.
    engine::Ref<VoReadyPopupHandler> self(this);
    // The callback may run after the popup has gone, so it holds a Ref and looks the handler up
    // when it runs, not a plain this.
    const auto enter = [self] {
        if (VoReadyPopupHandler* handler = self.Get()) {
            handler->OnEnterPlay();
        }
    };
    // Both failure callbacks are set before the show call, so a failure reported during that call
    // already finds them.
    auto& loader = GoogleMobAds::VAZizAdLoadInterstitial::Instance();
    ::Test::SetOnFailedToLoadEvent(loader, enter);
    ::Test::SetOnFailedToShowEvent(loader, enter).ShowMobAd(enter);
}

void VoReadyPopupHandler::OnEnterPlay() {
    VoScene::ClosePopup(kPopupName, "Play");
}

void VoReadyPopupHandler::OnClickClose() {
    if (IsTapBlocked(closeButton)) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, "Cancel");
}

// Gives the same answer as the close button, but without its tap check or sound.
void VoReadyPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, "Cancel");
}

void VoReadyPopupHandler::OnCloseHavingFunPopup(const engine::Variant& result) {
    if (!result.Is<bool>()) {
        return;
    }
    if (result.Get<bool>()) {
        // The callback captures nothing and fetches the game data afresh, so it does not depend on
        // this handler still existing when the rating is answered.
        VoScene::ShowPopup("RatePopup", {}, [](const engine::Variant& rated) {
            if (!rated.Is<bool>() || !rated.Get<bool>()) {
                return;
            }
            Data::Root* root = DataContainer::Data();
            if (root == nullptr || root->gameData == nullptr) {
                LogError("OnCloseHavingFunPopup : no game record for the rating");
                return;
            }
            Data::GameDataRecord& record = root->gameData->record();
            // The saved flag keeps the event to the first rating. It is raised before the flag is
            // set, so subscribers still read isRated as false.
            if (!record.isRated) {
                onRated.Raise();
            }
            record.isRated = true;
            root->gameData->SaveContext();
        });
    } else {
        VoScene::ShowPopup("FeedbackPopup");
    }
}
