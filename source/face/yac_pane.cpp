// YacPane: everything about a pane that the other pane calls do not reach.
#include <cstring>

#include "graph.h"
#include "hit_test.h"
#include "live_panes.h"
#include "pane_objects.h"
#include "pane_paint.h"
#include "pane_record.h"
#include "pane_ring.h"
#include "pane_scroll.h"
#include "pane_style.h"
#include "window_classes.h"

namespace {

constexpr size_t kTextLimit = kPaneTextBytes - 1;

// The codes that need no pane.
intptr_t WithoutPane(int32_t code, intptr_t argument) {
    switch (code) {
    case YacPaneOfWindow:
        return reinterpret_cast<intptr_t>(PaneFromWindow(reinterpret_cast<HWND>(argument)));
    case YacPaneClassName: return CopyClassName(kPaneClassName, argument);
    case YacPaneFifaClassName: return CopyClassName(kFifaClassName, argument);
    default: return 0;
    }
}

bool ShowsNothing(const Pane *pane) {
    return pane->text[0] || pane->graph->levelFirst >= pane->graph->levelEnd;
}

intptr_t Viewport(const Pane *pane) {
    if (ShowsNothing(pane)) return 0;
    uint32_t cell = (uint32_t(pane->vPos) << 16) | (uint32_t(pane->hPos) & 0xFFFF);
    return intptr_t(uintptr_t(cell));
}

intptr_t HitTest(const Pane *pane, intptr_t argument) {
    uint32_t x = uint32_t(argument) & 0xFFFF, y = (uint32_t(argument) >> 16) & 0xFFFF;
    if (pane->hwnd) {
        if (!IsWindowVisible(pane->hwnd) || IsIconic(pane->hwnd)) return 0;
        RECT client;
        GetClientRect(pane->hwnd, &client);
        POINT point = {LONG(x), LONG(y)};
        if (!PtInRect(&client, point)) return 0;
    }
    return reinterpret_cast<intptr_t>(VertAtPoint(pane, x, y));
}

void RecomputeUnlessBusy(Pane *pane) {
    if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, kKeepPosition, kKeepPosition);
}

intptr_t Refresh(Pane *pane, intptr_t argument) {
    uint32_t word = uint32_t(argument);
    RecomputeUnlessBusy(pane);
    if (word & 0xFFFF) InvalidateRect(pane->hwnd, nullptr, TRUE);
    if (word >> 16) UpdateWindow(pane->hwnd);
    return 0;
}

intptr_t Redraw(Pane *pane, intptr_t on) {
    SendMessageA(pane->hwnd, WM_SETREDRAW, on != 0, 0);
    if (!(pane->flags & PaneRedraw) && on) InvalidateRect(pane->hwnd, nullptr, TRUE);
    if (on) pane->flags |= PaneRedraw;
    else pane->flags &= ~PaneRedraw;
    return 0;
}

intptr_t CopyText(const Pane *pane, intptr_t buffer) {
    size_t length = std::strlen(pane->text);
    if (buffer) std::memcpy(reinterpret_cast<char *>(buffer), pane->text, length + 1);
    return intptr_t(length);
}

intptr_t SetText(Pane *pane, intptr_t argument) {
    const char *text = reinterpret_cast<const char *>(argument);
    size_t length = text ? strnlen(text, kTextLimit) : 0;
    std::memcpy(pane->text, text ? text : "", length);
    pane->text[length] = '\0';
    InvalidateRect(pane->hwnd, nullptr, TRUE);
    RecomputeUnlessBusy(pane);
    return 0;
}

// The pane after this one (or the first), or before it (or the last).
intptr_t StepPane(Pane *pane, intptr_t fromThis, bool forward) {
    Graph *graph = pane->graph;
    Ring *from = fromThis ? &pane->link : &graph->paneRing;
    return WalkPanes(graph, from, !forward,
                     [](Pane *next) { return reinterpret_cast<intptr_t>(next); });
}

intptr_t InstallCallback(Pane *pane, intptr_t argument) {
    if (!pane->callback) pane->callback = reinterpret_cast<PaneNotify>(argument);
    return 0;
}

} // namespace

extern "C" BRD_EXPORT intptr_t BRDAPI YacPane(Pane *handle, int32_t code, intptr_t argument) {
    Pane *pane = LivePane(handle);
    if (!pane) return WithoutPane(code, argument);
    switch (code) {
    case YacPaneGraph: return reinterpret_cast<intptr_t>(pane->graph);
    case YacPaneKind: return intptr_t(uintptr_t(WindowKind(pane->hwnd)));
    case YacPaneHostValue: return WindowHostValue(pane->hwnd);
    case YacPaneSetHostValue: return SwapWindowHostValue(pane->hwnd, argument);
    case YacPaneNotify: return reinterpret_cast<intptr_t>(pane->callback);
    case YacPaneSetNotify: return InstallCallback(pane, argument);
    case YacPaneWindow: return reinterpret_cast<intptr_t>(pane->hwnd);
    case YacPaneViewport: return Viewport(pane);
    case YacPaneScrollToCell: return ScrollTo(pane, kScrollToCell, argument);
    case YacPaneCentreVert: return ScrollTo(pane, kScrollCentreVert, argument);
    case YacPaneHitTest: return HitTest(pane, argument);
    case YacPaneRefresh: return Refresh(pane, argument);
    case YacPaneRedraw: return Redraw(pane, argument);
    case YacPaneText: return CopyText(pane, argument);
    case YacPaneSetText: return SetText(pane, argument);
    case YacPaneMeasureText:
        return intptr_t(uint32_t(MeasureText(reinterpret_cast<const char *>(argument), pane)));
    case YacPaneCheckStyle: return ValidateStyle(reinterpret_cast<const PaneStyle *>(argument));
    case YacPaneNext: return StepPane(pane, argument, true);
    case YacPanePrev: return StepPane(pane, argument, false);
    case YacPaneMove: return reinterpret_cast<intptr_t>(MovePane(pane, reinterpret_cast<Graph *>(argument)));
    default: return 0;
    }
}
