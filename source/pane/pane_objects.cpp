#include "pane_objects.h"

#include <cstring>

#include "graph.h"
#include "live_panes.h"
#include "new_pane.h"
#include "pane_calls.h"
#include "pane_control.h"
#include "pane_record.h"
#include "pane_ring.h"
#include "pane_scroll.h"
#include "style_objects.h"
#include "window_classes.h"

namespace {

enum class PaneClass { Other, Pane, Fifa, Newp };

PaneClass ClassOf(HWND window) {
    char name[65] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, kPaneClassName) == 0) return PaneClass::Pane;
    if (std::strcmp(name, kFifaClassName) == 0) return PaneClass::Fifa;
    if (std::strcmp(name, kNewpClassName) == 0) return PaneClass::Newp;
    return PaneClass::Other;
}

void ChangeStyle(HWND window, LONG clear, LONG set) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, (style & ~clear) | set);
}

// A graph for a host-created pane window, which its panes own.
Graph *OwnGraph() {
    Graph *graph = CreateGraph();
    if (!graph) return nullptr;
    graph->flags |= GraphPaneOwned;
    return graph;
}

// The record with its default style, window word and scroll state, on its
// graph's ring; a status when it cannot be made.
int32_t AttachPane(HWND window, Graph *graph, Pane **made) {
    Pane *pane = NewPaneRecord(graph, window, PaneBusy);
    if (!pane) return E_MEMORY;
    int32_t status = ApplyStyle(nullptr, pane);
    if (status != 0) {
        ReleasePaneRecord(pane);
        return status;
    }
    if (GetFocus() == window) pane->flags |= PaneFocus;
    SetWindowPane(window, pane);
    SetPaneRange(pane, kAxisLevels, graph->levelFirst, graph->levelFirst, 0);
    SetPanePos(pane, kAxisLevels, graph->levelFirst, 0);
    SetPaneRange(pane, kAxisRows, graph->rowFirst, graph->rowFirst, 0);
    SetPanePos(pane, kAxisRows, graph->rowFirst, 0);
    *made = pane;
    return 0;
}

void StartPane(Pane *pane) {
    RingAppend(&pane->link, &pane->graph->paneRing);
    pane->flags = (pane->flags & ~PaneBusy) | PaneRedraw;
}

int32_t CreateHostPane(HWND window, bool ownFrame) {
    if (ownFrame) {
        SetWindowKind(window, kKindOwnFrame);
        ChangeStyle(window, WS_BORDER | WS_THICKFRAME, WS_DLGFRAME);
    }
    Graph *graph = OwnGraph();
    if (!graph) return -1;
    ChangeStyle(window, 0, WS_HSCROLL | WS_VSCROLL);
    Pane *pane = nullptr;
    if (AttachPane(window, graph, &pane) != 0) {
        DestroyGraph(graph);
        return -1;
    }
    StartPane(pane);
    return 0;
}

// The host hears of the new pane with a copy of the creation structure
// whose parameter is a copy of NewPane's working record, its work fields 0.
int32_t AnnounceNewPane(Pane *pane, const CREATESTRUCTA *cs, const NewPaneRec &rec) {
    NewPaneRec seen = rec;
    seen.status = 0;
    seen.pane = nullptr;
    CREATESTRUCTA notice = *cs;
    notice.lpCreateParams = &seen;
    return NotifyHost(pane, PaneNotifyCreated, 0, reinterpret_cast<intptr_t>(&notice));
}

int32_t CreateNewpPane(HWND window, const CREATESTRUCTA *cs) {
    NewPaneRec *rec = NewPaneBeingCreated(cs);
    if (!rec) return -1;
    SetWindowKind(window, rec->options & kKindMdiChild);
    auto *graph = reinterpret_cast<Graph *>(rec->pane);
    ChangeStyle(window, 0, WS_HSCROLL | WS_VSCROLL);
    Pane *pane = nullptr;
    int32_t status = AttachPane(window, graph, &pane);
    if (status != 0) {
        rec->status = status;
        return -1;
    }
    pane->callback = rec->callback;
    StartPane(pane);
    int32_t answer = AnnounceNewPane(pane, cs, *rec);
    // The host may have moved the pane to another graph while it was told:
    // the window's record is the pane now.
    pane = PaneFromWindow(window);
    if (!pane) {
        rec->status = answer < 0 ? answer : E_WINDOW;
        return -1;
    }
    if (answer < 0) {
        pane->callback = nullptr;
        DestroyPane(window, false);
        rec->status = answer;
        return -1;
    }
    rec->status = 0;
    rec->pane = pane;
    return 0;
}

