#include "screens/StarViewItem.h"

// The counter has no behaviour of its own: the bar shows it, and taps on it are taken and dropped.
void StarViewItem::OnUpdateStar() {}

void StarViewItem::OnClickStar() {}
