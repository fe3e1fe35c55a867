#pragma once
// The handler of the continue offer, one class behind the two popups "ContinueAsetPopup" and "ContinuePopup". The
// play scene opens it, with the level paused, when a level ends without a win but can go on: a shuffle for a board
// with no pair left (STUCK, LOSE) or extra time for a clock run out (TIMEOVER). It only chooses; it closes with a
// short answer and the play scene carries the continue out.
//
// Parameter: {RiZadezad::GameState, int bought this level, bool, bool tutorial continue}.
// Answers: "Use" (the wallet holds the matching booster, "shuffle" or "timer"; the play scene takes it from the
// wallet), "Free" (tutorial continue only), "GiveUp" (always). Only the first answer of an opening counts.
//
// Least form: no "Coin" answer (no charging yet) and no "ShowAd" answer (no rewarded advertisement yet); without a
// booster outside the tutorial only giving up is offered. The coin price is kept for the coin button to come. The
// copy of the mission row, the top timer and the continue log line come later.
#include "board_rules/RiZadezadGameState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <string>

class VoContinuePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kAsetPopupName = "ContinueAsetPopup";
    static constexpr const char* kPopupName = "ContinuePopup";
    static constexpr int kBasePrice = 60;
    static constexpr int kPriceStep = 10;

    VoContinuePopupHandler();
    VoContinuePopupHandler(const VoContinuePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickUse();
    void OnClickFree();
    void OnClickGiveUp();

    RiZadezadGameState type = RiZadezadGameState::STUCK;
    int needCoin = kBasePrice;
    bool isTutorial = false;
    bool hasItem = false;
    bool isDone = false;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> titleText;
    engine::Ref<engine::TextMesh> descText;
    engine::Ref<engine::GameObject> shuffleRoot;
    engine::Ref<engine::GameObject> timerRoot;
    engine::Ref<engine::GameObject> normalBtnRoot;
    engine::Ref<engine::GameObject> useBtnRoot;
    engine::Ref<engine::GameObject> tutorialBtnRoot;

private:
    // False (logged) when the parameter is not the four values of an offer.
    bool ReadParam(const engine::Variant& param);
    void SetUIWithType(RiZadezadGameState state);
    void CloseConitnuePopup(const std::string& answer);
};
