/*
 * Checks that the two free-offer flags are stored inverted and read false, that version numbers
 * are padded to four digits, and that the UIUX holder survives a scene load, resetting the shared
 * store, holder and engine around the tests that use them.
 */
#include "play/UIUX.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

TEST(UIUXTest, TheFlagsReadFalseAndOnlySettingFalseRemembersTheOfferUsedUp) {
    engine::PreferenceStore::ResetInstance();
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // Setting true leaves the store without either key, and the getters still answer false; only
    // setting false writes a 1, under that offer's own key.
    UIUX::SetFreeContinueUser(true);
    UIUX::SetFreeFailBoosterUser(true);
    EXPECT_FALSE(store.HasKey(UIUX::kFreeContinueKey));
    EXPECT_FALSE(store.HasKey(UIUX::kFreeFailBoosterKey));
    EXPECT_FALSE(UIUX::isFreeContinueUser());
    EXPECT_FALSE(UIUX::isFreeFailBoosterUser());

    UIUX::SetFreeContinueUser(false);
    EXPECT_EQ(store.GetInt("UIUX_FREE_CONTINUE", 0), 1);
    EXPECT_FALSE(store.HasKey("UIUX_FREE_FAIL_BOOSTER"));
    UIUX::SetFreeFailBoosterUser(false);
    EXPECT_EQ(store.GetInt("UIUX_FREE_FAIL_BOOSTER", 0), 1);
    EXPECT_FALSE(UIUX::isFreeContinueUser());
    engine::PreferenceStore::ResetInstance();
}

TEST(UIUXTest, VersionsComeInFourDigits) {
    // Values below 1000 are multiplied by ten, so 123 gives 1230; from 1000 on they stay as they
    // are.
    EXPECT_EQ(UIUX::Get4Digits(0), 0);
    EXPECT_EQ(UIUX::Get4Digits(123), 1230);
    EXPECT_EQ(UIUX::Get4Digits(999), 9990);
    EXPECT_EQ(UIUX::Get4Digits(1000), 1000);
    EXPECT_EQ(UIUX::Get4Digits(2031), 2031);
}

TEST(UIUXTest, TheHolderOutlivesSceneLoadsFromItsFirstFrame) {
    engine::Engine::Reset();
    UIUX::ResetInstance();
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    const engine::Ref<UIUX> uiux(UIUX::Instance());
    ASSERT_TRUE(uiux);
    // This frame must run before the load, as the holder is only expected to survive from its
    // first frame.
    engine::Engine::Step();
    engine::SceneManager::LoadScene("Next");
    engine::Engine::Step();
    ASSERT_TRUE(uiux);
    EXPECT_EQ(uiux->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(uiux->userStatus, UIUX::USER_STATUS::NEVER_SEEN_RECOMMEND);
    UIUX::ResetInstance();
    engine::Engine::Reset();
}

} // namespace
