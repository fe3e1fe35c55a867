#pragma once
// The analytics and remote-configuration facade: a persistent singleton. Init starts both services when
// FirebaseConfig::IsEnableFireBase is on; the end of the remote configuration's start-up raises
// FIRE_BASE_REMOTE_CFG_INIT on the main thread with the bool "FIRE_BASE_REMOTE_CFG_INIT" (true without error).
#include "foundation/SingletonZenda.h"

#include <string>

class FirebaseControl : public SingletonZenda<FirebaseControl> {
public:
    void Init();
    // "bool_game_link" once the remote configuration has started without error; false before and on failure.
    bool GetBoolGameVideoLink() const;
    // The analytics event "gamelinkout_nums" when analytics has started; the debug line always.
    void EventGameLinkOut();
    // A pack level's clear opened the next level; both counted from 1. The analytics event
    // "stage_stay_nums_{lvNum}" goes only for levels 1 to 10 of the first pack; the debug line always.
    void EventGameStage(int packNum, int lvNum);

    // An ad failed to load, failed to show, or did not load in time. Debug lines only; the analytics events
    // come with the analytics sender.
    void EventGameAdFailLoad();
    void EventGameAdFailShow();
    void EventGameAdFailTimeOut();

    bool IsRemoteConfigReady() const { return remoteConfigReady_; }

private:
    void OnRemoteConfigDone(const std::string& errorText);
    bool analyticsStarted_ = false;
    bool remoteConfigReady_ = false;
};
