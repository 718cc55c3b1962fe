// The window procedure shared by the three pane classes: a dispatch that
// hands each message to its handler. Everything the host must decide or may
// act on reaches it through its notification function.
#include "draw_layer.h"
#include "pane_frame.h"
#include "pane_objects.h"
#include "pane_paint.h"
#include "pane_window_paint.h"
#include "pane_record.h"
#include "pane_scroll.h"
#include "window_classes.h"

namespace {

// One message, with the window kind word read once at its start.
struct PaneMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t kind;
};

// Multiple-document children have default processing of their own.
LRESULT Default(const PaneMessage &m) {
    if (m.kind & kKindMdiChild) return DefMDIChildProcA(m.window, m.message, m.wParam, m.lParam);
    return DefWindowProcA(m.window, m.message, m.wParam, m.lParam);
}

LRESULT MdiDefaultOr(const PaneMessage &m, LRESULT result) {
    return (m.kind & kKindMdiChild) ? Default(m) : result;
}

int32_t Notify(const PaneMessage &m, int32_t code) {
    return NotifyHost(PaneFromWindow(m.window), code, m.wParam, intptr_t(m.lParam));
}

LRESULT OnCreate(const PaneMessage &m) {
    return CreatePane(m.window, reinterpret_cast<const CREATESTRUCTA *>(m.lParam)) == 0 ? 0 : -1;
}

LRESULT OnDestroy(const PaneMessage &m) {
    DestroyPane(m.window, true);
    return 0;
}

LRESULT OnSize(const PaneMessage &m) {
    Pane *pane = PaneFromWindow(m.window);
    bool resized = m.wParam != SIZE_MINIMIZED && m.wParam != SIZE_MAXSHOW && m.wParam != SIZE_MAXHIDE;
    if (pane && resized) {
        if (!(pane->flags & PaneBusy)) {
            int32_t h = pane->hPos, v = pane->vPos;
            UpdateScrollBars(pane, kKeepUnlessFits, kKeepUnlessFits);
            // Back at the first cell: the whole drawing moved.
            if (pane->hPos != h || pane->vPos != v) InvalidateRect(m.window, nullptr, TRUE);
        }
        // Also while the bars change: the text flows into the new width.
        if (pane->text[0]) RepaintMessageNow(pane);
    }
    return MdiDefaultOr(m, 0);
}

LRESULT OnFocus(const PaneMessage &m) {
    if (Pane *pane = PaneFromWindow(m.window)) {
        if (m.message == WM_SETFOCUS) pane->flags |= PaneFocus;
        else pane->flags &= ~PaneFocus;
        if (m.kind & kKindOwnFrame) FramePaint(m.message, m.window, m.wParam, m.lParam);
        EnableScrollBars(pane);
        Notify(m, int32_t(m.message));
    }
    return m.message == WM_SETFOCUS ? MdiDefaultOr(m, 0) : 0;
}

LRESULT OnPaint(const PaneMessage &m) {
    if (Pane *pane = PaneFromWindow(m.window)) {
        PaintPaneWindow(pane);
        return 0;
    }
    // A window without its pane (being destroyed) still has to be validated.
    PAINTSTRUCT ps;
    BeginPaint(m.window, &ps);
    EndPaint(m.window, &ps);
    return 0;
}

// A non-zero answer keeps the window open and refuses the end of session.
LRESULT OnClose(const PaneMessage &m) {
    if (NotifyHost(PaneFromWindow(m.window), PaneNotifyClose, 0, 0) != 0) return 0;
    return Default(m);
}

// A left click on a child pane gives it the keyboard focus.
LRESULT OnMouseActivate(const PaneMessage &m) {
    LRESULT result = Default(m);
    bool activated = result == MA_ACTIVATE || result == MA_ACTIVATEANDEAT;
    if (activated && HIWORD(m.lParam) == WM_LBUTTONDOWN && GetParent(m.window))
        SetFocus(m.window);
    return result;
}

LRESULT OnNcPaint(const PaneMessage &m) {
    if (m.kind & kKindOwnFrame) return FramePaint(m.message, m.window, m.wParam, m.lParam);
    return Default(m);
}

// Mouse input and MDI activation go to the host as they came.
LRESULT PassOn(const PaneMessage &m) {
    Notify(m, int32_t(m.message));
    return 0;
}

bool IsClientMouseMessage(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

} // namespace

LRESULT CALLBACK PaneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const PaneMessage m = {window, message, wParam, lParam, WindowKind(window)};
    if (IsClientMouseMessage(message)) return PassOn(m);
    switch (message) {
    case WM_CREATE: return OnCreate(m);
    case WM_DESTROY: return OnDestroy(m);
    case WM_SIZE: return OnSize(m);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return OnFocus(m);
    case WM_PAINT: return OnPaint(m);
    case WM_CLOSE:
    case WM_QUERYENDSESSION: return OnClose(m);
    case WM_ERASEBKGND: return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_MOUSEACTIVATE: return OnMouseActivate(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: return KeyScroll(window, wParam);
    case WM_HSCROLL: return OnScroll(window, wParam, kAxisLevels);
    case WM_VSCROLL: return OnScroll(window, wParam, kAxisRows);
    case WM_MDIACTIVATE: return PassOn(m);
    default: return Default(m);
    }
}
