/*
 * brindle.h — the public interface of the brindle graph library for native
 * hosts: exports, records, status codes and constants.
 *
 * Every export uses the caller-cleans (cdecl) convention and returns a
 * 32-bit value: 0 for success, a negative status code for failure.
 *
 * 32-bit Windows is the reference platform: every record below has the byte
 * size and field offsets stated next to it there. On 64-bit targets a field
 * that carries a handle or a pointer is pointer-sized, so offsets after such
 * a field move; a 64-bit host must use this header's types and never
 * hard-coded byte offsets.
 */
#ifndef BRINDLE_H
#define BRINDLE_H

#include <stdint.h>

#if defined(_WIN32)
#define BRDAPI __cdecl
#else
#define BRDAPI
#endif

#if defined(BRINDLE_BUILD) && !defined(_WIN32)
#define BRD_EXPORT __attribute__((visibility("default")))
#else
#define BRD_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version that VersionBrd returns and SupportBrd expects. */
enum { InterfaceVersion = 521 };

/* Status codes, the same for every export. -14 is not used; -16 and -17
 * come only from WritePicture. */
enum BrdStatus {
    E_INTERNAL = -1, /* the layout found a work list in an unexpected state */
    E_PLATFORM = -2, /* the library could not start its window system */
    E_ARG = -3,      /* null handle or pointer, bad name, out of range */
    E_GRAPHS = -4,   /* vertices of different graphs */
    E_EXISTS = -5,   /* a vertex of that name exists */
    E_EMPTY = -6,    /* the graph has no laid-out extent */
    E_MEMORY = -7,   /* a memory block could not be allocated */
    E_DRAWOBJ = -8,  /* a brush, pen or font could not be created */
    E_WINDOW = -9,   /* the pane window could not be created */
    E_UNPLACED = -10,/* the vertex has no place from the layout */
    E_ROWS = -11,    /* the layout ran out of row numbers */
    E_LEVELS = -12,  /* the layout ran out of level numbers */
    E_CYCLE = -13,   /* a directed cycle */
    E_WALKS = -15,   /* the layout's walk counter wrapped */
    E_FORMAT = -16,  /* a picture format this build does not write */
    E_FILE = -17     /* the picture file could not be written */
};

/* Handles: addresses of records the library owns; opaque to hosts. A
 * handle stays valid and unmoving until its object is destroyed. */
typedef struct Graph Graph;
typedef struct Vert Vert;
typedef struct Pane Pane;

/* The public vertex record: 36 bytes on 32-bit Windows. The name is 1 to 15
 * bytes with a NUL inside the field, compared byte for byte. Bitmaps named
 * here stay the host's: HBITMAP handles on Windows, cairo_surface_t *
 * image surfaces on Linux (there the host must pass image surfaces only:
 * other pointers cannot be told from them). */
typedef struct VertRec {
    char name[16];      /*  0 */
    uint32_t flags;     /* 16: vertex flag word */
    uintptr_t image;    /* 20: bitmap handle of the picture, or 0 */
    uintptr_t mask;     /* 24: bitmap handle of its mask, or 0 */
    uintptr_t user1;    /* 28: host word, never interpreted */
    uintptr_t user2;    /* 32: host word, never interpreted */
} VertRec;

/* Vertex flag word (VertRec.flags). Bits 16..30 hold the previous values of
 * bits 0..14; the host controls bits 0..14 except VertPlaced. */
#define VertColor    0x0000000Fu /* colour slot of the box fill */
#define VertLookBits 0x000007F0u /* bitmap placement and box content */
#define VertOwnLook  0x00000800u
#define VertShown    0x00001000u
#define VertHilite   0x00002000u
#define VertTab      0x00004000u
#define VertPlaced   0x00008000u /* set only by the layout */

/* Link flag word. */
#define LinkShown     0x00001000u
#define LinkHilite    0x00002000u
#define LinkPlaced    0x00008000u
#define LinkWasShown  0x10000000u
#define LinkWasHilite 0x20000000u

/* EnumVerts walks: the high nibble of the mode's low byte picks the walk,
 * bit 0 the direction. */
#define EnumCreation  0x00 /* vertRing order; 0x01 backwards */
#define EnumNeighbours 0x10 /* successors of v (0x11: predecessors); with a
                               null v the sources (0x11: the sinks) */

/* Called by EnumVerts; a non-zero result stops the walk and is returned. */
typedef int32_t(BRDAPI *EnumVertsProc)(Graph *graph, Vert *vertex, intptr_t user);

