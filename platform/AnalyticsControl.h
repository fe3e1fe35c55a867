#pragma once
// Sends the game's analytics events, one operation per event, each a name without parameters (the numbers that
// matter are part of the name, AnalyticsConfig). The facade FirebaseControl owns the one instance and calls it only
// while analytics is ready; the conditions of when an event is due sit with the game code that raises it.
#include <functional>
#include <string>

class AnalyticsControl {
public:
    // The stage event goes for the first clears of levels 1 to RECORD_LV_COUNT of the first pack only.
    static constexpr int RECORD_LV_COUNT = 10;

    // Analytics needs no set-up of its own: answers success (the empty text) at once.
    void Init(const std::function<void(const std::string&)>& callback);

    // Both counted from 1; "stage_stay_nums_{lvNum}" only for pack 1 and levels 1 to RECORD_LV_COUNT.
    void EventGameStage(int packNum, int lvNum);
    // Booster: hint 1, bomb 2, shuffle 3, timer 4.
    void EventGameProps(int id);
    // The pack counted from 1.
    void EventGameCollection(int id);
    // Outfit: "cap" 1, "mustache" 2, "tshirt" 3, "ball" 4, "ghostcostume" 5.
    void EventGameDecorateTag(int id);
    void EventGameHeartBuy(int id);
    void EventVideoRefillEnergy();
    void EventGoldenCoinRefillEnergy();
    void EventGameReliveCostCoin();
    void EventGameReliveWatchAd();
    void EventGameWatchVideoGetCion();
    void EventDailySpinWatchVideo();
    void BreakUpperLimit();
    void EventGameLinkOut();
    void EventGameAdFailLoad();
    void EventGameAdFailShow();
    void EventGameAdFailTimeOut();

    // The service's standard events, with a placeholder character "test_user" and the value 1.
    void EventLogin();
    void EventPostScore();
    void EventLevelUp();
    void EventAchievement();
};
