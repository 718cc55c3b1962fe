// The three pane window classes, registered when the library is attached to
// a process and unregistered when it is detached, and the one way from a
// window to its pane.
#pragma once

#include <cstdint>

#include "pane_class_names.h"
#include "window_handles.h"
#include "window_words.h"

struct Pane;

// Class style of the three classes: usable from every module of the
// process, double clicks delivered.
constexpr UINT kPaneClassStyle = CS_GLOBALCLASS | CS_DBLCLKS;

// The window procedure of the registered classes as the system reports it;
// null while they are not registered.
extern WNDPROC PaneProc;

// The platform version number passes when the window system is 3.10 or
// later (low byte major, next byte minor).
bool PlatformVersionSupported(DWORD version);

// Registers the three classes for `module`, reading the system font into
// DefaultPaneStyle first; stores 0 or -2 in InitStatus and returns it.
int32_t RegisterClasses(HINSTANCE module);

// Forgets PaneProc and unregisters the three classes, ignoring failures.
void UnregisterClasses(HINSTANCE module);

// Process attach: RegisterClasses. Process detach: after a successful
// attach, InitStatus back to -3 and UnregisterClasses; otherwise nothing.
void PaneProcessAttach(HINSTANCE module);
void PaneProcessDetach(HINSTANCE module);

// The pane of a pane window; null for a null window, a window of another
// class, and a pane window without a pane (being created or destroyed).
Pane *PaneFromWindow(HWND window);

// The window procedure of the three classes.
LRESULT CALLBACK PaneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
