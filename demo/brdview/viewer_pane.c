/* One pane per open graph file, and what the viewer does with the mouse
 * messages its panes report. */
#include "viewer_pane.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "brindle.h"
#include "graph_file.h"
#include "house_style.h"

static int DefaultStyle = 0;

void UseDefaultStyle(int yes) { DefaultStyle = yes; }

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

static void Say(Pane *pane, const char *text) {
    HWND status = (HWND)YacPane(pane, YacPaneHostValue, 0);
    if (status) SendMessageA(status, SB_SETTEXTA, 0, (LPARAM)text);
}

static void NameVertex(Pane *pane, Vert *vertex, const char *what) {
    char name[16], text[96];
    uint32_t cell;
    if (!vertex) {
        Say(pane, "");
        return;
    }
    YacVert(vertex, YacVertName, (intptr_t)name);
    cell = (uint32_t)YacVert(vertex, YacVertCell, 0);
    snprintf(text, sizeof text, "%s: level %u, row %u%s", name, (unsigned)(cell & 0xFFFFu),
             (unsigned)(cell >> 16), what);
    Say(pane, text);
}

static int32_t BRDAPI PaneEvent(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam) {
    Graph *graph = (Graph *)YacPane(pane, YacPaneGraph, 0);
    Vert *vertex;
    switch (code) {
    case PaneNotifyDestroyed:
        /* Each graph belongs to its one pane. */
        DelGraph(graph);
        return 0;
    case WM_MOUSEMOVE:
        NameVertex(pane, (Vert *)YacPane(pane, YacPaneHitTest, lParam), "");
        return 0;
    case WM_LBUTTONDOWN:
        vertex = (Vert *)YacPane(pane, YacPaneHitTest, lParam);
        Highlight(graph, vertex, (wParam & MK_SHIFT) ? SelUpAll : SelDownAll);
        NameVertex(pane, vertex, (wParam & MK_SHIFT) ? " and upstream" : " and downstream");
        return 0;
    default:
        return 0;
    }
}

static int Refuse(HWND statusBar, const char *message) {
    fprintf(stderr, "%s\n", message);
    SendMessageA(statusBar, SB_SETTEXTA, 0, (LPARAM)message);
    return -1;
}

int OpenGraphPane(HWND client, HWND statusBar, const char *path) {
    char message[512];
    NewPaneRec rec;
    Pane *pane = NULL;
    int32_t status;
    Graph *graph = LoadGraphFile(path, message, sizeof message);
    if (!graph) return Refuse(statusBar, message);
    memset(&rec, 0, sizeof rec);
    rec.options = NewPaneMdiChild;
    rec.callback = PaneEvent;
    rec.title = path;
    rec.winStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    rec.x = rec.y = rec.cx = rec.cy = (int32_t)CW_USEDEFAULT;
    rec.parent = client;
    rec.instance = GetModuleHandleA(NULL);
    status = NewPane(&pane, &rec, graph);
    if (status != 0) {
        DelGraph(graph);
        snprintf(message, sizeof message, "%s: cannot open a pane (status %d)", path, (int)status);
        return Refuse(statusBar, message);
    }
    if (!DefaultStyle) {
        PaneStyle style;
        /* Without the house style the pane keeps the default: still usable. */
        if (HouseStyle(graph, &style) == 0) SetPane(pane, &style);
    }
    YacPane(pane, YacPaneSetHostValue, (intptr_t)statusBar);
    SendMessageA(client, WM_MDIACTIVATE, (WPARAM)YacPane(pane, YacPaneWindow, 0), 0);
    return 0;
}
