#include "pane_scroll.h"

#include <cstddef>

#include "graph.h"
#include "pane_record.h"
#include "vert.h"
#include "window_classes.h"

namespace {

// The axis's position, minimum and maximum, which follow one another in
// the record.
int32_t *AxisFields(Pane *pane, int axis) { return axis == kAxisLevels ? &pane->hPos : &pane->vPos; }
constexpr int kPos = 0, kMin = 1, kMax = 2;
static_assert(offsetof(Pane, hMax) == offsetof(Pane, hPos) + 2 * sizeof(int32_t) &&
                  offsetof(Pane, vMax) == offsetof(Pane, vPos) + 2 * sizeof(int32_t),
              "each axis's position, minimum and maximum follow one another");

int Bar(int axis) { return axis == kAxisLevels ? SB_HORZ : SB_VERT; }

bool ScrollBarsDisabled(const Pane *pane) {
    return (pane->style.flags & StyleScrollFocus) && !(pane->flags & PaneFocus);
}

bool GraphEmpty(const Graph *graph) { return graph->levelFirst >= graph->levelEnd; }

// The platform enables a bar again when its range is set: a pane whose
// bars must stay off turns them off again.
void KeepBarsOff(Pane *pane) {
    if (pane->hwnd && ScrollBarsDisabled(pane)) EnableScrollBar(pane->hwnd, SB_BOTH, ESB_DISABLE_BOTH);
}

void SetBarRange(Pane *pane, int axis, int32_t minimum, int32_t maximum, bool redraw) {
    SetScrollRange(pane->hwnd, Bar(axis), minimum, maximum, redraw);
}

bool RangeEmpty(const int32_t *f) { return f[kMin] == f[kMax]; }

// Fits the axis's range to the graph and the client area, moving to
// `position` unless it is a keep request. True when the bar came or went.
bool FitScrollRange(Pane *pane, int axis, int32_t position) {
    int32_t *f = AxisFields(pane, axis);
    bool wasEmpty = RangeEmpty(f);
    const Graph *g = pane->graph;
    if (pane->text[0] || GraphEmpty(g)) {
        SetPaneRange(pane, axis, 0, 0, 0);
        SetPanePos(pane, axis, 0, 0);
        return wasEmpty != RangeEmpty(f);
    }
    int32_t n = VisibleCount(pane, axis, false);
    if (n < 1) n = 1;
    int32_t first = axis == kAxisLevels ? g->levelFirst : g->rowFirst;
    int32_t end = axis == kAxisLevels ? g->levelEnd : g->rowEnd;
    int32_t maximum = int64_t(n) < int64_t(end) - first ? end - n : first;
    int32_t minimum = first;
    // A drawing that fits the window is shown from its first cell: an
    // offset left from a smaller window would cut it for nothing.
    if (position == kKeepUnlessFits)
        position = int64_t(n) >= int64_t(end) - first && f[kPos] != first ? first : kKeepPosition;
    int32_t p = position == kKeepPosition ? f[kPos] : position;
    if (p < minimum) minimum = p;
    if (p > maximum) maximum = p;
    SetPaneRange(pane, axis, minimum, maximum, 0);
    if (position != kKeepPosition) SetPanePos(pane, axis, position, 0);
    return wasEmpty != RangeEmpty(f);
}

struct AxisState {
    int32_t pos, min, max;
};

AxisState StateOf(Pane *pane, int axis) {
    const int32_t *f = AxisFields(pane, axis);
    return {f[kPos], f[kMin], f[kMax]};
}

// Shows the axis's new state on its bar, which still shows `before`,
// repainting the bar once.
void ShowAxis(Pane *pane, int axis, const AxisState &before) {
    AxisState now = StateOf(pane, axis);
    if (before.min == before.max) {
        SetBarRange(pane, axis, now.min, now.max, false);
        SetScrollPos(pane->hwnd, Bar(axis), now.pos, TRUE);
        return;
    }
    if (now.min != before.min || now.max != before.max)
        SetBarRange(pane, axis, now.min, now.max, now.pos == before.pos);
    if (now.pos != before.pos) SetScrollPos(pane->hwnd, Bar(axis), now.pos, TRUE);
}

// Floor division by 2, also for negative values.
int32_t HalfDown(int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// A packed cell is valid when that cell can be the top-left one with some
// of the drawing still in view.
bool CellInReach(Pane *pane, uint32_t level, uint32_t row) {
    const Graph *g = pane->graph;
    return int64_t(level) < g->levelEnd &&
           int64_t(level) > int64_t(g->levelFirst) - VisibleCount(pane, kAxisLevels, true) &&
           int64_t(row) < g->rowEnd &&
           int64_t(row) > int64_t(g->rowFirst) - VisibleCount(pane, kAxisRows, true);
}

// Thumb positions come as 16 bits without sign. Ranges are far narrower
// than 65536 cells, so the thumb names the one position of the range whose
// low 16 bits it holds: positions below 0 (after centring near the
// drawing's first cells) and above 65535 are reached all the same.
int32_t ThumbPosition(uint32_t thumb, int32_t minimum) {
    return int32_t(uint32_t(minimum) + ((thumb - uint32_t(minimum)) & 0xFFFFu));
}

} // namespace

int32_t VisibleCount(const Pane *pane, int axis, bool partial) {
    RECT client = {};
    if (pane->hwnd) GetClientRect(pane->hwnd, &client);
    uint32_t extent = uint32_t(axis == kAxisLevels ? client.right : client.bottom);
    uint32_t cell = uint32_t(axis == kAxisLevels ? pane->style.cellWidth : pane->style.cellHeight);
    if (cell == 0) return 0;
    return int32_t(partial ? (extent + cell - 1) / cell : extent / cell);
}

void SetPaneRange(Pane *pane, int axis, int32_t minimum, int32_t maximum, int redraw) {
    int32_t *f = AxisFields(pane, axis);
    f[kMin] = minimum;
    f[kMax] = maximum;
    if (redraw < 0 || !pane->hwnd) return;
    SetBarRange(pane, axis, minimum, maximum, redraw > 0);
    KeepBarsOff(pane);
}

void SetPanePos(Pane *pane, int axis, int32_t position, int redraw) {
    AxisFields(pane, axis)[kPos] = position;
    if (redraw < 0 || !pane->hwnd) return;
    SetScrollPos(pane->hwnd, Bar(axis), position, redraw > 0);
}

void EnableScrollBars(Pane *pane) {
    if (!pane->hwnd) return;
    EnableScrollBar(pane->hwnd, SB_BOTH, ScrollBarsDisabled(pane) ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

void UpdateScrollBars(Pane *pane, int32_t hRequest, int32_t vRequest) {
    HWND w = pane->hwnd;
    pane->flags |= PaneBusy;
    // Nothing is drawn while the bars come and go.
    LONG style = GetWindowLongA(w, GWL_STYLE);
    bool wasVisible = (style & WS_VISIBLE) != 0;
    if (wasVisible) SetWindowLongA(w, GWL_STYLE, style & ~WS_VISIBLE);
    const AxisState h = StateOf(pane, kAxisLevels), v = StateOf(pane, kAxisRows);
    // Both bars gone: the client area takes its full size.
    SetPaneRange(pane, kAxisLevels, h.pos, h.pos, 0);
    SetPaneRange(pane, kAxisRows, v.pos, v.pos, 0);
    // A bar that comes or goes changes the client size along the other axis.
    FitScrollRange(pane, kAxisLevels, hRequest);
    if (FitScrollRange(pane, kAxisRows, vRequest) &&
        FitScrollRange(pane, kAxisLevels, kKeepPosition))
        FitScrollRange(pane, kAxisRows, kKeepPosition);
    // The bars show the old state again, so that the changes below are
    // drawn once.
    SetBarRange(pane, kAxisLevels, h.min, h.max, false);
    SetScrollPos(w, SB_HORZ, h.pos, FALSE);
    SetBarRange(pane, kAxisRows, v.min, v.max, false);
    SetScrollPos(w, SB_VERT, v.pos, FALSE);
    if (wasVisible) SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) | WS_VISIBLE);
    EnableScrollBars(pane);
    ShowAxis(pane, kAxisLevels, h);
    ShowAxis(pane, kAxisRows, v);
    KeepBarsOff(pane);
    pane->flags &= ~PaneBusy;
}

int32_t ScrollTo(Pane *pane, int mode, intptr_t argument) {
    const Graph *g = pane->graph;
    if (GraphEmpty(g) && (mode == kScrollToCell || mode == kScrollCentreVert)) return E_EMPTY;
    int32_t h = kKeepPosition, v = kKeepPosition;
    switch (mode) {
    case kScrollFirstCell:
        h = g->levelFirst;
        v = g->rowFirst;
        break;
    case kScrollToCell: {
        uint32_t level = uint32_t(argument) & 0xFFFF, row = (uint32_t(argument) >> 16) & 0xFFFF;
        if (!CellInReach(pane, level, row)) return E_ARG;
        h = int32_t(level);
        v = int32_t(row);
        break;
    }
    case kScrollCentreVert: {
        auto *vertex = reinterpret_cast<const Vert *>(argument);
        if (!vertex) return E_ARG;
        if (!(vertex->rec.flags & VertPlaced)) return E_UNPLACED;
        h = vertex->level - HalfDown(VisibleCount(pane, kAxisLevels, true) - 1);
        v = vertex->row - HalfDown(VisibleCount(pane, kAxisRows, true) - 1);
        break;
    }
    default: break;
    }
    if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, h, v);
    if (pane->hwnd) InvalidateRect(pane->hwnd, nullptr, TRUE);
    return 0;
}

