// The extra bytes of a pane window and the only calls that read and write
// them. Words holding a pointer (the pane record, the host's value) are
// pointer-sized; the kind word is a 32-bit value, kept in a pointer-sized
// word on 64-bit Windows and always read back as its low 32 bits, so that
// its bit 31 means the same on both targets.
#pragma once

#include <cstdint>

#include "window_handles.h"

struct Pane;

// Byte indexes: two words the library leaves alone, the pane record, the
// window kind word and the host's value (20 bytes on 32-bit Windows, 32 on
// 64-bit).
constexpr int kPaneWordPane = 8;
constexpr int kPaneWordKind = kPaneWordPane + int(sizeof(LONG_PTR));
constexpr int kPaneWordHost = kPaneWordKind + int(sizeof(LONG_PTR));
constexpr int kPaneWindowBytes = kPaneWordHost + int(sizeof(LONG_PTR));
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(kPaneWordKind == 12 && kPaneWordHost == 16 && kPaneWindowBytes == 20,
              "window extra bytes");
#endif

// Window kind word: a multiple-document child (its default processing
// differs), or a "BrdFifaClass" pane, which paints its own frame.
constexpr uint32_t kKindMdiChild = 0x1;
constexpr uint32_t kKindOwnFrame = 0x80000000u;

inline Pane *WindowPane(HWND window) {
    return reinterpret_cast<Pane *>(GetWindowLongPtrA(window, kPaneWordPane));
}
inline void SetWindowPane(HWND window, Pane *pane) {
    SetWindowLongPtrA(window, kPaneWordPane, reinterpret_cast<LONG_PTR>(pane));
}

inline uint32_t WindowKind(HWND window) {
    return uint32_t(GetWindowLongPtrA(window, kPaneWordKind));
}
inline void SetWindowKind(HWND window, uint32_t kind) {
    SetWindowLongPtrA(window, kPaneWordKind, LONG_PTR(kind));
}

inline intptr_t WindowHostValue(HWND window) {
    return intptr_t(GetWindowLongPtrA(window, kPaneWordHost));
}
// Stores a new host value and returns the previous one.
inline intptr_t SwapWindowHostValue(HWND window, intptr_t value) {
    return intptr_t(SetWindowLongPtrA(window, kPaneWordHost, LONG_PTR(value)));
}
