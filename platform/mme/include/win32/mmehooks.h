// Message delivery for CALLBACK_WINDOW and CALLBACK_THREAD devices. There is
// no window system yet: the user-interface layer installs these hooks when it
// has one (a post into its queue). Until then such messages go nowhere and
// the devices still open and run.
#pragma once

#include "win32/types.h"

using MMEWINDOWHOOK = void (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using MMETHREADHOOK = void (*)(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// Each returns the hook it replaces; null removes the hook.
MMEWINDOWHOOK mmeSetWindowHook(MMEWINDOWHOOK hook);
MMETHREADHOOK mmeSetThreadHook(MMETHREADHOOK hook);

// Hands a message to the window hook, on the calling thread; FALSE when no
// hook is installed or the window is null.
BOOL mmePostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
