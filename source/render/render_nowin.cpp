// Rendering without a window system: there is no device context to draw
// into, so a well-formed request is answered with the missing platform.
// What makes a request ill-formed is the same as with windows: no pane is
// ever made here, so every pane handle is a stale one, and a style record is
// checked as it would be before drawing.
#include "pane_style.h"
#include "render_graph.h"

int32_t RenderGraph(Graph *, const RenderRequest *request) {
    if (!request || !request->hdc || request->stylePane) return E_ARG;
    if (request->styleRecord && ValidateStyle(request->styleRecord) != 0) return E_ARG;
    return E_PLATFORM;
}