/* Graph flag word (GetGraph, SetGraph). */
#define GraphPaneOwned 0x00000001u

/* The record IncGraph fills: 52 bytes on 32-bit Windows. Words 36..48 are
 * in the order of a Windows RECT.
 * `bytes` counts the record (960 bytes; 1864 on 64-bit), the vertex, link
 * and pane blocks and the level rings (8 bytes per level; 16 on 64-bit).
 * Not counted: the graph's indexes, which make name lookups and
 * link tests take constant time. The name index holds 11 to 22 bytes per
 * vertex on 32-bit Windows (22 to 43 on 64-bit), at least 128 (256) bytes
 * once a vertex was made. A vertex with more than 8 outgoing or incoming
 * links is a hub: 16 to 32 bytes (32 to 64) per hub, plus 5 to 11 bytes (11
 * to 22) per outgoing link of a hub. The record's block carries 40 (56)
 * bytes more for the indexes' anchors. */
typedef struct GraphInfo {
    uint32_t reserved;    /*  0: always 0 */
    uint32_t bytes;       /*  4: memory held by the graph */
    uint32_t vertices;    /*  8 */
    uint32_t placed;      /* 12: vertices carrying VertPlaced */
    uint32_t links;       /* 16 */
    uint32_t panes;       /* 20 */
    int32_t partCount;    /* 24: components placed by the last layout */
    Vert *cycleFrom;      /* 28: after -13, the start of the link that closed
                             a cycle (layout) or the refused self-link's
                             vertex (ConVert, AppVerts); else null */
    Vert *cycleTo;        /* 32: that link's end */
    int32_t left;         /* 36: first level */
    int32_t top;          /* 40: first row */
    int32_t right;        /* 44: one past the last level */
    int32_t bottom;       /* 48: one past the last row */
} GraphInfo;

/* Pane style (GetPane, SetPane): how a pane draws its graph. 168 bytes on
 * every target; no field carries a handle. */

/* A font description with the byte layout of the Windows LOGFONTA (60
 * bytes): a host on Windows copies its LOGFONTA in and out as it is. On
 * Linux the face name is a fontconfig family (empty: a sans family; one
 * fontconfig does not know gets its nearest match, never no text), a
 * negative lfHeight is the face's size in pixels, a positive one the
 * line's (the face takes 0.8 of it), 0 gives 13 pixels; lfWeight 600 or
 * more is bold, a non-zero lfItalic italic; the other fields are not read. */
typedef struct BrdLogFontA {
    int32_t lfHeight;          /*  0 */
    int32_t lfWidth;           /*  4 */
    int32_t lfEscapement;      /*  8 */
    int32_t lfOrientation;     /* 12 */
    int32_t lfWeight;          /* 16 */
    uint8_t lfItalic;          /* 20 */
    uint8_t lfUnderline;       /* 21 */
    uint8_t lfStrikeOut;       /* 22 */
    uint8_t lfCharSet;         /* 23 */
    uint8_t lfOutPrecision;    /* 24 */
    uint8_t lfClipPrecision;   /* 25 */
    uint8_t lfQuality;         /* 26 */
    uint8_t lfPitchAndFamily;  /* 27 */
    char lfFaceName[32];       /* 28 */
} BrdLogFontA;

typedef struct PaneStyle {
    uint32_t flags;            /*   0: look bits and pane options below */
    int32_t cellWidth;         /*   4: grid cell in pixels, 8..256 */
    int32_t cellHeight;        /*   8 */
    int32_t boxWidth;          /*  12: vertex box, 4..252, cell - 4 at most */
    int32_t boxHeight;         /*  16 */
    uint32_t colors[18];       /*  20: COLORREF 0x00BBGGRR; 0..15 vertex
                                       palette, 16 background, 17 highlight */
    int32_t penWidths[4];      /*  92: vertex frame, highlighted frame, link,
                                       highlighted link; 0: no pen */
    BrdLogFontA font;          /* 108: the vertex text font */
} PaneStyle;

/* PaneStyle.flags. Bits 4..10 are the look bits, which a vertex can carry in
 * its own flag word (VertOwnLook). A pane keeps only bits 4..11 and 16..18. */
#define LookHAlign       0x00000030u /* bitmaps: 0x00 centre, 0x10 left,
                                        0x20 right, 0x30 stretched */
