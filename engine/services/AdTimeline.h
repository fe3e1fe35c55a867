#pragma once
// The desktop timeline of the advertisement stand-in's "auto" kinds, in seconds of unscaled time: the one place
// its lengths are kept.
namespace engine {

struct AdTimeline {
    // A load ends this long after the call.
    static constexpr double kLoadSeconds = 0.5;
    // Headless, an interstitial or app-open card, the banner's page and the inspector close after this long.
    static constexpr double kHeadlessCloseSeconds = 2.0;
    // A rewarded card earns when its countdown of this length ends.
    static constexpr double kRewardSeconds = 5.0;
    // A rewarded card closes this long after it earned, with or without a player at the window.
    static constexpr double kCloseAfterRewardSeconds = 0.5;
    // Frames step by sums of 1 / rate, which miss a round time by a hair: a timer within this of its time is due.
    static constexpr double kDueTolerance = 1e-4;
};

} // namespace engine
