#pragma once
// The handler of the continue offer, one class behind the two popups "ContinueAsetPopup" and "ContinuePopup". The
// play scene opens it, with the level paused, when a level ends without a win but can go on: a shuffle for a board
// with no pair left (STUCK, LOSE) or extra time for a clock run out (TIMEOVER). It only chooses and, for coins,
// pays; it closes with a short answer and the play scene carries the continue out.
//
// Parameter: {RiZadezad::GameState, int bought this level, bool, bool tutorial continue}.
// Answers: "Use" (the wallet holds the matching booster, "shuffle" or "timer"; the play scene takes it from the
// wallet), "Coin" (paid here: 60 coins, 10 more for each shuffle or time extension bought in the level), "ShowAd"
// (after an earned rewarded video), "Free" (tutorial continue only, which offers nothing else), "GiveUp". Only the
// first answer of an opening counts.
//
// The offer answers only while it is the top popup with no show or close running, so it never closes another
// popup: a tap meanwhile is ignored (a coin tap pays nothing), and a video reward waits for the first frame it can
// close, unless the offer has answered or left by then.
//
// Over the offer a still copy of the play screen's mission row (pictures and texts only) keeps the missions in
// sight, with the run-out clock for TIMEOVER; the copy is made on entry and destroyed on leave.
#include "board_rules/RiZadezadGameState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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
    // A copy takes the references set by the layout, not an opening's state or mission copy.
    VoContinuePopupHandler(const VoContinuePopupHandler& other);

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // The same as the give-up button.
    void OnEscape();
    void OnClickUse();
    void OnClickCoin();
    void OnClickShowAd();
    void OnClickFree();
    void OnClickGiveUp();
    // Does nothing.
    void ShowHeartInfo() {}

    RiZadezadGameState type = RiZadezadGameState::STUCK;
    int needCoin = kBasePrice;
    bool isTutorial = false;
    bool hasItem = false;
    bool isDone = false;
    engine::Ref<engine::GameObject> topMissionRoot; // the still copy of the mission row, while open

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> titleText;
    engine::Ref<engine::TextMesh> descText;
    engine::Ref<engine::GameObject> shuffleRoot;
    engine::Ref<engine::GameObject> timerRoot;
    engine::Ref<engine::GameObject> normalBtnRoot;
    engine::Ref<engine::GameObject> useBtnRoot;
    engine::Ref<engine::GameObject> coinBtnRoot;
    engine::Ref<engine::TextMesh> continueText;
    engine::Ref<engine::TextMesh> coinAmount;
    engine::Ref<engine::GameObject> tutorialBtnRoot;
    engine::Ref<engine::GameObject> itemInfo;
    engine::Ref<engine::GameObject> heartInfo;
    engine::Ref<engine::GameObject> topTimer;
    engine::Ref<engine::GameObject> topMissionParent;

private:
    // False (logged) when the parameter is not the four values of an offer.
    bool ReadParam(const engine::Variant& param);
    void SetTopUI();
    void Init();
    void SetUIWithType(RiZadezadGameState state);
    void DestroyTopMission();
    // Logs and closes with `answer` when the close can go ahead now; false (nothing done) otherwise.
    bool CloseConitnuePopup(const std::string& answer);
    // Answers `answer` for a tap: ignored once answered, or while the close cannot go ahead.
    void AnswerTap(const char* answer);
    engine::Routine CoCloseWithAd(int opening);

    int opening_ = 0; // counts the openings, so a late reward knows its own
};
