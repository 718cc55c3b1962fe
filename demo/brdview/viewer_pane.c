/* One pane per open graph file, and what the viewer does with the mouse
 * messages its panes report. */
#include "viewer_pane.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brindle.h"
#include "graph_file.h"
#include "house_style.h"

static int DefaultStyle = 0;

void UseDefaultStyle(int yes) { DefaultStyle = yes; }

/* What the viewer keeps for each pane, as the pane's host value. */
typedef struct PaneState {
    HWND status;
    PaneStyle base; /* the style at 100 % */
    int zoom;       /* index into ZoomPercent */
    char path[MAX_PATH];
} PaneState;

static const int ZoomPercent[] = {50, 67, 80, 100, 125, 150, 200};
enum { ZoomSteps = sizeof ZoomPercent / sizeof ZoomPercent[0], ZoomStart = 3 };

static PaneState *StateOf(Pane *pane) { return (PaneState *)YacPane(pane, YacPaneHostValue, 0); }

/* A status text that says what failed stays until an action replaces it;
 * the mouse passing over the panes does not. */
static const char ErrorMark[] = "brdview.error";

/* Highlights the anchor and what the scope reaches from it, and clears
 * the highlight of everything else; a null anchor clears it everywhere. */
static intptr_t Highlight(Graph *graph, Vert *anchor, uint32_t scope) {
    SelectRequest request;
    const uint32_t mark = anchor ? SelRuleSet : SelRuleClear;
    memset(&request, 0, sizeof request);
    request.mode = scope | SelWholeGraph | SelRule(mark, SelVertHilite) | SelRule(mark, SelAnchorHilite) |
                   SelRule(mark, SelLinkHilite) | SelRule(SelRuleClear, SelUnselVertHilite) |
                   SelRule(SelRuleClear, SelUnselLinkHilite);
    request.anchor = anchor;
    return YacGraph(graph, YacGraphSelect, (intptr_t)&request);
}

static void SetStatus(HWND status, const char *text, int error) {
    if (!status) return;
    if (error) SetPropA(status, ErrorMark, (HANDLE)1);
    else RemovePropA(status, ErrorMark);
    SendMessageA(status, SB_SETTEXTA, 0, (LPARAM)text);
}

static void Say(Pane *pane, const char *text) {
    PaneState *state = StateOf(pane);
    if (state) SetStatus(state->status, text, 0);
}

/* What the mouse passes over: never over a message that says what failed. */
static void Hint(Pane *pane, const char *text) {
    PaneState *state = StateOf(pane);
    if (state && !GetPropA(state->status, ErrorMark)) SetStatus(state->status, text, 0);
}

static void NameVertex(Pane *pane, Vert *vertex, const char *what, void (*show)(Pane *, const char *)) {
    char name[16], text[96];
    uint32_t cell;
    if (!vertex) {
        show(pane, "");
        return;
    }
    YacVert(vertex, YacVertName, (intptr_t)name);
    cell = (uint32_t)YacVert(vertex, YacVertCell, 0);
    snprintf(text, sizeof text, "%s: level %u, row %u%s", name, (unsigned)(cell & 0xFFFFu),
             (unsigned)(cell >> 16), what);
    show(pane, text);
}

/* The style at a zoom step: cells, boxes and the font scaled together. */
static PaneStyle Scaled(const PaneStyle *base, int percent) {
    PaneStyle s = *base;
    s.cellWidth = base->cellWidth * percent / 100;
    s.cellHeight = base->cellHeight * percent / 100;
    s.boxWidth = base->boxWidth * percent / 100;
    s.boxHeight = base->boxHeight * percent / 100;
    s.font.lfHeight = base->font.lfHeight * percent / 100;
    if (s.font.lfHeight == 0) s.font.lfHeight = base->font.lfHeight;
    return s;
}

