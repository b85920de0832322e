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

enum class ModalEnd {
    Done,
    Quit,      // WM_QUIT came
    Cancelled, // a window whose handler runs the loop was destroyed, or the thread's loops were cancelled
};

// Runs messages until done() holds; each time the queue runs dry the owner
// gets WM_ENTERIDLE (reason, source).
ModalEnd RunModalLoop(const std::function<bool()>& done, HWND idleOwner, WPARAM idleReason, HWND idleSource);
// The window is being destroyed: the loops run from inside its handlers end
// as cancelled, as their owner is gone.
void CancelModalLoopsHandling(HWND hwnd);

// The window whose menu is open (idle messages go to it), or null.
HWND MenuLoopOwner();
void SetMenuLoopOwner(HWND owner);

} // namespace winui::detail
