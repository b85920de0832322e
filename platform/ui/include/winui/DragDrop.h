// Files dropped on a window: a window that accepts files (DragAcceptFiles)
// gets WM_DROPFILES with a drop handle in wParam when files from the desktop
// are dropped on it or on a child that does not accept them itself.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <string>
#include <vector>

struct HDROP__;
using HDROP = HDROP__*;

WINUI_API void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files. A null buffer: the length of the
// path without its NUL. Otherwise copies at most cch - 1 characters and a
// NUL and returns the characters copied; 0 for an index out of range.
WINUI_API UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
#define DragQueryFile DragQueryFileA
// Frees the handle; the receiver calls it when done with the drop.
WINUI_API void DragFinish(HDROP hDrop);

namespace winui {
// Drops the files on the window as a drag from the desktop would: the
// nearest window from it up through its parents that accepts files gets
// WM_DROPFILES. FALSE when none accepts them (nothing is sent).
WINUI_API BOOL DropFilesOnWindow(HWND hWnd, const std::vector<std::string>& paths);
} // namespace winui
