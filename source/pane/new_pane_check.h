// The checks NewPane makes of a host's record before anything is created.
// The window style bits are the platform's values, stated here so that a
// library without a window system gives the same answers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brindle.h"

constexpr uint32_t kStylePopup = 0x80000000u;   // WS_POPUP
constexpr uint32_t kStyleChild = 0x40000000u;   // WS_CHILD
constexpr uint32_t kStyleHScroll = 0x00100000u; // WS_HSCROLL
constexpr uint32_t kStyleVScroll = 0x00200000u; // WS_VSCROLL
// Bit 0 of the style, which the library sets in the block it hands to the
// window system: an MDI request may not carry it already.
constexpr uint32_t kStyleNewPaneMark = 0x1u;

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(NewPaneRec) == 56, "new-pane record");
static_assert(offsetof(NewPaneRec, callback) == 4 && offsetof(NewPaneRec, winStyle) == 12 &&
                  offsetof(NewPaneRec, x) == 20 && offsetof(NewPaneRec, cy) == 32 &&
                  offsetof(NewPaneRec, parent) == 36 && offsetof(NewPaneRec, instance) == 44 &&
                  offsetof(NewPaneRec, status) == 48 && offsetof(NewPaneRec, pane) == 52,
              "new-pane record fields");
#endif
static_assert(sizeof(PaneInfo) == 20, "pane information record");

// 0, or E_ARG for a null record or graph, WS_POPUP with WS_CHILD, a parent
// that is given but no window (parentIsWindow false), a null instance, or an
// MDI request whose style has bit 0 or lacks WS_CHILD, or without parent.
int32_t CheckNewPane(const NewPaneRec *rec, const Graph *graph, bool parentIsWindow);