#define LookVAlign       0x000000C0u /* 0x00 centre, 0x40 top, 0x80 bottom,
                                        0xC0 stretched */
#define LookTextTop      0x00000100u /* name above the bitmaps, not below */
#define LookContent      0x00000600u /* 0x000 nothing, 0x200 bitmaps,
                                        0x400 name, 0x600 both */
#define StyleScrollFocus 0x00010000u /* scroll bars off without the focus */
#define StyleThumbTrack  0x00020000u /* scroll while the thumb is dragged */
#define StyleScrollClip  0x00040000u /* paint pending updates before scrolling */

/* Selection: YacGraph(graph, 22, &request) marks a group of vertices and
 * links, applies the mode's rules to them (and, when asked, to the rest),
 * lists the selected vertices in out and repaints what changed. It returns
 * the number of selected vertices (also those that did not fit in out),
 * E_ARG for a null request or E_UNPLACED when a vertex was made after the
 * last layout; either failure changes nothing. 20 bytes on 32-bit
 * Windows. */
typedef struct SelectRequest {
    uint32_t mode;      /*  0: the mode word below */
    Vert *anchor;       /*  4: where the selection starts; null selects everything */
    Vert *other;        /*  8: second vertex of the path scopes, or null */
    uint32_t capacity;  /* 12: entries in out */
    Vert **out;         /* 16: receives the selected vertices, or null */
} SelectRequest;

/* Mode word: bits 0..3 the scope. Bits 0..1 pick the part upstream of the
 * anchor, bits 2..3 the part downstream: 0 the anchor alone, 1 its direct
 * neighbours, 2 everything, 3 the paths to or from `other`. Scope 15 is the
 * anchor's connected component, or with `other` the paths between the two
 * in whichever direction they run. */
#define SelScope          0x0000000Fu
#define SelUpNeighbours   0x1u
#define SelUpAll          0x2u
#define SelUpFromOther    0x3u
#define SelDownNeighbours 0x4u
#define SelDownAll        0x8u
#define SelDownToOther    0xCu
#define SelComponent      0xFu
/* The selected items are the ones the scope did not mark. */
#define SelInvert         0x10000000u
/* Rules for unselected items reach the whole graph, not only the anchor's
 * connected component. */
#define SelWholeGraph     0x20000000u

/* A rule is two bits: leave, clear, set or invert one flag. SelRule(rule,
 * field) places it in the mode word. Rules for unselected items (and
 * SelInvert) make the call visit the anchor's component or the graph. */
#define SelRuleLeave  0u
#define SelRuleClear  1u
#define SelRuleSet    2u
#define SelRuleFlip   3u
#define SelRule(rule, field) ((uint32_t)(rule) << (field))
#define SelLinkShown        4  /* LinkShown of selected links */
#define SelLinkHilite       6  /* LinkHilite of selected links */
#define SelVertShown        8  /* VertShown of selected vertices but the anchor */
#define SelVertHilite       10 /* VertHilite of selected vertices but the anchor */
#define SelAnchorShown      12 /* VertShown of the anchor, selected or not */
#define SelAnchorHilite     14 /* VertHilite of the anchor, selected or not */
#define SelUnselLinkShown   20 /* LinkShown of unselected links */
#define SelUnselLinkHilite  22 /* LinkHilite of unselected links */
#define SelUnselVertShown   24 /* VertShown of unselected vertices but the anchor */
#define SelUnselVertHilite  26 /* VertHilite of unselected vertices but the anchor */

/* A rectangle in a device context's logical coordinates, in the order of a
 * Windows RECT. */
typedef struct BrdRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} BrdRect;

/* YacGraph code 18: render the graph into the host's device context. 64
 * bytes on 32-bit Windows; on 64-bit Windows the handle and pointer fields
 * are pointer-sized. The cells of level originLevel and row originRow start
 * at logical (0, 0); only the intersection of drawRect and clipRect is
 * drawn. On Windows hdc is an HDC: the device context gets back the objects
 * selected into it and its clip region; when cells of the graph were drawn
 * it is left in TRANSPARENT background mode with the text and background
 * colours set last (they are not saved). On Linux hdc is a cairo_t *,
 * drawn in its user space: its whole state (source, line width, antialias,
 * matrix, clip) comes back as it went in; boxes, frames, tabs and links are
 * drawn without antialiasing on whole pixels, text smoothed. Results: 0
 * (also when nothing was in view), -3 for a null request or hdc, a
 * stylePane that is not a live pane or a styleRecord that fails the style
 * check, -7, -8; nothing is drawn on a failure. */
