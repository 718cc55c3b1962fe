/* The viewer's frame window: menu, MDI client, status bar, message loop. */
#include "viewer.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>
#include <stdlib.h>
#include <string.h>

#include "brindle.h"
#include "viewer_pane.h"

enum { IdClient = 1, IdStatus = 2, IdFirstChild = 1000 };

/* The frame's two children, kept in its window words. */
typedef struct FrameParts {
    HWND client;
    HWND status;
} FrameParts;

static FrameParts *PartsOf(HWND frame) { return (FrameParts *)GetWindowLongPtrA(frame, GWLP_USERDATA); }

HWND ViewerClient(HWND frame) { return PartsOf(frame) ? PartsOf(frame)->client : NULL; }
HWND ViewerStatus(HWND frame) { return PartsOf(frame) ? PartsOf(frame)->status : NULL; }

int OpenGraphWindow(HWND frame, const char *path) {
    return OpenGraphPane(ViewerClient(frame), ViewerStatus(frame), path);
}

static HMENU MakeMenu(void) {
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), window = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, ViewerOpen, "&Open...");
    AppendMenuA(file, MF_STRING, ViewerClose, "&Close");
    AppendMenuA(file, MF_SEPARATOR, 0, NULL);
    AppendMenuA(file, MF_STRING, ViewerExit, "E&xit");
    /* The MDI client lists the open panes below these, after a separator
     * of its own. */
    AppendMenuA(window, MF_STRING, ViewerCascade, "&Cascade");
    AppendMenuA(window, MF_STRING, ViewerTile, "&Tile");
    AppendMenuA(window, MF_STRING, ViewerArrange, "&Arrange icons");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)window, "&Window");
    return bar;
}

static int MakeParts(HWND frame, const CREATESTRUCTA *create) {
    FrameParts *parts = (FrameParts *)calloc(1, sizeof *parts);
    CLIENTCREATESTRUCT mdi;
    if (!parts) return 0;
    SetWindowLongPtrA(frame, GWLP_USERDATA, (LONG_PTR)parts);
    mdi.hWindowMenu = GetSubMenu(GetMenu(frame), 1);
    mdi.idFirstChild = IdFirstChild;
    /* With its own bars the client scrolls to a pane that a smaller frame
     * left outside it: no pane is ever out of reach. */
    parts->client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL,
                                    WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                    0, 0, 0, 0, frame,
                                    (HMENU)(INT_PTR)IdClient, create->hInstance, &mdi);
    parts->status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                                    (HMENU)(INT_PTR)IdStatus, create->hInstance, NULL);
    return parts->client && parts->status;
}

/* The status bar along the bottom, the MDI client above it. */
static void Arrange(HWND frame) {
    FrameParts *parts = PartsOf(frame);
    RECT area, bar;
    GetClientRect(frame, &area);
    SendMessageA(parts->status, WM_SIZE, 0, 0);
    GetWindowRect(parts->status, &bar);
    MoveWindow(parts->client, 0, 0, area.right, area.bottom - (bar.bottom - bar.top), TRUE);
    /* The bar is drawn again whole where it moved to, with no line left of
     * where it was. */
    InvalidateRect(parts->status, NULL, TRUE);
}

static void AskAndOpen(HWND frame) {
    char path[MAX_PATH] = "";
    OPENFILENAMEA ask;
    memset(&ask, 0, sizeof ask);
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = frame;
    ask.lpstrFilter = "Graph files (*.graph)\0*.graph\0All files\0*.*\0";
    ask.lpstrFile = path;
    ask.nMaxFile = sizeof path;
    /* The viewer keeps nothing between runs: no recent-file entries, and
     * the working folder stays as it was. */
    ask.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_DONTADDTORECENT | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&ask)) OpenGraphWindow(frame, path);
}

/* Closing the active pane's window ends its pane, whose notice then
 * deletes the graph. */
static void CloseActive(HWND frame) {
    HWND child = (HWND)SendMessageA(PartsOf(frame)->client, WM_MDIGETACTIVE, 0, 0);
    Pane *pane = child ? (Pane *)YacPane(NULL, YacPaneOfWindow, (intptr_t)child) : NULL;
    if (pane) DelPane(pane);
}

