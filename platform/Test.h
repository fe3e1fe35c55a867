/*
 * Puts callbacks into an ad loader: each setter names one AdSlots member and moves the action into
 * it through SetSlot. It then returns the loader it was given, so several slots can be filled in
 * one expression before the show request. The class holds no state of its own.
 */
#pragma once
// Fluent setters of a loader's callback slots, chained in front of a show request:
//     Test::SetOnFailedToLoadEvent(VAZizAdLoadInterstitial::Instance(), next).ShowMobAd(next);
// For the interstitial and rewarded loaders they stage the slots for the next show attempt (see VAZizAdLoadBase).
#include <functional>
#include <type_traits>

#include "platform/VAZizAdLoadBase.h"

class Test {
public:
    // T is deduced as the caller's loader type rather than the base, so the chain can end in a
    // method that only the concrete loader declares. The constraint turns other types away at
    // compile time.
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnLoadedEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdLoadedEvent, std::move(action));
        return t;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnOpeningEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdOpeningEvent, std::move(action));
        return t;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnFailedToLoadEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdFailedToLoadEvent, std::move(action));
        return t;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnFailedToShowEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdFailedToShow, std::move(action));
        return t;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnPaidEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdPaidEvent, std::move(action));
        return t;
    }
    // The one setter whose action takes an argument, the reward; the other actions take none.
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnAdRewardEvent(T& t, std::function<void(const engine::Reward&)> action) {
        t.SetSlot(&AdSlots::OnAdRewardEvent, std::move(action));
        return t;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnAdPurchaseClosedEvent(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnAdPurchaseClosed, std::move(action));
        return t;
    }
    // As in the other setters, the action is taken by value and moved on, so a caller passing a
    // named function keeps its own copy for the show request.
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnNoRewardAdClosed(T& t, std::function<void()> action) {
        t.SetSlot(&AdSlots::OnNoRewardAdClosed, std::move(action));
        return t;
    }
};
