/*
 * Drives the connection reports from the simulated device through PlatformControl. A registration
 * stores a callback, reports arrive with later frames, and the first connected one calls it and
 * drops it, after which reports only change the state. Other tests feed the report text in
 * directly, or as a native message, to pin which texts count as connected. The fixture resets the
 * device and the controller around each test, so each one registers anew.
 */
#include "platform/PlatformControl.h"

#include <string>
#include <vector>

#include "tests/platform/PlatformFixture.h"

namespace {

using PlatformControlTest = PlatformFixture;

TEST_F(PlatformControlTest, TheFirstConnectedReportArrivesOnALaterFrameAndCallsBackOnce) {
    PlatformControl* control = PlatformControl::Instance();
    std::vector<bool> calls;
    control->RegisterNetworkChange([&](bool connected) { calls.push_back(connected); });
    EXPECT_FALSE(control->IsNetConnect());
    EXPECT_TRUE(calls.empty()) << "never inside the registration";

    engine::Engine::Step(1);
    EXPECT_TRUE(control->IsNetConnect());
    EXPECT_EQ(calls, std::vector<bool>{true});

    // Later reports only update the state; the callback was dropped.
    engine::DeviceBridge::SetConnected(false);
    engine::Engine::Step(1);
    EXPECT_FALSE(control->IsNetConnect());
    engine::DeviceBridge::SetConnected(true);
    engine::Engine::Step(1);
    EXPECT_TRUE(control->IsNetConnect());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PlatformControlTest, OfflineKeepsTheCallbackWaitingUntilTheDeviceConnects) {
    engine::DeviceBridge::SetConnected(false);
    PlatformControl* control = PlatformControl::Instance();
    int calls = 0;
    control->RegisterNetworkChange([&](bool) { ++calls; });
    // The offline report is delivered in these frames but does not use up the callback, which
    // stays armed for the first connected one.
    engine::Engine::Step(3);
    EXPECT_FALSE(control->IsNetConnect());
    EXPECT_EQ(calls, 0);

    engine::DeviceBridge::SetConnected(true);
    // Changing the device's state only queues a report; the callback waits for the next frame.
    EXPECT_EQ(calls, 0);
    engine::Engine::Step(1);
    EXPECT_TRUE(control->IsNetConnect());
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformControlTest, OnlyAPositiveDecimalCountsAsConnected) {
    PlatformControl* control = PlatformControl::Instance();
    // The whole text must be a decimal int above zero: no sign, blank, fraction or number beyond int.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},   {"2", true},   {"0", false},         {"", false},           {"abc", false},
        {"-1", false}, {"+1", false}, {"1.5", false},       {" 1", false},         {"99999999999", false},
        {"1x", false}, {"1 ", false}, {"2147483647", true}, {"2147483648", false}, {"00", false},
        {"01", true},
    };
    for (const auto& [text, connected] : cases) {
        // Each text goes through the parser alone and then through the receiving method, whose
        // state must follow in both directions. 2147483647 is the largest int and counts, while
        // one more does not fit and is refused. "01" passes because its value is 1, and "00" fails
        // because its value is 0.
        EXPECT_EQ(PlatformControl::ParseNetworkState(text), connected) << '"' << text << '"';
        control->ReceiveNetworkChange(text);
        EXPECT_EQ(control->IsNetConnect(), connected) << '"' << text << '"';
    }
    // The native message of another type than text is no connection either.
    control->ReceiveNetworkChange("1");
    control->gameObject()->SendMessage("ReceiveNetworkChange", engine::Variant(1));
    EXPECT_FALSE(control->IsNetConnect());
    control->gameObject()->SendMessage("ReceiveNetworkChange", engine::Variant("3"));
    EXPECT_TRUE(control->IsNetConnect());
}

TEST_F(PlatformControlTest, ThePlatformIsAndroidFromItsFirstRead) {
    // The fixture has reset the type and nothing sets it here, so the read itself must yield the
    // default.
    EXPECT_EQ(PlatformControl::CurrentPlatformType(), PlatformType::ANDROID);
}

TEST_F(PlatformControlTest, DestroyingTheBridgeStopsTheReports) {
    PlatformControl* control = PlatformControl::Instance();
    control->RegisterNetworkChange([](bool) {});
    // Without this check, a registration that never happened would also pass the one at the end.
    EXPECT_TRUE(engine::DeviceBridge::IsRegistered());
    engine::Destroy(control->gameObject());
    engine::Engine::Step(1);
    EXPECT_FALSE(engine::DeviceBridge::IsRegistered());
}

} // namespace
