#pragma once
// The coin counter built in code, for any screen that places one: a pill with the coin picture "coin" at its left
// and the balance "coinCountText" beside it; the whole pill is a button that opens the store.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

class CoinViewItem;

// The counter "coinViewItem" under `parent` at `position`, on the parent's layer.
CoinViewItem* BuildCoinViewItem(engine::Transform* parent, engine::Vector3 position);
