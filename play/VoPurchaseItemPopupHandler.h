#pragma once
// The handler of "PurchaseItemPopup", which sells one booster during a level: the booster's picture, its
// description and its price in coins, a coin button, an advertisement button and a close button. The parameter is
// {string booster id, int price}. It answers an ExchangeType: Coin when the player has enough coins and chose to
// pay (the play scene spends them after the close), Ad once a rewarded video has earned its reward, None when
// closed. With too few coins the coin button opens the store over the popup.
//
// The popup closes only while it is on top and no popup shows or closes, so a late reward never closes another
// popup: a reward that finds the close refused tries again every frame until the popup has answered or left.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "play/ExchangeType.h"
#include "scene_framework/IPopupWnd.h"

#include <string>

namespace engine {
class Sprite;
class TextMesh;
class ToolkitButton;
} // namespace engine

class VoPurchaseItemPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "PurchaseItemPopup";

    VoPurchaseItemPopupHandler();
    VoPurchaseItemPopupHandler(const VoPurchaseItemPopupHandler&) = default;

    // The description of a booster id, as written ("" for any other id).
    static std::string Description(const std::string& id);

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickPurchase();
    void OnClickAd();
    void OnClickClose();
    // The escape message closes with None (nothing in the game sends it).
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::Sprite> itemImage;
    engine::Ref<engine::TextMesh> itemDescText;
    engine::Ref<engine::TextMesh> itemPriceText;
    engine::Ref<engine::ToolkitButton> purchaseBtn;
    engine::Ref<engine::ToolkitButton> adBtn;
    engine::Ref<engine::ToolkitButton> closeBtn;

    std::string itemName; // the booster id
    int itemPrice = 0;

private:
    // A tap is ignored while a popup's show runs or while the tapped button still reports itself pressed.
    static bool Ignored(const engine::Ref<engine::ToolkitButton>& button);
    // On top, with no show or close running, and not yet answered.
    bool CanClose() const;
    // Closes with the answer when it can go ahead now; false (nothing done) otherwise.
    bool Close(ExchangeType answer);
    void OnAdRewarded(int opening);
    engine::Routine RetryAdClose(int opening);

    // Counts the openings, so a reward of an earlier opening finds the popup gone.
    int opening_ = 0;
    bool answered_ = true;
};
