/* The viewer's frame window: menu, MDI client, status bar, message loop. */
#include "viewer.h"

#include <commctrl.h>
#include <commdlg.h>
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
    parts->client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL,
                                    WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, frame,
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
    ask.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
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
    switch (LOWORD(id)) {
    case ViewerOpen: AskAndOpen(frame); return 1;
    case ViewerClose: CloseActive(frame); return 1;
    case ViewerExit: PostMessageA(frame, WM_CLOSE, 0, 0); return 1;
    default: return 0;
    }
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
        if (TranslateMDISysAccel(client, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
