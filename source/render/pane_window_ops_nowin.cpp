// Without a window system no pane has a window: there is no area to ask
// for and nothing to mark.
#include <chrono>

#include "pane_window_ops.h"

bool PaneClientArea(const Pane *, PixelRect *) { return false; }

HDC PaneWindowContext(Pane *) { return nullptr; }

void ReleasePaneWindowContext(Pane *, HDC) {}

void InvalidatePaneArea(Pane *, const PixelRect *) {}

void ValidatePaneArea(Pane *, const PixelRect &) {}

bool InvalidatePanePolygon(Pane *, const PixelPoint *, int32_t) { return true; }

uint32_t PainterTicks() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
