// The names of the three pane window classes, which hosts may also ask for
// (YacPane codes 20 and 21) whether or not the window system is there.
#pragma once

#include <cstdint>

// Host-created panes with a graph of their own; the second paints its frame.
constexpr const char *kPaneClassName = "BrdPaneClass";
constexpr const char *kFifaClassName = "BrdFifaClass";
// Panes made by NewPane on a host's graph.
constexpr const char *kNewpClassName = "BrdNewpClass";

// Copies a class name with its terminator into the host's buffer (at least
// 13 bytes, unchecked) and returns the buffer; 0 for a null buffer.
intptr_t CopyClassName(const char *name, intptr_t buffer);
