/* The viewer's panes: one per open graph file, and what the viewer does
 * with the mouse messages they report. A pane knows its frame only as the
 * two windows handed to it here. */
#ifndef BRDVIEW_VIEWER_PANE_H
#define BRDVIEW_VIEWER_PANE_H

#include <windows.h>

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the graph file in a new pane, an MDI child of `client`, which
 * names the vertex under the mouse in the status bar `statusBar`: 0, or -1
 * after showing why in the status bar and on standard error. */
int OpenGraphPane(HWND client, HWND statusBar, const char *path);

/* Zooms the pane `steps` steps in (positive) or out through 50 % to 200 %
 * of its first style, cells, boxes and font together, keeping the cell at
 * `at` (client pixels) under it: 1 zoomed, 0 at the end of the steps, -1
 * when the pane is not the viewer's or refuses the size. */
int ZoomPane(Pane *pane, int steps, POINT at);

/* Panes opened from now on use the library's default style (yes) or the
 * house style (0, the start). */
void UseDefaultStyle(int yes);

#ifdef __cplusplus
}
#endif
#endif