int ZoomPane(Pane *pane, int steps, POINT at) {
    PaneState *state = StateOf(pane);
    PaneStyle old, next;
    PaneInfo info;
    int zoom;
    int32_t level, row;
    if (!state || GetPane(pane, &old) != 0 || IncPane(pane, &info) != 0) return -1;
    zoom = state->zoom + steps;
    if (zoom < 0 || zoom >= ZoomSteps) return 0;
    next = Scaled(&state->base, ZoomPercent[zoom]);
    if (SetPane(pane, &next) != 0) return -1; /* a size the library refuses: stay */
    state->zoom = zoom;
    /* The cell under the mouse stays under it. */
    level = info.shownLevel + at.x / old.cellWidth - at.x / next.cellWidth;
    row = info.shownRow + at.y / old.cellHeight - at.y / next.cellHeight;
    if (level < 0) level = 0;
    if (row < 0) row = 0;
    YacPane(pane, YacPaneScrollToCell, (intptr_t)(((uint32_t)row << 16) | ((uint32_t)level & 0xFFFFu)));
    return 1;
}

/* The file's name alone, as a pane's title. */
static const char *BaseName(const char *path) {
    const char *name = path, *p;
    for (p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    return name;
}

static int32_t BRDAPI PaneEvent(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam) {
    Graph *graph = (Graph *)YacPane(pane, YacPaneGraph, 0);
    Vert *vertex;
    switch (code) {
    case PaneNotifyDestroyed:
        /* Each graph belongs to its one pane; the status bar names nothing
         * of it any more. */
        if (StateOf(pane)) {
            SetStatus(StateOf(pane)->status, "", 0);
            free(StateOf(pane));
        }
        YacPane(pane, YacPaneSetHostValue, 0);
        DelGraph(graph);
        return 0;
    case PaneNotifySetFocus:
        if (StateOf(pane)) Hint(pane, StateOf(pane)->path);
        return 0;
    case WM_MOUSEMOVE:
        NameVertex(pane, (Vert *)YacPane(pane, YacPaneHitTest, lParam), "", Hint);
        return 0;
    case WM_LBUTTONDOWN:
        vertex = (Vert *)YacPane(pane, YacPaneHitTest, lParam);
        Highlight(graph, vertex, (wParam & MK_SHIFT) ? SelUpAll : SelDownAll);
        NameVertex(pane, vertex, (wParam & MK_SHIFT) ? " and upstream" : " and downstream", Say);
        return 0;
    default:
        return 0;
    }
}

static int Refuse(HWND statusBar, const char *message) {
    fprintf(stderr, "%s\n", message);
    SetStatus(statusBar, message, 1);
    return -1;
}

int OpenGraphPane(HWND client, HWND statusBar, const char *path) {
    char message[512];
    NewPaneRec rec;
    Pane *pane = NULL;
    PaneState *state;
    int32_t status;
    Graph *graph = LoadGraphFile(path, message, sizeof message);
    if (!graph) return Refuse(statusBar, message);
    state = (PaneState *)calloc(1, sizeof *state);
    if (!state) {
        DelGraph(graph);
        snprintf(message, sizeof message, "%s: no memory for a pane", path);
        return Refuse(statusBar, message);
    }
    state->status = statusBar;
    state->zoom = ZoomStart;
    if (!GetFullPathNameA(path, sizeof state->path, state->path, NULL))
        snprintf(state->path, sizeof state->path, "%s", path);
    memset(&rec, 0, sizeof rec);
    rec.options = NewPaneMdiChild;
    rec.callback = PaneEvent;
    rec.title = BaseName(path);
    rec.winStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    rec.x = rec.y = rec.cx = rec.cy = (int32_t)CW_USEDEFAULT;
    rec.parent = client;
    rec.instance = GetModuleHandleA(NULL);
    status = NewPane(&pane, &rec, graph);
    if (status != 0) {
        free(state);
        DelGraph(graph);
        snprintf(message, sizeof message, "%s: cannot open a pane (status %d)", path, (int)status);
        return Refuse(statusBar, message);
    }
    /* Without the house style the pane keeps the default: still usable. */
    if (!DefaultStyle && HouseStyle(graph, &state->base) == 0) SetPane(pane, &state->base);
    GetPane(pane, &state->base);
    YacPane(pane, YacPaneSetHostValue, (intptr_t)state);
    SetStatus(statusBar, state->path, 0);
    SendMessageA(client, WM_MDIACTIVATE, (WPARAM)YacPane(pane, YacPaneWindow, 0), 0);
    return 0;
}
