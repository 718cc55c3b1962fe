/*
 * Checks a new-pane request in order and returns E_ARG at the first check that fails.
 */
#include "new_pane_check.h"

int32_t CheckNewPane(const NewPaneRec *rec, const Graph *graph, bool parentIsWindow) {
    if (!rec || !graph) return E_ARG;
    uint32_t style = rec->winStyle;
    if ((style & (kStylePopup | kStyleChild)) == (kStylePopup | kStyleChild)) return E_ARG;
    // parentIsWindow counts only when a parent is given, so a null parent passes here.
    if (rec->parent && !parentIsWindow) return E_ARG;
    if (!rec->instance) return E_ARG;
    if (rec->options & NewPaneMdiChild) {
        if ((style & kStyleNewPaneMark) || !(style & kStyleChild) || !rec->parent) return E_ARG;
    }
    return 0;
}
