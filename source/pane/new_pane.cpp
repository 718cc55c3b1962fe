// The window of NewPane: a "BrdNewpClass" window on a host's graph.
#include "new_pane.h"

#include "new_pane_check.h"
#include "window_classes.h"

namespace {

// The creation block of the window NewPane is making on this thread; the
// window system hands it (or, for an MDI child, a copy naming the same
// working record) to WM_CREATE.
thread_local const MDICREATESTRUCTA *blockBeingCreated = nullptr;

HWND CreateNewpWindow(const NewPaneRec &work, const MDICREATESTRUCTA &block) {
    if (work.options & NewPaneMdiChild)
        return reinterpret_cast<HWND>(SendMessageA(static_cast<HWND>(work.parent), WM_MDICREATE, 0,
                                                   reinterpret_cast<LPARAM>(&block)));
    return CreateWindowExA(work.exStyle, kNewpClassName, work.title, work.winStyle, work.x, work.y,
                           work.cx, work.cy, static_cast<HWND>(work.parent),
                           static_cast<HMENU>(work.menu), static_cast<HINSTANCE>(work.instance),
                           const_cast<MDICREATESTRUCTA *>(&block));
}

} // namespace

NewPaneRec *NewPaneBeingCreated(const CREATESTRUCTA *cs) {
    const MDICREATESTRUCTA *block = blockBeingCreated;
    if (!block || !cs || !cs->lpCreateParams) return nullptr;
    auto *given = static_cast<const MDICREATESTRUCTA *>(cs->lpCreateParams);
    // The parameter is read only when it can be nothing but a block made
    // for this very window.
    if (given != block && !((cs->dwExStyle & WS_EX_MDICHILD) && given->lParam == block->lParam))
        return nullptr;
    return reinterpret_cast<NewPaneRec *>(block->lParam);
}

bool ParentIsWindow(const void *parent) { return IsWindow(static_cast<HWND>(const_cast<void *>(parent))); }

int32_t OpenNewPane(Pane **out, const NewPaneRec *rec, Graph *graph) {
    // The caller's record is never written: the work goes on in a copy,
    // whose work fields carry the graph in and the pane or status out.
    NewPaneRec work = *rec;
    work.options &= NewPaneMdiChild;
    work.winStyle |= kStyleHScroll | kStyleVScroll;
    work.status = E_WINDOW;
    work.pane = reinterpret_cast<Pane *>(graph);
    MDICREATESTRUCTA block = {};
    block.szClass = kNewpClassName;
    block.szTitle = work.title;
    block.hOwner = static_cast<HINSTANCE>(work.instance);
    block.x = work.x;
    block.y = work.y;
    block.cx = work.cx;
    block.cy = work.cy;
    block.style = work.winStyle | kStyleNewPaneMark;
    block.lParam = reinterpret_cast<LPARAM>(&work);
    // A host may open another pane from inside the creation notice.
    const MDICREATESTRUCTA *outer = blockBeingCreated;
    blockBeingCreated = &block;
    HWND window = CreateNewpWindow(work, block);
    blockBeingCreated = outer;
    if (!window) return work.status < 0 ? work.status : E_WINDOW;
    if (out) *out = work.pane;
    return 0;
}
