// YacPane: everything about a pane that the other pane calls do not reach.
#include "brindle.h"
#include "live_panes.h"
#include "pane_class_names.h"
#include "pane_control.h"
#include "pane_record.h"
#include "pane_style.h"

namespace {

// The codes that need no pane.
intptr_t WithoutPane(int32_t code, intptr_t argument) {
    // These codes are answered from the argument alone, so they work even when the handle is null
    // or is not a live pane.
    switch (code) {
    case YacPaneOfWindow: return PaneOfWindow(argument);
    // Both class-name codes share CopyClassName and differ only in which fixed name they pass
    // along with argument.
    case YacPaneClassName: return CopyClassName(kPaneClassName, argument);
    case YacPaneFifaClassName: return CopyClassName(kFifaClassName, argument);
    default: return 0;
    }
}

} // namespace

extern "C" BRD_EXPORT intptr_t BRDAPI YacPane(Pane *handle, int32_t code, intptr_t argument) {
    Pane *pane = LivePane(handle);
    // Any handle that is not a live pane falls to the pane-free codes, so every other code then
    // returns 0.
    if (!pane) return WithoutPane(code, argument);
    switch (code) {
    case YacPaneGraph: return reinterpret_cast<intptr_t>(pane->graph);
    case YacPaneKind: return PaneKind(pane);
    case YacPaneHostValue: return PaneHostValue(pane);
    case YacPaneSetHostValue: return SwapPaneHostValue(pane, argument);
    case YacPaneNotify: return reinterpret_cast<intptr_t>(pane->callback);
    case YacPaneSetNotify: return InstallPaneCallback(pane, argument);
    case YacPaneWindow: return reinterpret_cast<intptr_t>(pane->hwnd);
    case YacPaneViewport: return PaneViewport(pane);
    // Scrolling to a cell and centring a vertex share ScrollPane and are told apart by its second
    // argument, 0 or 1; YacGraph broadcasts these codes to every pane.
    case YacPaneScrollToCell: return ScrollPane(pane, 0, argument);
    case YacPaneCentreVert: return ScrollPane(pane, 1, argument);
    case YacPaneHitTest: return PaneHitTest(pane, argument);
    case YacPaneRefresh: return RefreshPaneWindow(pane, argument);
    case YacPaneRedraw: return SetPaneRedraw(pane, argument);
    case YacPaneText: return CopyPaneText(pane, argument);
    case YacPaneSetText: return SetPaneText(pane, argument);
    case YacPaneMeasureText: return MeasurePaneText(pane, argument);
    // The style check reads only the argument, yet it is reached only through a live pane.
    case YacPaneCheckStyle: return ValidateStyle(reinterpret_cast<const PaneStyle *>(argument));
    // StepPaneFrom is passed true to step to the next pane and false to step to the previous one.
    case YacPaneNext: return StepPaneFrom(pane, argument, true);
    case YacPanePrev: return StepPaneFrom(pane, argument, false);
    case YacPaneMove: return MovePaneTo(pane, argument);
    default: return 0;
    }
}
