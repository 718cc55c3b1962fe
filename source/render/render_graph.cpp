#include "render_graph.h"

#include <algorithm>
#include <cstddef>

#include "draw_layer.h"
#include "graph.h"
#include "live_panes.h"
#include "pane_paint.h"
#include "pane_record.h"
#include "pane_style.h"
#include "style_objects.h"

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(RenderRequest) == 64, "render request size");
static_assert(offsetof(RenderRequest, hdc) == 4 && offsetof(RenderRequest, originLevel) == 8 &&
                  offsetof(RenderRequest, originRow) == 12 &&
                  offsetof(RenderRequest, drawRect) == 24 &&
                  offsetof(RenderRequest, clipRect) == 40 &&
                  offsetof(RenderRequest, stylePane) == 56 &&
                  offsetof(RenderRequest, styleRecord) == 60,
              "render request fields");
#endif

namespace {

// A pane record without a window, scrolled so that the origin cell starts
// at (0, 0). It is on no pane ring, so no change notification reaches it,
// and never a handle a host could use.
Pane *NewRenderPane(Graph *graph, const RenderRequest &request) {
    Pane *pane = NewPaneRecord(graph, nullptr, PaneRedraw);
    if (!pane) return nullptr;
    pane->hPos = pane->hMin = pane->hMax = request.originLevel;
    pane->vPos = pane->vMin = pane->vMax = request.originRow;
    return pane;
}

PixelRect Intersection(const BrdRect &a, const BrdRect &b) {
    PixelRect r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return r;
}

bool Empty(const PixelRect &r) { return r.right <= r.left || r.bottom <= r.top; }

// The style's objects: borrowed from a pane, or made for this rendering.
int32_t TakeStyle(Pane *pane, const RenderRequest &request) {
    if (const Pane *from = request.stylePane) {
        InstallStyle(pane, from->brushes, from->pens, from->font, from->style);
        return 0;
    }
    return ApplyStyle(request.styleRecord, pane);
}

void Draw(Pane *pane, HDC hdc, const PixelRect &area) {
    // Boxes and links reaching outside the area are cut at its edges.
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    RECT r = {area.left, area.top, area.right, area.bottom};
    FillRect(hdc, &r, pane->brushes[kBackgroundColor]);
    if (BeginDraw(hdc, pane)) PaintPaneArea(pane, area);
    EndDraw(pane, 0);
}

} // namespace

int32_t RenderGraph(Graph *graph, const RenderRequest *request) {
    if (!request || !request->hdc) return E_ARG;
    // A stale pane handle is never followed: it must be a live pane.
    if (request->stylePane && !LivePane(request->stylePane)) return E_ARG;
    HDC hdc = static_cast<HDC>(request->hdc);
    Pane *pane = NewRenderPane(graph, *request);
    if (!pane) return E_MEMORY;
    int32_t status = TakeStyle(pane, *request);
    if (status != 0) {
        ReleasePaneRecord(pane);
        return status;
    }
    PixelRect area = Intersection(request->drawRect, request->clipRect);
    if (!Empty(area)) {
        // The host gets its device context back as it gave it: objects,
        // colours, background mode and clip, before any object made here is
        // deleted.
        int saved = SaveDC(hdc);
        if (saved) {
            Draw(pane, hdc, area);
            RestoreDC(hdc, saved);
        } else {
            status = E_ARG; // not a device context that can be drawn on
        }
    }
    if (!request->stylePane) ReleaseStyleObjects(pane);
    ReleasePaneRecord(pane);
    return status;
}
