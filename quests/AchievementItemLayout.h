#pragma once
// The pool template "Pool/achievementitem" of the achievement popup's rows, built in code in the list's units (the
// list is drawn scaled down): a panel with the description and the progress bar on the left, the claim button with
// the coin reward or the "CLAIMED" stamp on the right, and the new badge at the upper left corner.

// Registers the template once.
void RegisterAchievementItemTemplate();
