// NewPane, DelPane, GetPane, SetPane, IncPane.
#include "brindle.h"
#include "live_panes.h"
#include "new_pane_check.h"
#include "pane_control.h"
#include "pane_record.h"
#include "pane_style.h"

extern "C" {

BRD_EXPORT int32_t BRDAPI NewPane(Pane **out, const NewPaneRec *rec, Graph *graph) {
    // The out handle is cleared first, so every failing path leaves the host holding null rather
    // than a stale pane.
    if (out) *out = nullptr;
    // The parent is tested for being a window only when rec is non-null; any nonzero status from
    // CheckNewPane stops the call before a pane is opened.
    int32_t status = CheckNewPane(rec, graph, rec && ParentIsWindow(rec->parent));
    if (status != 0) return status;
    return OpenNewPane(out, rec, graph);
}

BRD_EXPORT int32_t BRDAPI DelPane(Pane *handle) {
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    return DestroyPaneWindow(pane);
}

BRD_EXPORT int32_t BRDAPI GetPane(Pane *handle, PaneStyle *style) {
    if (!style) return E_ARG;
    // A null handle is not an error here: it reports the default style instead of a pane's own.
    if (!handle) {
        *style = DefaultPaneStyle;
        return 0;
    }
    // A handle that does not resolve to a live pane is refused with E_ARG rather than read.
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    *style = pane->style;
    return 0;
}

BRD_EXPORT int32_t BRDAPI SetPane(Pane *handle, const PaneStyle *style) {
    Pane *pane = LivePane(handle);
    if (!pane) return E_ARG;
    return SetPaneStyle(pane, style);
}

BRD_EXPORT int32_t BRDAPI IncPane(Pane *handle, PaneInfo *info) {
    Pane *pane = LivePane(handle);
    if (!pane || !info) return E_ARG;
    return DescribePane(pane, info);
}

} // extern "C"