bool OwnedByThisThread(HWND window) {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// A pane whose window cannot be destroyed here loses its record all the
// same; its window stays, without a pane.
void ReleaseStranded(Ring *link) {
    Pane *pane = LivePane(link);
    if (!pane) {
        RingUnlink(link);
        PoolFree(link);
        return;
    }
    if (pane->hwnd && WindowPane(pane->hwnd) == pane) SetWindowPane(pane->hwnd, nullptr);
    pane->callback = nullptr;
    ReleaseStyleObjects(pane);
    ReleasePaneRecord(pane);
}

} // namespace

int32_t NotifyHost(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam) {
    if (!pane || !pane->callback) return 0;
    return pane->callback(pane, code, wParam, lParam);
}

int32_t CreatePane(HWND window, const CREATESTRUCTA *cs) {
    switch (ClassOf(window)) {
    case PaneClass::Pane: return CreateHostPane(window, false);
    case PaneClass::Fifa: return CreateHostPane(window, true);
    case PaneClass::Newp: return CreateNewpPane(window, cs);
    default: return -1;
    }
}

void DestroyPane(HWND window, bool graphDeletionAllowed) {
    Pane *pane = PaneFromWindow(window);
    if (!pane || (pane->flags & PaneDying)) return;
    pane->flags |= PaneDying;
    NotifyHost(pane, PaneNotifyDestroyed, 0, 0);
    // A host that deleted the graph meanwhile took the record with it and
    // left the window without a pane.
    if (PaneFromWindow(window) != pane) return;
    pane->callback = nullptr;
    SetWindowPane(window, nullptr);
    ReleaseStyleObjects(pane);
    Graph *graph = pane->graph;
    ReleasePaneRecord(pane);
    if (graphDeletionAllowed && (graph->flags & GraphPaneOwned) && RingEmpty(&graph->paneRing))
        DestroyGraph(graph);
}

Pane *MovePane(Pane *pane, Graph *graph) {
    // A pane being destroyed stays where it is: a new record would outlive
    // its window.
    if (!graph || (pane->flags & PaneDying)) return nullptr;
    if (graph == pane->graph) return pane;
    Pane *moved = NewPaneRecord(graph, pane->hwnd, pane->flags);
    if (!moved) return nullptr;
    // Callback, style, drawing objects, scroll state and text carry over.
    std::memcpy(static_cast<void *>(moved), pane, sizeof(Pane));
    RingInit(&moved->link);
    moved->graph = graph;
    if (moved->hwnd) SetWindowPane(moved->hwnd, moved);
    RingAppend(&moved->link, &graph->paneRing);
    Graph *old = pane->graph;
    ReleasePaneRecord(pane);
    if ((old->flags & GraphPaneOwned) && RingEmpty(&old->paneRing)) DestroyGraph(old);
    ScrollTo(moved, kScrollFirstCell, 0);
    UpdatePaneWindow(moved);
    return moved;
}

int32_t DestroyPaneWindow(Pane *pane) {
    // A window being destroyed already is left to finish.
    if (!pane->hwnd || (pane->flags & PaneDying)) return 0;
    HWND window = pane->hwnd;
    if (WindowKind(window) & kKindMdiChild)
        SendMessageA(GetParent(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    else
        DestroyWindow(window);
    return 0;
}

void DestroyGraphPanes(Graph *graph) {
    while (!RingEmpty(&graph->paneRing)) {
        Ring *first = graph->paneRing.next;
        Pane *pane = LivePane(first);
        if (pane && pane->hwnd && !(pane->flags & PaneDying) && OwnedByThisThread(pane->hwnd)) {
            DestroyPaneWindow(pane);
            if (graph->paneRing.next != first) continue;
        }
        ReleaseStranded(first);
    }
}

void UpdatePaneWindow(Pane *pane) {
    if (pane->hwnd) UpdateWindow(pane->hwnd);
}

Pane *LivePaneOf(const Graph *graph, const void *handle) {
    Pane *pane = LivePane(handle);
    return pane && pane->graph == graph ? pane : nullptr;
}
