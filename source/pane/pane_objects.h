// Panes come and go with their windows: creation for WM_CREATE, destruction
// for WM_DESTROY, and the move of a pane to another graph.
#pragma once

#include <cstdint>

#include "brindle.h"
#include "window_handles.h"

// The host's notification function with (pane, code, wParam, lParam), or
// 0 when the pane has none.
int32_t NotifyHost(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam);

// WM_CREATE of a pane window: 0, or -1 to refuse the window. A pane of a
// host-created class gets a graph of its own; a "BrdNewpClass" pane gets
// NewPane's graph and reports its status in NewPane's working record.
int32_t CreatePane(HWND window, const CREATESTRUCTA *cs);

// WM_DESTROY: tells the host, releases the pane's objects and record and,
// when allowed, deletes a pane-owned graph whose last pane this was.
void DestroyPane(HWND window, bool graphDeletionAllowed);

// The pane moved to another graph under a new handle (the old one dies):
// null for a null graph or when no record can be had; the pane itself for
// its own graph.
Pane *MovePane(Pane *pane, Graph *graph);
