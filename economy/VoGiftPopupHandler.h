#pragma once
// The handler of "GiftPopup": a level's gift or a pack-clear message. Its parameter is an array: the presentation
// ("gift", "clear" or "last") and, when more is passed, the gift type and its amount; missing or mistyped elements
// read as "" and 0. It closes with null.
//
// Two button modes: reward mode (close and reward) and get mode (get alone). A "heart" gift shows the heart group
// and is granted by get as the heart gift of pack 0, level 15; any other gift shows its picture and amount.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoGiftPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "GiftPopup";

    // Raised by the reward button, after the popup's close was asked for.
    inline static engine::Event<> onClickReward;

    VoGiftPopupHandler();
    VoGiftPopupHandler(const VoGiftPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    void OnClickGet();
    void OnClickReward();

    // No subscribers; for tests.
    static void ResetStatics() { onClickReward.Clear(); }

    // Set by the layout.
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::GameObject> decoration;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> rewardBtn;
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::GameObject> heartGroup;
    engine::Ref<engine::GameObject> itemGroup;
    engine::Ref<engine::Sprite> itemImage;
    engine::Ref<engine::TextMesh> itemAmount;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

private:
    void SetRewardMode(bool reward);
    void SetGift(const std::string& type, int amount);
    // Shut against a second close, and closed with null; false when the close was refused.
    bool Close();

    std::string giftType;
    bool isClosed = false;
};
