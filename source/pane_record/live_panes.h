// The pane handles hosts may use: every pane with a window, from its
// creation until its destruction. A handle is looked up here before any of
// its record is read, so that a stale handle (whose block may already be
// gone, or hold another graph's pane) is never followed.
#pragma once

struct Pane;

// Records a new pane; false when memory is short.
bool AddLivePane(Pane *pane);

// Forgets a pane; one that is not recorded is ignored.
void RemoveLivePane(Pane *pane);

// `handle` when it is a recorded pane whose record still says it is live,
// else null.
Pane *LivePane(const void *handle);
