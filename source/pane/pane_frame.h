// The frame a "BrdFifaClass" pane paints itself: solid black while it has
// the keyboard focus, otherwise white between two thin black lines.
#pragma once

#include "window_handles.h"

// For WM_NCPAINT (after the default non-client painting, whose result it
// returns) and for the focus messages (result 0).
LRESULT FramePaint(UINT message, HWND window, WPARAM wParam, LPARAM lParam);
