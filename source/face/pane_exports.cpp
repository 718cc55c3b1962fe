// DelPane, GetPane, SetPane, IncPane.
#include "graph.h"
#include "live_panes.h"
#include "pane_record.h"
#include "pane_scroll.h"
#include "pane_style.h"
#include "style_objects.h"
#include "window_classes.h"

extern "C" {

BRD_EXPORT int32_t BRDAPI DelPane(Pane *handle) {
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    // A window being destroyed already is left to finish.
    if (!pane->hwnd || (pane->flags & PaneDying)) return 0;
    HWND window = pane->hwnd;
    if (WindowKind(window) & kKindMdiChild)
        SendMessageA(GetParent(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    else
        DestroyWindow(window);
    return 0;
}

BRD_EXPORT int32_t BRDAPI GetPane(Pane *handle, PaneStyle *style) {
    if (!style) return E_ARG;
    if (!handle) {
        *style = DefaultPaneStyle;
        return 0;
    }
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    *style = pane->style;
    return 0;
}

BRD_EXPORT int32_t BRDAPI SetPane(Pane *handle, const PaneStyle *style) {
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    int32_t status = ApplyStyle(style, pane);
    if (status != 0) return status;
    EnableScrollBars(pane);
    if (!(pane->flags & PaneBusy)) UpdateScrollBars(pane, kKeepPosition, kKeepPosition);
    InvalidateRect(pane->hwnd, nullptr, TRUE);
    return 0;
}

BRD_EXPORT int32_t BRDAPI IncPane(Pane *handle, PaneInfo *info) {
    Pane *pane = LivePane(handle);
    if (!pane || !info) return E_ARG;
    *info = PaneInfo{};
    if (pane->hwnd && IsIconic(pane->hwnd)) info->state |= 1;
    const Graph *g = pane->graph;
    if (pane->text[0] || g->levelFirst >= g->levelEnd) return 0;
    info->shownLevel = pane->hPos;
    info->shownLevelEnd = pane->hPos + VisibleCount(pane, kAxisLevels, true);
    info->shownRow = pane->vPos;
    info->shownRowEnd = pane->vPos + VisibleCount(pane, kAxisRows, true);
    return 0;
}

} // extern "C"
