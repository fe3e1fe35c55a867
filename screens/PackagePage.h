#pragma once
// One page of level cells of a page scroller: it makes the cells from the scroller's level template and lays
// them out as a grid centred on the page plus the scroller's offset, row 0 at the top, filled left to right.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class qk2dUIScrollPage;

class PackagePage : public engine::Behaviour {
public:
    PackagePage() = default;
    // A copy of a page object lists the copies of its cells.
    PackagePage(const PackagePage&) = default;

    std::vector<engine::Ref<engine::GameObject>> levels;
    int packageWidth = 0;
    int packageHeight = 0;

    // Takes the grid size of `scroller`, makes the missing cells (copies of its levelPrefab, shown, under this
    // page) and places every cell. A second reset only lays them out again.
    void Reset(const qk2dUIScrollPage& scroller);

    // The cell of that index, or null.
    engine::GameObject* operator[](int index) const;
};
