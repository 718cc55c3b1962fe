// What the pane calls and YacPane's codes do to a live pane's window.
#include "pane_control.h"

#include <cstring>

#include "graph.h"
#include "hit_test.h"
#include "live_panes.h"
#include "new_pane.h"
#include "pane_objects.h"
#include "pane_paint.h"
#include "pane_record.h"
#include "pane_ring.h"
#include "pane_scroll.h"
#include "style_objects.h"
#include "window_classes.h"

namespace {

// One byte of the text buffer is kept for the terminator, so SetPaneText stores at most this many
// characters.
constexpr size_t kTextLimit = kPaneTextBytes - 1;

// True when the pane shows a message text instead of its graph, or the graph has no levels; then
// no cell is in view.
bool ShowsNothing(const Pane *pane) {
    return pane->text[0] || pane->graph->levelFirst >= pane->graph->levelEnd;
}

// Skipped while PaneBusy is set, which UpdateScrollBars holds for its whole run and AttachPane
// holds until StartPane.
void RecomputeUnlessBusy(Pane *pane) {
    if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, kKeepPosition, kKeepPosition);
}

} // namespace

intptr_t PaneViewport(const Pane *pane) {
    if (ShowsNothing(pane)) return 0;
    // Packs the top-left cell with the row in the high 16 bits and the level in the low 16; e.g.
    // vPos 3 and hPos 5 give 0x00030005.
    uint32_t cell = (uint32_t(pane->vPos) << 16) | (uint32_t(pane->hPos) & 0xFFFF);
    return intptr_t(uintptr_t(cell));
}

intptr_t PaneHitTest(const Pane *pane, intptr_t argument) {
    // The argument packs a client point: x in the low word, y in the high word.
    uint32_t x = uint32_t(argument) & 0xFFFF, y = (uint32_t(argument) >> 16) & 0xFFFF;
    // A pane without a window skips the visibility and bounds checks and goes straight to the
    // vertex lookup.
    if (pane->hwnd) {
        if (!IsWindowVisible(pane->hwnd) || IsIconic(pane->hwnd)) return 0;
        RECT client;
        GetClientRect(pane->hwnd, &client);
        POINT point = {LONG(x), LONG(y)};
        if (!PtInRect(&client, point)) return 0;
    }
    return reinterpret_cast<intptr_t>(VertAtPoint(pane, x, y));
}

intptr_t RefreshPaneWindow(Pane *pane, intptr_t argument) {
    // A nonzero low word invalidates the whole client area and a nonzero high word paints it at
    // once, so 0x10001 does both after the refit.
    uint32_t word = uint32_t(argument);
    RecomputeUnlessBusy(pane);
    if (word & 0xFFFF) InvalidateRect(pane->hwnd, nullptr, TRUE);
    if (word >> 16) UpdateWindow(pane->hwnd);
    return 0;
}

intptr_t SetPaneRedraw(Pane *pane, intptr_t on) {
    SendMessageA(pane->hwnd, WM_SETREDRAW, on != 0, 0);
    // Turning redraw on after it was off invalidates the window, since changes made meanwhile were
    // not painted.
    if (!(pane->flags & PaneRedraw) && on) InvalidateRect(pane->hwnd, nullptr, TRUE);
    if (on) pane->flags |= PaneRedraw;
    else pane->flags &= ~PaneRedraw;
    return 0;
}

intptr_t CopyPaneText(const Pane *pane, intptr_t buffer) {
    size_t length = std::strlen(pane->text);
    // The length never counts the terminator: a null buffer only asks for it, and a real buffer
    // needs length + 1 bytes.
    if (buffer) std::memcpy(reinterpret_cast<char *>(buffer), pane->text, length + 1);
    return intptr_t(length);
}

