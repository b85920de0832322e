// The pieces of every message loop: JUCE's queue, paints, WM_QUIT, and the
// modal loops of dialogs, message boxes and menus.
#pragma once

#include "winui/WinTypes.h"

#include <functional>

namespace winui::detail {

// Runs everything waiting in the queue; true when anything ran.
bool DispatchWaiting();
// Sleeps until something arrives, then runs it.
void WaitAndDispatch();
// True once PostQuitMessage was called (the code in *code).
bool QuitPosted(int* code);
void ClearQuit();

// Runs messages until done() holds; each time the queue runs dry the owner
// gets WM_ENTERIDLE (reason, source). False when WM_QUIT ended the loop.
bool RunModalLoop(const std::function<bool()>& done, HWND idleOwner, WPARAM idleReason, HWND idleSource);

// The window whose menu is open (idle messages go to it), or null.
HWND MenuLoopOwner();
void SetMenuLoopOwner(HWND owner);

} // namespace winui::detail
