#pragma once
// The listener of a page scroller whose pages carry a grid of level cells: besides the page events it fills
// each cell of a page being filled. The cell is shown exactly when the listener leaves `enable` true.
#include "screens/IScrollPage.h"

class IScrollLevel : public IScrollPage {
public:
    virtual void OnUpdateLevel(qk2dUIScrollPage* scrollPage, engine::GameObject* level, int pageIndex, int levelIndex,
                               bool& enable) = 0;
};