intptr_t SetPaneText(Pane *pane, intptr_t argument) {
    const char *text = reinterpret_cast<const char *>(argument);
    // A null text clears the message; a longer text is cut at kTextLimit characters.
    size_t length = text ? strnlen(text, kTextLimit) : 0;
    std::memcpy(pane->text, text ? text : "", length);
    pane->text[length] = '\0';
    InvalidateRect(pane->hwnd, nullptr, TRUE);
    RecomputeUnlessBusy(pane);
    return 0;
}

// The pane after this one (or the first), or before it (or the last).
intptr_t StepPaneFrom(Pane *pane, intptr_t fromThis, bool forward) {
    Graph *graph = pane->graph;
    // Starting at the graph's ring head rather than the pane's own link yields the first or last
    // pane instead of a neighbour.
    Ring *from = fromThis ? &pane->link : &graph->paneRing;
    return WalkPanes(graph, from, !forward,
                     [](Pane *next) { return reinterpret_cast<intptr_t>(next); });
}

intptr_t InstallPaneCallback(Pane *pane, intptr_t argument) {
    // Only a pane without a callback takes one; a second install is ignored and still returns 0.
    if (!pane->callback) pane->callback = reinterpret_cast<PaneNotify>(argument);
    return 0;
}


intptr_t PaneOfWindow(intptr_t window) {
    return reinterpret_cast<intptr_t>(PaneFromWindow(reinterpret_cast<HWND>(window)));
}

intptr_t PaneKind(const Pane *pane) { return intptr_t(uintptr_t(WindowKind(pane->hwnd))); }

intptr_t PaneHostValue(const Pane *pane) { return WindowHostValue(pane->hwnd); }

intptr_t SwapPaneHostValue(Pane *pane, intptr_t value) {
    return SwapWindowHostValue(pane->hwnd, value);
}

intptr_t ScrollPane(Pane *pane, int centre, intptr_t argument) {
    return ScrollTo(pane, centre ? kScrollCentreVert : kScrollToCell, argument);
}

intptr_t MeasurePaneText(Pane *pane, intptr_t text) {
    // Widened through uint32_t so that a height in the high word never makes the result negative.
    return intptr_t(uint32_t(MeasureText(reinterpret_cast<const char *>(text), pane)));
}

intptr_t MovePaneTo(Pane *pane, intptr_t graph) {
    return reinterpret_cast<intptr_t>(MovePane(pane, reinterpret_cast<Graph *>(graph)));
}

void RefreshPane(Pane *pane, uint32_t firstCell) {
    // Unlike the functions above, this one checks the handle itself and ignores a pane that is not
    // live.
    if (!LivePane(pane)) return;
    // When ScrollTo returns a negative status (empty graph, cell out of reach), the pane is refit
    // and repainted at once instead.
    if (ScrollTo(pane, kScrollToCell, intptr_t(firstCell)) < 0) RefreshPaneWindow(pane, 0x10001);
}

int32_t SetPaneStyle(Pane *pane, const PaneStyle *style) {
    int32_t status = ApplyStyle(style, pane);
    // On failure nothing else is touched; the bars are enabled only once the style is in place,
    // because its focus flag decides whether they stay disabled.
    if (status != 0) return status;
    EnableScrollBars(pane);
    if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, kKeepPosition, kKeepPosition);
    InvalidateRect(pane->hwnd, nullptr, TRUE);
    return 0;
}

int32_t DescribePane(const Pane *pane, PaneInfo *info) {
    *info = PaneInfo{};
    if (pane->hwnd && IsIconic(pane->hwnd)) info->state |= 1;
    const Graph *g = pane->graph;
    if (pane->text[0] || g->levelFirst >= g->levelEnd) return 0;
    info->shownLevel = pane->hPos;
    // Ends count partly visible cells; e.g. a 100-pixel client with 30-pixel cells from hPos 2
    // gives a level end of 2 + 4 = 6.
    info->shownLevelEnd = pane->hPos + VisibleCount(pane, kAxisLevels, true);
    info->shownRow = pane->vPos;
    info->shownRowEnd = pane->vPos + VisibleCount(pane, kAxisRows, true);
    return 0;
}
