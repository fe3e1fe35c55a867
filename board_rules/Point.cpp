#include "board_rules/Point.h"

bool Point::Equals(const std::any& other) const {
    const Point* point = std::any_cast<Point>(&other);
    return point != nullptr && *point == *this;
}

std::string Point::ToString() const {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of operator+ with a literal first.
    std::string text = "[";
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    text += ']';
    return text;
}
