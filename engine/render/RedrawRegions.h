#pragma once
// Which parts of a kept picture must be drawn again when one frame's items follow another's. Both frames are
// sequences of items in drawing order, each with a hash of what it draws and the box of pixels it can touch. Items
// of the two frames are paired in order where they are the same (the caller says what "the same" is; equal hashes
// are only a hint); every item left unpaired, of either frame, marks its box, or its parts' boxes when it has
// parts. Outside the boxes each pixel is then covered by the same items in the same order as before, so the kept
// pixels are exactly what a full redraw would give. The boxes come back merged into a few rectangles, or none at all
// when so much changed that drawing everything costs less.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class RedrawRegions {
public:
    // Pixels x0 <= x < x1, y0 <= y < y1 (rows from the top).
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Box&) const = default;
    };
    struct Item {
        std::uint64_t hash = 0;
        Box box;
        // Pieces scattered over the box (particles) touch only the boxes parts[firstPart, firstPart + parts) of their
        // frame's list of parts, which then stand for `box` when the item changed. None: `box` alone.
        std::size_t firstPart = 0;
        std::size_t parts = 0;
    };
    // Whether item `before` of the earlier frame and item `after` of the later one draw the same pixels.
    using Same = std::function<bool(std::size_t before, std::size_t after)>;

    // Past this share of the picture a full redraw is asked for.
    static constexpr double kWholeShare = 0.5;

    // The rectangles to draw again within a picture of width x height pixels; false when the whole picture should be
    // drawn instead. Nothing changed: true and no rectangles.
    static bool Find(const std::vector<Item>& before, const std::vector<Item>& after, const Same& same, int width,
                     int height, std::vector<Box>* regions);
    // The same, for items with parts: those of `before` are in `beforeParts`, those of `after` in `afterParts`.
    static bool Find(const std::vector<Item>& before, const std::vector<Box>& beforeParts,
                     const std::vector<Item>& after, const std::vector<Box>& afterParts, const Same& same, int width,
                     int height, std::vector<Box>* regions);

    // Merges overlapping boxes and boxes whose union costs little more than they do apart, so few remain.
    static void Merge(std::vector<Box>& boxes);
};

} // namespace engine