int32_t ScrollStep(Pane *pane, uintptr_t request, int axis) {
    int32_t visible = VisibleCount(pane, axis, false);
    const int32_t *f = AxisFields(pane, axis);
    int32_t pos = f[kPos], minimum = f[kMin], maximum = f[kMax];
    int32_t page = visible > 2 ? visible * 3 / 4 : 1;
    bool track = (pane->style.flags & StyleThumbTrack) != 0;
    uint32_t thumb = (uint32_t(request) >> 16) & 0xFFFF;
    int64_t target;
    switch (request & 0xFFFF) {
    case SB_LINEUP: target = int64_t(pos) - 1; break;
    case SB_LINEDOWN: target = int64_t(pos) + 1; break;
    case SB_PAGEUP: target = int64_t(pos) - page; break;
    case SB_PAGEDOWN: target = int64_t(pos) + page; break;
    case SB_THUMBPOSITION:
        if (track) return 0; // the move happened while the thumb was dragged
        target = ThumbPosition(thumb, minimum);
        break;
    case SB_THUMBTRACK:
        if (!track) return 0;
        target = ThumbPosition(thumb, minimum);
        break;
    case SB_TOP: target = minimum; break;
    case SB_BOTTOM: target = maximum; break;
    default: return 0;
    }
    if (target < minimum) target = minimum;
    if (target > maximum) target = maximum;
    int32_t step = int32_t(target - pos);
    if (step == 0) return 0;
    SetPanePos(pane, axis, int32_t(target), 1);
    return (step < 0 ? -int64_t(step) : step) > visible ? kFullRepaint : step;
}

