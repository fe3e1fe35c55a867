#include "board_rules/Point.h"

bool Point::Equals(const std::any& other) const {
    const Point* point = std::any_cast<Point>(&other);
    return point != nullptr && *point == *this;
}

std::string Point::ToString() const { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }
