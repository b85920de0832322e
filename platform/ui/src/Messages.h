// Delivery of messages to windows, the message being handled, and the window
// operations the rest of the layer shares.
#pragma once

#include "WindowRecord.h"

#include <functional>

namespace winui::detail {

// Runs the window's handling of the message on this thread.
LRESULT Deliver(const RecordPtr& w, UINT message, WPARAM wParam, LPARAM lParam);
// The window class's own handling (what DefWindowProc reaches).
LRESULT ClassProc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam);
// The plain window's handling, under every class's own.
LRESULT DefaultProc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam);

const MSG* CurrentMessage();
// The message whose handling sent the current one (a child handing its
// wheel to the parent, say), or null.
const MSG* EnclosingMessage();
// How many messages are being handled on this thread, one inside another.
size_t MessagesBeingHandled();
// Whether one of the outermost count messages being handled is the window's.
bool HandledAmongFirst(HWND hwnd, size_t count);

// Sends WM_COMMAND with a notification code to the control's parent.
void NotifyParent(const WindowRecord& control, UINT code);

void MoveWindowTo(WindowRecord& w, RECT r, bool repaint);
// After the edges or the menu bar changed: lays the window out again and
// sends WM_SIZE when its client area changed size.
void NonClientChanged(WindowRecord& w, RECT oldClient);
void SetZOrder(WindowRecord& w, HWND insertAfter);

// Queues a call onto the user-interface thread; FALSE when none runs.
bool PostToUiThread(std::function<void()> call);

} // namespace winui::detail
