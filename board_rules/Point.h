#pragma once
// An integer cell of the board grid; a normal tile covers 2 x 2 cells.
#include <any>
#include <cstdint>
#include <string>

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}

    static const Point Empty;

    int32_t X() const { return x; }
    int32_t Y() const { return y; }
    void SetX(int32_t value) { x = value; }
    void SetY(int32_t value) { y = value; }

    friend constexpr bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

    // False for no object or an object that is not a point; otherwise compares both coordinates.
    bool Equals(const std::any& other) const;
    int32_t GetHashCode() const { return x ^ y; }
    // "[x,y]" without blanks.
    std::string ToString() const;
};

inline constexpr Point Point::Empty{0, 0};
