/* The viewer's panes: one per open graph file, and what the viewer does
 * with the mouse messages they report. A pane knows its frame only as the
 * two windows handed to it here. */
#ifndef BRDVIEW_VIEWER_PANE_H
#define BRDVIEW_VIEWER_PANE_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the graph file in a new pane, an MDI child of `client`, which
 * names the vertex under the mouse in the status bar `statusBar`: 0, or -1
 * after showing why in the status bar and on standard error. */
int OpenGraphPane(HWND client, HWND statusBar, const char *path);

/* Panes opened from now on use the library's default style (yes) or the
 * house style (0, the start). */
void UseDefaultStyle(int yes);

#ifdef __cplusplus
}
#endif
#endif
