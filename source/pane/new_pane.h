// The link between NewPane and the creation of its window.
#pragma once

#include "brindle.h"
#include "window_handles.h"

// NewPane's working record when `cs` creates the window that NewPane is
// creating on this thread at this moment, else null: a "BrdNewpClass"
// window made any other way is refused.
NewPaneRec *NewPaneBeingCreated(const CREATESTRUCTA *cs);