typedef struct RenderRequest {
    uint32_t reserved;              /*  0: not read */
    void *hdc;                      /*  4: HDC (Linux: cairo_t *); required */
    int32_t originLevel;            /*  8 */
    int32_t originRow;              /* 12 */
    int32_t unused[2];              /* 16: not read */
    BrdRect drawRect;               /* 24 */
    BrdRect clipRect;               /* 40 */
    struct Pane *stylePane;         /* 56: draw with this pane's style, or null */
    const PaneStyle *styleRecord;   /* 60: else this style; null: the default */
} RenderRequest;

/* Pictures: WritePicture draws a laid-out graph as a file or as bytes for
 * the host, with the painter code 18 uses. The format: "png" on every
 * platform; "svg" and "pdf" on Linux, vector pictures in which boxes are
 * rectangles, links polylines and names text. A PNG is width x height
 * pixels; an SVG has the same size in pixels, a PDF page in points. 32
 * bytes on 32-bit Windows. */
typedef int32_t(BRDAPI *PictureSink)(const void *bytes, uint32_t count, intptr_t user);

typedef struct PictureRec {
    const char *path;        /*  0: the file to write, or null for sink */
    const char *format;      /*  4: "png", "svg" or "pdf" (any case), or
                                    null for the path's extension */
    const BrdRect *cells;    /*  8: levels left..right-1 and rows
                                    top..bottom-1; null: the whole drawing */
    const PaneStyle *style;  /* 12: null: the default style */
    PictureSink sink;        /* 16: receives the whole picture in one call
                                    when path is null; its non-zero result
                                    is returned as it is */
    intptr_t user;           /* 20: handed to sink */
    int32_t width;           /* 24: out: the picture's width in pixels */
    int32_t height;          /* 28: out: its height */
} PictureRec;

/* Largest side of a picture in pixels. */
#define PictureMaxSide 32000

/* Pane windows. A pane is one window showing one graph; its handle is the
 * address of a record the library keeps in the graph. A pane handle is valid
 * from the pane's creation until its window is destroyed, its graph is
 * deleted or YacPane(pane, YacPaneMove, ...) replaces it; the library checks
 * every pane handle it is given against the live panes, so a stale handle
 * gives E_ARG (or 0 from YacPane), never a crash. Every pane call must come
 * from the thread that owns the pane's window. */

/* The host's notification function of a pane: (pane, code, wParam, lParam),
 * called synchronously from inside pane calls and message handling. Codes
 * and arguments are listed below. */
typedef int32_t(BRDAPI *PaneNotify)(Pane *pane, int32_t code, uintptr_t wParam, intptr_t lParam);

/* Notification codes. */
#define PaneNotifyCreated 1      /* NewPane made the pane; lParam points to a
                                    copy of the window's CREATESTRUCTA whose
                                    lpCreateParams points to a copy of the
                                    NewPaneRec as NewPane worked on it, with
                                    status and pane 0. A negative result
                                    refuses the pane: NewPane returns it. */
#define PaneNotifyDestroyed 2    /* the window is being destroyed */
#define PaneNotifySetFocus 7     /* wParam: the window that lost the focus */
#define PaneNotifyKillFocus 8    /* wParam: the window that gets it */
#define PaneNotifyClose 16       /* WM_CLOSE or WM_QUERYENDSESSION: non-zero
                                    keeps the window open, refuses the end */
#define PaneNotifyMouseFirst 0x200 /* 0x200..0x209: the mouse message of that
                                    number, wParam and lParam unchanged */
#define PaneNotifyMouseLast 0x209
#define PaneNotifyMdiActivate 0x222 /* the MDI activation message */

/* The record a host fills for NewPane: 56 bytes on 32-bit Windows. Handle
 * and pointer fields are pointer-sized on 64-bit targets. */
typedef struct NewPaneRec {
    uint32_t options;     /*  0: bit 0: an MDI child made through the MDI
                                 client given as parent; other bits ignored */
    PaneNotify callback;  /*  4: the host's notification function, or null */
    const char *title;    /*  8: window name, or null */
    uint32_t winStyle;    /* 12: window style; WS_HSCROLL|WS_VSCROLL added */
    uint32_t exStyle;     /* 16: extended style (not for MDI children) */
    int32_t x, y;         /* 20, 24 */
    int32_t cx, cy;       /* 28, 32 */
    void *parent;         /* 36: HWND of the parent, owner or MDI client */
    void *menu;           /* 40: HMENU, or a child window identifier */
    void *instance;       /* 44: HINSTANCE creating the window; required */
    int32_t status;       /* 48: work field, ignored on input */
    Pane *pane;           /* 52: work field, ignored on input */
} NewPaneRec;
#define NewPaneMdiChild 0x00000001u

