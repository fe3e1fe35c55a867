/*
 * Fills a page with cells copied from the scroller's template and computes each cell's place from
 * the scroller's size, margin and offset.
 */
#include "screens/PackagePage.h"

#include "engine/core/GameObject.h"
#include "screens/qk2dUIScrollPage.h"

void PackagePage::Reset(const qk2dUIScrollPage& scroller) {
    packageWidth = scroller.packageWidth;
    packageHeight = scroller.packageHeight;
    const int wanted = packageWidth * packageHeight;
    if (engine::GameObject* cellTemplate = scroller.levelPrefab.Get()) {
        // Counts the cells already held, so a repeated reset adds only the shortfall: 9 wanted
        // with 6 present makes 3.
        while (static_cast<int>(levels.size()) < wanted) {
            engine::GameObject* cell = engine::Instantiate(cellTemplate, transform());
            cell->SetActive(true);
            levels.emplace_back(cell);
        }
    }
    const engine::Vector2 size = scroller.levelSize;
    const engine::Vector2 margin = scroller.packageMargin;
    const engine::Vector2 offset = scroller.packageOffset;
    const float W = static_cast<float>(packageWidth);
    const float H = static_cast<float>(packageHeight);
    for (int r = 0; r < packageHeight; ++r) {
        for (int c = 0; c < packageWidth; ++c) {
            engine::GameObject* cell = (*this)[r * packageWidth + c];
            if (cell == nullptr) {
                continue;
            }
            // Half the grid's full width is subtracted to centre it. With 3 columns, size 1,
            // margin 0.2 and no offset, the width is 3.4 and x runs -1.2, 0, 1.2; y mirrors this,
            // falling as r grows.
            const float x = offset.x + size.x * 0.5f + (size.x + margin.x) * static_cast<float>(c) -
                            (size.x * W + margin.x * (W - 1.0f)) * 0.5f;
            const float y = offset.y + (size.y * H + margin.y * (H - 1.0f)) * 0.5f -
                            (size.y + margin.y) * static_cast<float>(r) - size.y * 0.5f;
            cell->transform()->SetLocalPosition({x, y, -1.0f});
        }
    }
}

engine::GameObject* PackagePage::operator[](int index) const {
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(index)].Get();
}