static int Command(HWND frame, WPARAM id) {
    HWND client = ViewerClient(frame);
    switch (LOWORD(id)) {
    case ViewerOpen: AskAndOpen(frame); return 1;
    case ViewerClose: CloseActive(frame); return 1;
    case ViewerExit: PostMessageA(frame, WM_CLOSE, 0, 0); return 1;
    case ViewerCascade: SendMessageA(client, WM_MDICASCADE, 0, 0); return 1;
    case ViewerTile: SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0); return 1;
    case ViewerArrange: SendMessageA(client, WM_MDIICONARRANGE, 0, 0); return 1;
    default: return 0;
    }
}

static Pane *ActivePane(HWND frame, HWND *window) {
    *window = (HWND)SendMessageA(ViewerClient(frame), WM_MDIGETACTIVE, 0, 0);
    return *window ? (Pane *)YacPane(NULL, YacPaneOfWindow, (intptr_t)*window) : NULL;
}

/* The wheel reaches the frame from the pane under the mouse through the
 * MDI client: it scrolls the active pane, sideways with Shift (or a
 * sideways wheel), and zooms it with Ctrl around the mouse. */
static void Wheel(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window;
    Pane *pane = ActivePane(frame, &window);
    int delta = GET_WHEEL_DELTA_WPARAM(wParam), keys = GET_KEYSTATE_WPARAM(wParam), i, notches;
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    UINT scroll;
    WPARAM way;
    if (!pane || delta == 0) return;
    if (keys & MK_CONTROL && message == WM_MOUSEWHEEL) {
        ScreenToClient(window, &at);
        ZoomPane(pane, delta > 0 ? 1 : -1, at);
        return;
    }
    scroll = message == WM_MOUSEHWHEEL || (keys & MK_SHIFT) ? WM_HSCROLL : WM_VSCROLL;
    /* Up the wheel is up the drawing; a sideways wheel turned right goes right. */
    way = (message == WM_MOUSEHWHEEL ? delta < 0 : delta > 0) ? SB_LINEUP : SB_LINEDOWN;
    notches = abs(delta) / WHEEL_DELTA;
    if (notches == 0) notches = 1;
    for (i = 0; i < notches * ViewerWheelLines; ++i) SendMessageA(window, scroll, way, 0);
}

int ViewerKey(HWND frame, const MSG *msg) {
    HWND window;
    Pane *pane;
    POINT middle = {0, 0};
    RECT area;
    int steps;
    if (msg->message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return 0;
    switch (msg->wParam) {
    case VK_OEM_PLUS: case VK_ADD: steps = 1; break;
    case VK_OEM_MINUS: case VK_SUBTRACT: steps = -1; break;
    default: return 0;
    }
    if (!(pane = ActivePane(frame, &window))) return 0;
    /* From the keyboard the middle of the pane stays where it is. */
    if (GetClientRect(window, &area)) {
        middle.x = area.right / 2;
        middle.y = area.bottom / 2;
    }
    ZoomPane(pane, steps, middle);
    return 1;
}

static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = ViewerClient(frame);
    switch (message) {
    case WM_CREATE:
        return MakeParts(frame, (const CREATESTRUCTA *)lParam) ? 0 : -1;
    case WM_SIZE:
        if (client) Arrange(frame);
        return 0;
    case WM_COMMAND:
        if (Command(frame, wParam)) return 0;
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        Wheel(frame, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        /* The children are gone by now. */
        free(PartsOf(frame));
        SetWindowLongPtrA(frame, GWLP_USERDATA, 0);
        break;
    }
    return DefFrameProcA(frame, client, message, wParam, lParam);
}

HWND CreateViewerFrame(HINSTANCE instance, int show) {
    WNDCLASSA frameClass;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    HWND frame;
    InitCommonControlsEx(&controls);
    memset(&frameClass, 0, sizeof frameClass);
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    frameClass.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    frameClass.lpszClassName = ViewerFrameClass;
    if (!RegisterClassA(&frameClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return NULL;
    frame = CreateWindowA(ViewerFrameClass, "brdview", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                          CW_USEDEFAULT, 900, 700, NULL, MakeMenu(), instance, NULL);
    if (frame) ShowWindow(frame, show);
    return frame;
}

int RunViewer(HWND frame) {
    MSG msg;
    HWND client = ViewerClient(frame);
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (TranslateMDISysAccel(client, &msg) || ViewerKey(frame, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