void ScrollBy(Pane *pane, int32_t cells, int axis) {
    int dx = axis == kAxisLevels ? -cells * pane->style.cellWidth : 0;
    int dy = axis == kAxisRows ? -cells * pane->style.cellHeight : 0;
    if (pane->style.flags & StyleScrollClip) {
        UpdateWindow(pane->hwnd);
        RECT client;
        GetClientRect(pane->hwnd, &client);
        // A scroll rectangle leaves child windows where they are.
        ScrollWindow(pane->hwnd, dx, dy, &client, &client);
    } else {
        ScrollWindow(pane->hwnd, dx, dy, nullptr, nullptr);
    }
}

LRESULT OnScroll(HWND window, uintptr_t request, int axis) {
    Pane *pane = PaneFromWindow(window);
    if (!pane) return 0;
    if (request == SB_ENDSCROLL) {
        if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, kKeepPosition, kKeepPosition);
        return 0;
    }
    int32_t step = ScrollStep(pane, request, axis);
    if (step == 0) return 0;
    if (step == kFullRepaint) InvalidateRect(window, nullptr, TRUE);
    else ScrollBy(pane, step, axis);
    UpdateWindow(window);
    return 0;
}

LRESULT KeyScroll(HWND window, uintptr_t key) {
    struct KeyMove {
        uintptr_t key;
        UINT message;
        WPARAM code;
    };
    static const KeyMove kMoves[] = {
        {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
        {VK_END, WM_VSCROLL, SB_BOTTOM},   {VK_HOME, WM_VSCROLL, SB_TOP},
        {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_UP, WM_VSCROLL, SB_LINEUP},
        {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
    };
    for (const KeyMove &m : kMoves) {
        if (m.key != key) continue;
        // Sent, not posted: the pane has moved when the key message returns.
        SendMessageA(window, m.message, m.code, 0);
        SendMessageA(window, m.message, SB_ENDSCROLL, 0);
        break;
    }
    return 0;
}
