#pragma once
// The templates of the prize boxes, built in code: "PrizeBox" (a lid over a body, the box's animator whose trigger
// "play" lifts the lid, the advertisement and price badges, a tap area that starts off) and the pool template
// "Pool/prizeitem" (a piece's picture over its trail).

// Registers both templates once.
void RegisterPrizeBoxTemplates();
