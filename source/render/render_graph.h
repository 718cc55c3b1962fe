// Rendering a graph into a device context of the host's, without a pane
// window: YacGraph code 18.
#pragma once

#include <cstdint>

#include "brindle.h"

// 0 rendered (also when nothing was in view), -3 a bad request or style,
// -7 no memory for the temporary pane, -8 a drawing object of the style
// could not be made; -2 where there is no window system.
int32_t RenderGraph(Graph *graph, const RenderRequest *request);
