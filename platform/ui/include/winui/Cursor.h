// Cursors: the system's standard shapes by IDC_ id, the current cursor, and
// the wait cursor of long operations (CWaitCursor, BeginWaitCursor).
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

// The standard shapes only (hInstance null); null for any other name.
WINUI_API HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
// Makes the cursor the one shown over the layer's windows (null hides it);
// returns the previous one.
WINUI_API HCURSOR SetCursor(HCURSOR hCursor);
WINUI_API HCURSOR GetCursor();
// Standard cursors are shared: nothing to free; a created one (CursorImage.h) goes.
WINUI_API BOOL DestroyCursor(HCURSOR hCursor);

// Nested calls count: the wait cursor stays until the last one ends.
WINUI_API void AfxBeginWaitCursor();
WINUI_API void AfxEndWaitCursor();
// Shows the wait cursor again while waits are open (after a message box changed it).
WINUI_API void AfxRestoreWaitCursor();
WINUI_API bool AfxWaitCursorShown();

// The wait cursor for the object's lifetime.
class WINUI_API CWaitCursor {
public:
    CWaitCursor() { AfxBeginWaitCursor(); }
    ~CWaitCursor() { AfxEndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxRestoreWaitCursor(); }
};
