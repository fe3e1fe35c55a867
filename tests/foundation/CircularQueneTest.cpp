/*
 * Checks a bounded history that drops its oldest item when full and pops from the newest end.
 */
#include "foundation/CircularQuene.h"

#include "tests/foundation/FoundationFixture.h"

#include <string>
#include <vector>

namespace {

using foundationtest::FoundationTest;
using CircularQueneTest = FoundationTest;

TEST_F(CircularQueneTest, KeepsTheNewestUpToItsMaximumAndPopsTheNewest) {
    CircularQuene<std::string> history(10);
    for (int i = 1; i <= 11; ++i) {
        history.Add("scene" + std::to_string(i));
    }
    ASSERT_EQ(history.Count(), 10);
    // Eleven adds into ten places push out scene1, so index 0, the oldest, is scene2.
    EXPECT_EQ(history[0], "scene2");
    EXPECT_EQ(history.Pop(), "scene11");
    EXPECT_EQ(history.Pop(), "scene10");
    EXPECT_EQ(history.Count(), 8);
    EXPECT_EQ(history.MaxCount(), 10);

    history.SetMaxCount(3); // lowering drops one oldest item per later Add
    history.Add("next");
    // Scene2 to scene9 were left. The Add drops scene2 and appends one item, so the count stays 8,
    // still above the new maximum of 3.
    EXPECT_EQ(history.Count(), 8);
    EXPECT_EQ(history[0], "scene3");
    history.Clear();
    EXPECT_TRUE(history.empty());
}

TEST_F(CircularQueneTest, PopOnAnEmptyQueueAnswersADefaultAndWarns) {
    CircularQuene<std::string> names(2);
    EXPECT_EQ(names.Pop(), "");
    CircularQuene<int> numbers(2);
    numbers.Add(5);
    EXPECT_EQ(numbers.Pop(), 5);
    EXPECT_EQ(numbers.Pop(), 0);
    EXPECT_EQ(numbers.Count(), 0);
    // One warning from the string queue and one from the second pop of the int queue.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 2);
}

} // namespace
