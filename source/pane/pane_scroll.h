// A pane's viewport: the cell at the top-left corner of its client area,
// held as the scroll positions hPos (a level) and vPos (a row), the ranges
// they move in, and the window's two scroll bars kept in step with them.
#pragma once

#include <cstdint>

#include "window_handles.h"

struct Pane;

constexpr int kAxisLevels = 0; // horizontal: hPos, hMin, hMax; cellWidth
constexpr int kAxisRows = 1;   // vertical: vPos, vMin, vMax; cellHeight

// As a requested position: keep the current one. As a ScrollStep result:
// repaint the whole pane instead of scrolling.
constexpr int32_t kKeepPosition = INT32_MIN;
constexpr int32_t kFullRepaint = INT32_MIN;
// As a requested position after the window's size changed: keep the
// current one, unless the whole drawing fits along the axis: then its
// first cell, and the bar goes.
constexpr int32_t kKeepUnlessFits = INT32_MIN + 1;

// ScrollTo modes.
constexpr int kScrollKeep = 0;
constexpr int kScrollFirstCell = 1;
constexpr int kScrollToCell = 3;
constexpr int kScrollCentreVert = 4;

// Cells of the axis the client area shows: whole ones, or with `partial`
// a partly shown one too.
int32_t VisibleCount(const Pane *pane, int axis, bool partial);

// Store a range or a position in the pane; with redraw >= 0 also on the
// window's scroll bar of that axis, repainting the bar when redraw > 0. A
// pane without a window passes a negative redraw.
void SetPaneRange(Pane *pane, int axis, int32_t minimum, int32_t maximum, int redraw);
void SetPanePos(Pane *pane, int axis, int32_t position, int redraw);

// Enables both bars, or disables both while a StyleScrollFocus pane lacks
// the focus.
void EnableScrollBars(Pane *pane);

// Recomputes both ranges (moving to the requested positions, or keeping
// them for kKeepPosition) and shows the result on the window.
void UpdateScrollBars(Pane *pane, int32_t hRequest, int32_t vRequest);

// Scrolls to the graph's first cell (mode 1), to a packed cell (3), centred
// on a vertex (4) or in place (0): 0, E_ARG, E_EMPTY or E_UNPLACED.
int32_t ScrollTo(Pane *pane, int mode, intptr_t argument);

// A scroll message's request applied to the axis: the cells moved, 0, or
// kFullRepaint when the move is larger than the view.
int32_t ScrollStep(Pane *pane, uintptr_t request, int axis);

// Moves the client area's contents by whole cells; the uncovered part is
// invalidated.
void ScrollBy(Pane *pane, int32_t cells, int axis);

// WM_HSCROLL (axis 0) and WM_VSCROLL (axis 1) of a pane window.
LRESULT OnScroll(HWND window, uintptr_t request, int axis);

// WM_KEYDOWN: the paging and arrow keys scroll, as the scroll bars would.
LRESULT KeyScroll(HWND window, uintptr_t key);
