/*
 * Runs a store with a saver component through pause, resume and quit, then reads the file back
 * through a second store.
 */
#include "engine/storage/PreferenceSaver.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

using engine::PreferenceStore;

// Going to the background and quitting make pending changes durable; coming back saves nothing new.
TEST(PreferenceSaverTest, SavesOnPauseAndQuit) {
    engine::Engine::Reset();
    TempDir dir;
    PreferenceStore store;
    ASSERT_EQ(store.OpenInFolder(dir.Str()), PreferenceStore::OpenResult::Opened);
    engine::GameObject::Create("Saver")->AddComponent<engine::PreferenceSaver>(&store);

    store.SetInt("hearts", 4);
    engine::Application::SetPaused(true);
    EXPECT_FALSE(store.HasUnsavedChanges());
    engine::Application::SetPaused(false);
    store.SetInt("hearts", 3);
    // Without a pending change here, the check after the quit would prove nothing.
    EXPECT_TRUE(store.HasUnsavedChanges());
    engine::Application::Quit();
    EXPECT_FALSE(store.HasUnsavedChanges());

    PreferenceStore reopened;
    // While this store is open, a second one opening the file gets Locked.
    store.Close();
    ASSERT_EQ(reopened.OpenInFolder(dir.Str()), PreferenceStore::OpenResult::Opened);
    // The pause saved 4, so 3 can only come from the save at quit.
    EXPECT_EQ(reopened.GetInt("hearts"), 3);
    engine::Engine::Reset();
}
