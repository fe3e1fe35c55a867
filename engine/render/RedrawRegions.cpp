#include "engine/render/RedrawRegions.h"

#include <algorithm>

namespace engine {

namespace {

// How far ahead an item is looked for in the other frame before it counts as changed.
constexpr std::size_t kLookAhead = 32;
// Past this many boxes they are all drawn as one.
constexpr std::size_t kMaxBoxes = 24;
// A union may cover this many pixels more than its parts and still be taken (one draw instead of two).
constexpr long long kMergeSlack = 4096;

RedrawRegions::Box Union(const RedrawRegions::Box& a, const RedrawRegions::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const RedrawRegions::Box& a, const RedrawRegions::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

} // namespace

void RedrawRegions::Merge(std::vector<Box>& boxes) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.empty(); }), boxes.end());
    // Pairwise merging would cost more than it saves.
    bool merged = boxes.size() <= 8 * kMaxBoxes;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box u = Union(boxes[i], boxes[j]);
                if (Overlap(boxes[i], boxes[j]) || u.area() <= boxes[i].area() + boxes[j].area() + kMergeSlack) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (boxes.size() > kMaxBoxes) {
        Box all = boxes.front();
        for (const Box& b : boxes) {
            all = Union(all, b);
        }
        boxes.assign(1, all);
    }
}

bool RedrawRegions::Find(const std::vector<Item>& before, const std::vector<Item>& after, const Same& same, int width,
                         int height, std::vector<Box>* regions) {
    static const std::vector<Box> none;
    return Find(before, none, after, none, same, width, height, regions);
}

bool RedrawRegions::Find(const std::vector<Item>& before, const std::vector<Box>& beforeParts,
                         const std::vector<Item>& after, const std::vector<Box>& afterParts, const Same& same,
                         int width, int height, std::vector<Box>* regions) {
    regions->clear();
    const Box picture{0, 0, width, height};
    const long long limit = static_cast<long long>(kWholeShare * static_cast<double>(picture.area()));
    long long marked = 0;
    const auto mark = [&](const Box& b) {
        const Box c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (!c.empty()) {
            regions->push_back(c);
            marked += c.area();
        }
    };
    // An item's parts, where it has them and they are all there, mark less than its box.
    const auto markItem = [&](const Item& item, const std::vector<Box>& parts) {
        if (item.parts == 0 || item.firstPart > parts.size() || parts.size() - item.firstPart < item.parts) {
            mark(item.box);
            return;
        }
        for (std::size_t k = item.firstPart; k < item.firstPart + item.parts; ++k) {
            mark(parts[k]);
        }
    };
    const auto markBefore = [&](std::size_t i) { markItem(before[i], beforeParts); };
    const auto markAfter = [&](std::size_t j) { markItem(after[j], afterParts); };
    const auto match = [&](std::size_t i, std::size_t j) { return before[i].hash == after[j].hash && same(i, j); };
    // Pairs in order: an item of either frame that is not found close ahead in the other is changed, added or
    // removed; the nearer of two finds wins. Any order-keeping pairing is exact; a closer one only marks less.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() && j < after.size() && marked <= limit) {
        if (match(i, j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skipBefore = 0;
        std::size_t skipAfter = 0;
        for (std::size_t k = 1; k <= kLookAhead && skipBefore == 0 && skipAfter == 0; ++k) {
            if (i + k < before.size() && match(i + k, j)) {
                skipBefore = k;
            } else if (j + k < after.size() && match(i, j + k)) {
                skipAfter = k;
            }
        }
        if (skipBefore > 0) {
            for (; skipBefore > 0; --skipBefore) {
                markBefore(i++);
            }
        } else if (skipAfter > 0) {
            for (; skipAfter > 0; --skipAfter) {
                markAfter(j++);
            }
        } else {
            markBefore(i++);
            markAfter(j++);
        }
    }
    for (; i < before.size() && marked <= limit; ++i) {
        markBefore(i);
    }
    for (; j < after.size() && marked <= limit; ++j) {
        markAfter(j);
    }
    if (marked > limit) {
        regions->clear();
        return false;
    }
    Merge(*regions);
    long long total = 0;
    for (const Box& b : *regions) {
        total += b.area();
    }
    if (total > limit) {
        regions->clear();
        return false;
    }
    return true;
}

} // namespace engine
