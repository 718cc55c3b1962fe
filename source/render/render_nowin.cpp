// Rendering without a window system: there is no device context to draw
// into, so a well-formed request is answered with the missing platform.
#include "render_graph.h"

int32_t RenderGraph(Graph *, const RenderRequest *request) {
    if (!request || !request->hdc) return E_ARG;
    return E_PLATFORM;
}