/* The record IncPane fills: 20 bytes. The four cell fields are 0 when the
 * pane shows its message text or the graph has no extent. */
typedef struct PaneInfo {
    int32_t state;         /* bit 0: the window is minimised */
    int32_t shownLevel;    /* first level shown */
    int32_t shownRow;      /* first row shown */
    int32_t shownLevelEnd; /* one past the last level shown, partly or whole */
    int32_t shownRowEnd;   /* one past the last row shown, partly or whole */
} PaneInfo;

/* Called by EnumPanes; a non-zero result stops the walk and is returned.
 * It may destroy the pane it is given, but not the next one. */
typedef int32_t(BRDAPI *EnumPanesProc)(Graph *graph, Pane *pane, intptr_t user);

/* EnumPanes order: bit 0 walks backwards; any of bits 4..7 makes the call
 * return 0 at once. */
#define EnumPanesForward  0x00
#define EnumPanesBackward 0x01

/* YacVert codes: (vertex, code, argument). */
enum YacVertCode {
    YacVertGraph = 0,     /* the vertex's graph */
    YacVertName = 1,      /* copies the name into a 16-byte buffer; the buffer */
    YacVertFlags = 2,     /* the flag word, previous state included */
    YacVertSetFlags = 3,  /* new flags (bits 0..14 but VertPlaced); the old word */
    YacVertImage = 4,
    YacVertSetImage = 5,  /* new image bitmap; the old one */
    YacVertMask = 6,
    YacVertSetMask = 7,   /* new mask bitmap; the old one */
    YacVertUser1 = 8,
    YacVertSetUser1 = 9,  /* new user1; the old one */
    YacVertUser2 = 10,
    YacVertSetUser2 = 11, /* new user2; the old one */
    YacVertCell = 12,     /* (row << 16) | level, or 0 without a place */
    YacVertHilite = 13,   /* 1 clear, 2 set, 3 invert; VertHilite before */
    YacVertNext = 14,     /* the vertex made after it (0: the first one) */
    YacVertPrev = 15,     /* the vertex made before it (0: the last one) */
    YacVertLinkBits = 16  /* bit 0 outgoing links, bit 1 incoming links */
};

/* YacGraph codes: (graph, code, argument). A packed cell is (row << 16) |
 * level, both 16 bits without sign. */
enum YacGraphCode {
    YacGraphHandle = 0,
    YacGraphNothing = 1,
    YacGraphHostWord = 2,
    YacGraphSetHostWord = 3,   /* the old word */
    YacGraphScrollPanes = 4,   /* YacPaneScrollToCell on every pane */
    YacGraphCentrePanes = 5,   /* YacPaneCentreVert on every pane */
    YacGraphRefreshPanes = 6,  /* YacPaneRefresh on every pane */
    YacGraphRedrawPanes = 7,   /* YacPaneRedraw on every pane */
    YacGraphMoveInto = 8,      /* target graph: 0, 1 same graph, E_ARG; the
                                  target's content and handles go, it takes
                                  the source's vertices (same handles),
                                  layout, host word and flags (its own
                                  GraphPaneOwned stays); the source is left
                                  empty */
    YacGraphHiliteAll = 9,     /* 0 count, 1 clear, 2 set, 3 invert */
    YacGraphVertCount = 10,
    YacGraphLinkCount = 11,
    YacGraphPaneCount = 12,
    YacGraphExtent = 13,       /* int32_t[4] or null; 1 when not empty */
    YacGraphNextPane = 14,     /* a pane of this graph or null */
    YacGraphPrevPane = 15,
    YacGraphNextVert = 16,     /* a vertex of this graph or null */
    YacGraphPrevVert = 17,
    YacGraphRender = 18,       /* render into a host's device context */
    YacGraphCellVert = 19,     /* packed cell: the vertex there, or 0 */
    YacGraphNextInReading = 20,/* packed cell: next vertex by rows, or 0 */
    YacGraphPrevInReading = 21,
    YacGraphSelect = 22,       /* SelectRequest */
    YacGraphCopyInto = 23      /* target graph: 0, 1, E_ARG, E_MEMORY; as
                                  YacGraphMoveInto with a copy under new
                                  handles, the source unchanged; E_MEMORY
                                  leaves both graphs as they were */
};

