#pragma once
// A two-dimensional array of bytes indexed [x, y], x first: the cell maps and label maps of the outline tools.
#include <cstdint>
#include <vector>

namespace KWCommon {

class ByteGrid {
public:
    ByteGrid() = default;
    // Sizes below 0 count as 0.
    ByteGrid(int xSize, int ySize, std::uint8_t fill = 0)
        : xSize_(xSize > 0 ? xSize : 0), ySize_(ySize > 0 ? ySize : 0),
          cells_(static_cast<std::size_t>(xSize_) * static_cast<std::size_t>(ySize_), fill) {}

    int xSize() const { return xSize_; }
    int ySize() const { return ySize_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < xSize_ && y < ySize_; }
    // 0 outside the grid.
    std::uint8_t Get(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : 0; }
    // Writes outside the grid are dropped.
    void Set(int x, int y, std::uint8_t value) {
        if (Contains(x, y)) {
            cells_[Index(x, y)] = value;
        }
    }

    bool operator==(const ByteGrid&) const = default;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(ySize_) + static_cast<std::size_t>(y);
    }

    int xSize_ = 0;
    int ySize_ = 0;
    std::vector<std::uint8_t> cells_;
};

} // namespace KWCommon
