// Without a window system no pane is ever made, so no handle is live.
#include "live_panes.h"

bool AddLivePane(Pane *) { return false; }

void RemoveLivePane(Pane *) {}

Pane *LivePane(const void *) { return nullptr; }