/* YacPane codes: (pane, code, argument). Only YacPaneOfWindow,
 * YacPaneClassName and YacPaneFifaClassName work without a valid pane, and
 * only they return 0 with one. */
enum YacPaneCode {
    YacPaneGraph = 0,          /* the graph shown */
    YacPaneKind = 1,           /* window kind: 0, 1 MDI child, or bit 31 for
                                  a "BrdFifaClass" pane, which paints its frame */
    YacPaneHostValue = 2,      /* the host's pointer-sized value */
    YacPaneSetHostValue = 3,   /* new value; the previous one */
    YacPaneNotify = 4,         /* the notification function */
    YacPaneSetNotify = 5,      /* installs one only where there is none; 0 */
    YacPaneWindow = 6,         /* the pane's window */
    YacPaneOfWindow = 7,       /* a window: its pane, or 0 */
    YacPaneViewport = 8,       /* (row << 16) | level of the top-left cell, or
                                  0 with a message text or no extent */
    YacPaneScrollToCell = 9,   /* packed cell to the top-left: 0, E_ARG,
                                  E_EMPTY */
    YacPaneCentreVert = 10,    /* a vertex to the middle: 0, E_ARG, E_EMPTY,
                                  E_UNPLACED */
    YacPaneHitTest = 11,       /* (y << 16) | x in client pixels: the vertex
                                  whose box (or tab) is there, or 0 */
    YacPaneRefresh = 12,       /* (update << 16) | invalidate: refit the scroll
                                  bars, then invalidate and/or paint now */
    YacPaneRedraw = 13,        /* 0 drawing off, non-zero on */
    YacPaneText = 14,          /* 128-byte buffer or null: text length */
    YacPaneSetText = 15,       /* text or null: the message shown instead of
                                  the graph, cut to 127 characters */
    YacPaneMeasureText = 16,   /* text: (height << 16) | width, or 0 */
    YacPaneCheckStyle = 17,    /* PaneStyle or null: 0 or E_ARG */
    YacPaneNext = 18,          /* 0: the graph's first pane; else the one
                                  after this; 0 at the end */
    YacPanePrev = 19,          /* 0: the last pane; else the one before */
    YacPaneClassName = 20,     /* 13-byte buffer: "BrdPaneClass" */
    YacPaneFifaClassName = 21, /* 13-byte buffer: "BrdFifaClass" */
    YacPaneMove = 22           /* another graph: the pane's new handle (the
                                  old one dies), this pane for its own graph,
                                  0 for null or no memory */
};

/* Library */

/* The interface version, 521. */
BRD_EXPORT int32_t BRDAPI VersionBrd(void);
/* With version 521, the start-up status: 0 when pane windows can be made,
 * E_PLATFORM when the window system could not be started (always without
 * one), E_ARG when the library is not attached or another version is
 * given. Graphs and layout work whatever it says. */
BRD_EXPORT int32_t BRDAPI SupportBrd(int32_t version);

/* Graphs. The host owns a graph it makes with NewGraph until it calls
 * DelGraph; a graph made by a "BrdPaneClass" or "BrdFifaClass" window belongs
 * to its panes (GraphPaneOwned) and dies with the last one. */

/* Makes an empty graph and stores its handle in *out: 0, E_ARG for a null
 * out (nothing made), E_MEMORY with null stored. reserved is not read. */
BRD_EXPORT int32_t BRDAPI NewGraph(Graph **out, int32_t reserved);
/* Destroys every pane of the graph (their windows first; a pane whose window
 * this thread cannot destroy loses its record all the same), then the graph
 * with its vertices and links. Always 0; null is ignored. Every handle of
 * the graph is invalid afterwards. */
BRD_EXPORT int32_t BRDAPI DelGraph(Graph *graph);
/* Stores the graph's flag word (GraphPaneOwned): 0, or E_ARG for a null
 * argument (nothing written). */
BRD_EXPORT int32_t BRDAPI GetGraph(Graph *graph, uint32_t *flags);
/* Copies bit 0 of *flags into the graph's flags: 0, or E_ARG for a null
 * argument (nothing changed). */
