/*
 * Offers one booster for coins or for a rewarded ad, and closes with the player's choice as the
 * answer: Coin, Ad or None. Entering the popup stores the booster's id and price and starts a new
 * numbered opening; the buttons, the escape key and the ad's callback then all end in Close, which
 * lets one answer through per opening. No coins are taken here: a purchase checks the balance and
 * passes the answer on.
 */
#include "play/VoPurchaseItemPopupHandler.h"

#include "economy/VoCoinManager.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

#include <array>
#include <utility>

namespace {

// Doubles as the list of known boosters: an id without an entry gets an empty description and no
// picture.
constexpr std::array<std::pair<const char*, const char*>, 4> kDescriptions{{
    {"hint", "It shows a pair of tiles!"},
    {"shuffle", "It shuffles\ntiles instantly!"},
    {"bomb", "It removes three random\npairs of tiles!"},
    {"timer", "It adds 30 seconds!"},
}};

} // namespace

VoPurchaseItemPopupHandler::VoPurchaseItemPopupHandler() {
    AnswerMessage("DoDataExchange", &VoPurchaseItemPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoPurchaseItemPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoPurchaseItemPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoPurchaseItemPopupHandler::OnEscape);
}

std::string VoPurchaseItemPopupHandler::Description(const std::string& id) {
    for (const auto& [name, text] : kDescriptions) {
        if (id == name) {
            return text;
        }
    }
    return {};
}

void VoPurchaseItemPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // Makes a late ad reward recognisable: one requested in opening 3 that arrives in opening 4
    // fails the comparison in OnAdRewarded.
    ++opening_;
    answered_ = false;
    const engine::VariantArray* values = param.GetArray();
    if (values != nullptr && values->size() >= 2 && (*values)[0].Is<std::string>() && (*values)[1].Is<int>()) {
        itemName = (*values)[0].Get<std::string>();
        itemPrice = (*values)[1].Get<int>();
    } else {
        engine::Log::Error("VoPurchaseItemPopupHandler.OnEnterPopup : the parameter is not {string id, int price}");
        itemName.clear();
        itemPrice = 0;
    }
    const std::string description = Description(itemName);
    if (engine::Sprite* image = itemImage.Get()) {
        // Only the four boosters have a picture.
        if (description.empty() || !image->SetSprite("icon_props_" + itemName)) {
            image->ClearSprite();
        }
    }
    if (engine::TextMesh* text = itemPriceText.Get()) {
        text->SetText(std::to_string(itemPrice));
    }
    if (engine::TextMesh* text = itemDescText.Get()) {
        text->SetText(engine::TextFormat::ToUpper(description));
    }
}

void VoPurchaseItemPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    // Also covers a popup that leaves without going through Close, so a waiting RetryAdClose
    // stops.
    answered_ = true;
}

bool VoPurchaseItemPopupHandler::Ignored(const engine::Ref<engine::ToolkitButton>& button) {
    return VoScene::IsPopupShowing() || (button.Get() != nullptr && button->isPressed());
}

// Asks without closing, so that a purchase can be refused before any sound plays or the store
// opens.
bool VoPurchaseItemPopupHandler::CanClose() const {
    return !answered_ && VoScene::CanClosePopup(gameObject());
}

// The answer counts as given once the scene accepts the close; after a refusal the popup can still
// be answered, which RetryAdClose relies on.
bool VoPurchaseItemPopupHandler::Close(ExchangeType answer) {
    if (answered_ || !VoScene::ClosePopupOnTop(gameObject(), answer)) {
        return false;
    }
    answered_ = true;
    return true;
}

void VoPurchaseItemPopupHandler::OnClickPurchase() {
    if (Ignored(purchaseBtn) || !CanClose()) {
        return;
    }
    // With 50 coins and a price of 60 the store opens and this popup stays unanswered, so the
    // player can press again afterwards.
    if (!VoCoinManager::HasEnoughCoin(itemPrice)) {
        VoKWSoundHelper::Play("button_common");
        VoScene::ShowPopup(VoStorePopupHandler::kPopupName);
        return;
    }
    VoKWSoundHelper::Play("button_buy");
    Close(ExchangeType::Coin);
}

void VoPurchaseItemPopupHandler::OnClickAd() {
    if (Ignored(adBtn) || answered_) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // The callback holds a Ref instead of a bare pointer because the popup may be gone when the
    // reward arrives.
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd(
        [self = engine::Ref<VoPurchaseItemPopupHandler>(this), opening = opening_] {
            if (VoPurchaseItemPopupHandler* handler = self.Get()) {
                handler->OnAdRewarded(opening);
            }
        });
}

void VoPurchaseItemPopupHandler::OnAdRewarded(int opening) {
    if (opening != opening_ || answered_ || Close(ExchangeType::Ad)) {
        return;
    }
    // Another popup is on top or a show or close runs: try again each frame.
    StartCoroutine(RetryAdClose(opening));
}

// Checking answered_ alone would not do: the next OnEnterPopup sets it back to false, and an old
// loop would then close the new opening.
engine::Routine VoPurchaseItemPopupHandler::RetryAdClose(int opening) {
    while (opening == opening_ && !answered_ && !Close(ExchangeType::Ad)) {
        co_await engine::NextFrame();
    }
}

void VoPurchaseItemPopupHandler::OnClickClose() {
    if (Ignored(closeBtn)) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    Close(ExchangeType::None);
}

void VoPurchaseItemPopupHandler::OnEscape() {
    Close(ExchangeType::None);
}
