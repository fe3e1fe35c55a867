// The theme manager answers the themes set in the scene and nothing outside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_view/ThemeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

// Builds a manager with two themes by hand and checks that an index inside the list gives its
// theme, while one outside gives null and one logged error.
TEST(ThemeManagerTest, GetThemeAnswersTheSceneThemesAndNullWithAnErrorOutsideThem) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    int errors = 0;
    const int token = engine::Log::Subscribe(
        [&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error ? 1 : 0; });
    ThemeManager::ResetInstance();
    auto* manager = engine::GameObject::Create("Themes")->AddComponent<ThemeManager>();
    auto* theme0 = engine::GameObject::Create("Theme0")->AddComponent<RiZadezadTheme>();
    auto* theme1 = engine::GameObject::Create("Theme1")->AddComponent<RiZadezadTheme>();
    manager->themes = {theme0, theme1};
    ThemeManager::Initialize();

    EXPECT_EQ(manager->GetTheme(0), theme0);
    EXPECT_EQ(manager->GetTheme(1), theme1);
    EXPECT_EQ(errors, 0);
    // The indexes lie just below the list, just past its end (two themes, so 2 is the first bad
    // one) and far past it.
    for (int index : {-1, 2, 10})
        EXPECT_EQ(manager->GetTheme(index), nullptr) << index;
    EXPECT_EQ(errors, 3);

    // The subscriber holds a reference to the local counter, so it must go before the test
    // returns.
    engine::Log::Unsubscribe(token);
    engine::Engine::Reset();
    ThemeManager::ResetInstance();
    engine::Log::Reset();
}