BRD_EXPORT int32_t BRDAPI SetGraph(Graph *graph, const uint32_t *flags);
/* Fills *info with the graph's memory, counts and extent: 0, or E_ARG for a
 * null argument (nothing written). */
BRD_EXPORT int32_t BRDAPI IncGraph(Graph *graph, GraphInfo *info);

/* Vertices and links. Vertex handles die with DelVert, ZapVerts, the graph,
 * or when another graph's content is moved or copied into their graph
 * (YacGraphMoveInto, YacGraphCopyInto); a moved vertex keeps its handle,
 * which then belongs to the target. Bitmaps named in a VertRec stay the
 * host's. A name is valid when its first byte is not NUL and a NUL ends it
 * within its 16 bytes. */

/* Makes a vertex from *rec in graph. *out (out may be null) is set to null
 * first. 0 and the handle in *out; E_EXISTS and the existing vertex's
 * handle in *out when the name is taken; E_ARG for a null record or graph
 * or an invalid name; E_MEMORY. A failure makes nothing. */
BRD_EXPORT int32_t BRDAPI NewVert(Vert **out, const VertRec *rec, Graph *graph);
/* Destroys the vertex and its links; panes erase what they showed of them.
 * 0, or E_ARG for null. */
BRD_EXPORT int32_t BRDAPI DelVert(Vert *vertex);
/* Copies the vertex's record into *rec: 0, or E_ARG for a null argument
 * (nothing written). */
BRD_EXPORT int32_t BRDAPI GetVert(Vert *vertex, VertRec *rec);
/* Takes flags (bits 0..14 but VertPlaced), bitmaps and host words from
 * *rec (the name stays); panes repaint the vertex. 0, or E_ARG for a null
 * argument (nothing changed). */
BRD_EXPORT int32_t BRDAPI SetVert(Vert *vertex, const VertRec *rec);
/* mode > 0 links from -> to: 1 made, 0 already there, E_CYCLE for a
 * self-link, E_GRAPHS across graphs, E_MEMORY (nothing made). mode < 0
 * unlinks (a null end: every outgoing or incoming link): 1 removed, 0 none.
 * mode 0 tests: 1 when the link exists, else 0. Linking gives E_ARG for a
 * missing vertex; unlinking and testing give 0 where there is no link. */
BRD_EXPORT int32_t BRDAPI ConVert(Vert *from, Vert *to, int32_t mode);
/* The vertex of graph named rec->name, with its record copied over *rec;
 * null (and *rec untouched) for a null argument, a bad name or no such
 * vertex. */
BRD_EXPORT Vert *BRDAPI FindVert(Graph *graph, VertRec *rec);
/* Calls callback(graph, vertex, user) along the walk of mode (EnumCreation,
 * EnumNeighbours); a non-zero result ends the walk and is returned, else
 * 0, also for a null graph or callback or an unknown mode. The callback may
 * delete the vertex it is given, and no other: the walk has fetched the
 * next vertex before the call, and deleting that one, or ZapVerts or
 * DelGraph, leaves the walk on freed records. */
BRD_EXPORT int32_t BRDAPI EnumVerts(Graph *graph, int32_t mode, Vert *vertex,
                                    EnumVertsProc callback, intptr_t user);
/* |count| records: the principal vertex, then its neighbours; count > 0
 * links principal -> neighbour, count < 0 neighbour -> principal. Missing
 * vertices are made; an existing principal takes the flags, bitmaps and
 * host words of recs[0], existing neighbours stay as they are. 1 when
 * anything was made, 0 when nothing was new (count 0 gives 0 before any
 * check), or the first failure: E_ARG for a null graph or records or an
 * invalid name, E_CYCLE when a neighbour is the principal itself (the
 * graph's cycle pair is then the principal twice), E_MEMORY. What was made
 * before the failing record stays. */
BRD_EXPORT int32_t BRDAPI AppVerts(Graph *graph, const VertRec *recs, int32_t count);
/* Destroys every vertex and link and the layout; the graph's panes, host
 * word and flags stay, and the panes are refreshed. 0, or E_ARG for null. */
BRD_EXPORT int32_t BRDAPI ZapVerts(Graph *graph);

/* Layout: every vertex gets a level and a row, and the graph's panes show
 * the new drawing from its first cell. 0, or E_CYCLE, E_MEMORY, E_ROWS,
 * E_LEVELS, E_WALKS, E_INTERNAL, E_ARG; a failure keeps the previous
 * drawing. */
BRD_EXPORT int32_t BRDAPI LocVerts(Graph *graph);

