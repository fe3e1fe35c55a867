#pragma once
// Where the page scroller draws its row of page icons: not at all, above the page or below it.
enum class PAGE_ICON_ALIGN { DISABLE = 0, TOP = 1, BOTTOM = 2 };
