// The paint and erase-background messages of a pane window.
#pragma once

#include "window_handles.h"

struct Pane;

// The paint message of a pane window: the pass over the window's update
// area. The background was erased by EraseBackground beforehand.
void PaintPaneWindow(Pane *pane);

// The erase-background answer of a pane window: its client area in the
// pane's background colour. Always 1.
int EraseBackground(HWND window, HDC hdc);
