/* The viewer's window: a multiple-document frame with one pane per open
 * graph file, a File menu and a status bar naming the vertex under the
 * mouse. A click on a vertex highlights it with everything downstream of
 * it, a shift-click with everything upstream. */
#ifndef BRDVIEW_VIEWER_H
#define BRDVIEW_VIEWER_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ViewerFrameClass "BrdviewFrame"

/* The frame's menu commands (WM_COMMAND identifiers). */
enum { ViewerOpen = 100, ViewerClose, ViewerExit, ViewerCascade, ViewerTile, ViewerArrange };

/* Lines scrolled by one notch of the mouse wheel. */
enum { ViewerWheelLines = 3 };

/* Makes the frame with its MDI client and status bar; null on failure. */
HWND CreateViewerFrame(HINSTANCE instance, int show);

/* The frame's MDI client and status bar. */
HWND ViewerClient(HWND frame);
HWND ViewerStatus(HWND frame);

/* Opens the graph file in a new pane of the frame: 0, or -1 after showing
 * why in the status bar and on standard error. */
int OpenGraphWindow(HWND frame, const char *path);

/* Dispatches messages until the frame is destroyed; the exit status. */
int RunViewer(HWND frame);

/* The viewer's own keys, before the panes see them: Ctrl + plus and Ctrl +
 * minus zoom the active pane. 1 when the message was one of them. */
int ViewerKey(HWND frame, const MSG *msg);

#ifdef __cplusplus
}
#endif
#endif