/* Control calls: (object, code, argument) -> a value whose meaning depends
 * on the code (the enums above). The argument and result are pointer-sized:
 * some codes take or return handles and pointers. A null object or an
 * unknown code gives 0 and changes nothing. */
BRD_EXPORT intptr_t BRDAPI YacVert(Vert *vertex, int32_t code, intptr_t argument);
BRD_EXPORT intptr_t BRDAPI YacGraph(Graph *graph, int32_t code, intptr_t argument);
BRD_EXPORT intptr_t BRDAPI YacPane(Pane *pane, int32_t code, intptr_t argument);

/* Panes. */

/* Opens a "BrdNewpClass" window showing graph, which stays the host's (the
 * pane never deletes it). *out (out may be null) is set to null first and
 * to the pane on success. 0; E_ARG for a null record or graph, WS_POPUP
 * with WS_CHILD, a parent that is no window, a null instance, or an MDI
 * request whose style lacks WS_CHILD, has bit 0 set or has no parent;
 * E_MEMORY; E_DRAWOBJ; E_WINDOW when the window cannot be made (also a
 * child without a parent, an MDI parent that is no MDI client, and always
 * without a window system); or the negative result of the host's
 * PaneNotifyCreated. A failure leaves no window and no pane, and the
 * caller's record is never written. */
BRD_EXPORT int32_t BRDAPI NewPane(Pane **out, const NewPaneRec *rec, Graph *graph);
/* Destroys the pane's window (an MDI child through its MDI client), and
 * with it the pane; a pane-owned graph dies with its last pane. 0, or
 * E_ARG for a pane that is not live. */
BRD_EXPORT int32_t BRDAPI DelPane(Pane *pane);
/* Copies the pane's style, or for a null pane the default style (its font
 * the system font), into *style: 0, or E_ARG for a null style or a pane
 * that is not live (nothing written). */
BRD_EXPORT int32_t BRDAPI GetPane(Pane *pane, PaneStyle *style);
/* Installs a new style (null: the default) with new drawing objects,
 * refits the scroll bars keeping their positions and repaints the pane.
 * 0; E_ARG for a pane that is not live or a style that fails the check;
 * E_DRAWOBJ. A failure leaves the old style, objects and scroll state. */
BRD_EXPORT int32_t BRDAPI SetPane(Pane *pane, const PaneStyle *style);
/* Fills *info: 0, or E_ARG for a null record or a pane that is not live
 * (nothing written). */
BRD_EXPORT int32_t BRDAPI IncPane(Pane *pane, PaneInfo *info);
/* Calls callback(graph, pane, user) for the graph's panes in creation
 * order (EnumPanesBackward: the reverse), beginning after start (null: at
 * the first or last pane). A non-zero result ends the walk and is
 * returned; otherwise 0, also for a null graph or callback, an order with
 * any of bits 4..7, or a start that is not a live pane of the graph (the
 * callback is then never called). */
BRD_EXPORT int32_t BRDAPI EnumPanes(Graph *graph, int32_t order, Pane *start,
                                    EnumPanesProc callback, intptr_t user);

/* Pictures. */

/* WritePicture(graph, rec) draws the cells (rec->cells, or every cell from
 * the graph's laid-out extent) with rec->style and writes the picture to
 * rec->path or hands it to rec->sink. Cell (left, top) starts at pixel
 * (0, 0); each cell is the style's cellWidth x cellHeight. A file is
 * written beside the path and moved onto it once complete: on every
 * failure no file is left at the path or beside it, and a file that was
 * at the path stays as it was.
 * Results: 0 with rec->width and rec->height set;
 * E_ARG: a null graph or rec, neither or both of path and sink, no format
 *   and no path, a style that fails the style check (see SetPane), cells
 *   with right <= left or bottom <= top, or a side over PictureMaxSide;
 * E_FORMAT: a format, or a path's extension, this build does not write;
 * E_UNPLACED: a vertex was made after the last LocVerts;
 * E_EMPTY: the graph has no laid-out extent (no vertices);
 * E_FILE: the file could not be written or moved onto the path;
 * E_MEMORY, E_DRAWOBJ; or the sink's non-zero result.
 * On a failure rec->width and rec->height are left as they were. */
BRD_EXPORT int32_t BRDAPI WritePicture(Graph *graph, PictureRec *rec);

#ifdef __cplusplus
}
#endif

#endif /* BRINDLE_H */
