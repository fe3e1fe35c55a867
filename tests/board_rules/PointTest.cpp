/*
 * Checks how Point prints, hashes and compares, both with other points and with values wrapped in
 * std::any.
 */
#include "board_rules/Point.h"

#include <gtest/gtest.h>

TEST(PointTest, PrintsHashesAndCompares) {
    EXPECT_EQ(Point(2, 3).ToString(), "[2,3]");
    EXPECT_EQ(Point(3, 12).ToString(), "[3,12]");
    EXPECT_EQ(Point(-1, 99).ToString(), "[-1,99]");
    EXPECT_EQ(Point(2, 3).GetHashCode(), 1);
    EXPECT_EQ(Point(0, 0), Point::Empty);
    EXPECT_NE(Point(1, 0), Point::Empty);
    EXPECT_TRUE(Point(4, 6).Equals(std::any(Point(4, 6))));
    EXPECT_FALSE(Point(4, 6).Equals(std::any(Point(6, 4))));
    // An empty any and an any that holds an int compare unequal instead of throwing.
    EXPECT_FALSE(Point(4, 6).Equals(std::any()));
    EXPECT_FALSE(Point(4, 6).Equals(std::any(46)));
    Point p(Point(7, 8));
    p.SetX(1);
    EXPECT_EQ(p.X(), 1);
    EXPECT_EQ(p.Y(), 8);
}
