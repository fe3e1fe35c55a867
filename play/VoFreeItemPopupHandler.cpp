#include "play/VoFreeItemPopupHandler.h"

#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/SaveScope.h"
#include "foundation/VoKWSoundHelper.h"
#include "play/UIUX.h"
#include "scene_framework/VoScene.h"

#include <array>

namespace {

// The boosters in the order their tutorials unlock them, so the first n are the unlocked ones.
constexpr std::array<const char*, 3> kBoosters{"shuffle", "hint", "bomb"};
constexpr std::array<const char*, 3> kPictures{"icon_props_shuffle", "icon_props_hint", "icon_props_bomb"};
constexpr const char* kClaimLabel = "UX_freeBooster";

int UnlockedCount() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr)
        return 0;
    int n = 0;
    for (const char* id : kBoosters) {
        if (root->gameData->IsItemUnlocked(id))
            ++n;
    }
    return n;
}

} // namespace

VoFreeItemPopupHandler::VoFreeItemPopupHandler() {
    AnswerMessage("DoDataExchange", &VoFreeItemPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoFreeItemPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoFreeItemPopupHandler::OnLeavePopup);
}

void VoFreeItemPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    claimed_ = false;
    const int n = UnlockedCount();
    choosenItem = n - 1;
    if (engine::GameObject* picture = coin.Get())
        picture->SetActive(n == 0);
    if (engine::Sprite* picture = item.Get())
        picture->gameObject()->SetActive(n > 0);
    if (engine::TextMesh* label = count.Get())
        label->SetText("x1");
    if (n > 0) {
        const int r = engine::Random::Range(0, n);
        if (engine::Sprite* picture = item.Get())
            picture->SetSprite(engine::SpriteCollection::Get("atlases/economy"),
                               kPictures[static_cast<std::size_t>(r)]);
        if (r == 0) {
            if (engine::TextMesh* label = count.Get())
                label->SetText("x" + std::to_string(kFreeShuffles));
        }
        choosenItem = r;
    }
}

void VoFreeItemPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoFreeItemPopupHandler::OnClickClaim() {
    // Given once, and only with a close that goes ahead.
    if (claimed_ || !VoScene::CanClosePopup(gameObject()))
        return;
    claimed_ = true;
    VoKWSoundHelper::Play("button_common");
    // The gift and the mark that the offer is used up reach the disk in one commit.
    engine::SaveScope claim;
    UIUX::SetFreeFailBoosterUser(false);
    switch (choosenItem) {
    case 0:
        Kelpwise::Wallet::Gain("shuffle", kFreeShuffles, kClaimLabel);
        break;
    case 1:
        Kelpwise::Wallet::Gain("hint", 1, kClaimLabel);
        break;
    case 2:
        Kelpwise::Wallet::Gain("bomb", 1, kClaimLabel);
        break;
    default:
        Kelpwise::Wallet::Gain("coin", kFreeCoins, kClaimLabel);
        break;
    }
    // Nothing shows the gift as received but the close; a failed commit has been told to the player.
    claim.Commit();
    VoScene::ClosePopup(kPopupName);
}
