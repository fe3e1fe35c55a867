#pragma once
// The outfit categories of the mascot's piece items, by tab index; a full-set cell carries the value 4.
enum class ItemCategory { HEAD = 0, FACE = 1, BODY = 2, ETC = 3 };
