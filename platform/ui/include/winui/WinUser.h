// The USER calls of the layer: windows, messages, timers, focus and capture,
// menus, accelerators, strings, message boxes, hooks, keys and metrics.
#pragma once

#include "winui/Export.h"
#include "winui/WinKeys.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinTypes.h"
#include "winui/WinUserConst.h"

// Windows. Class names are those of the standard controls, WC_DIALOG, or any
// name of the caller's (a plain window whose behaviour its object supplies).
WINUI_API HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x,
                              int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                              LPVOID lpParam);
WINUI_API BOOL DestroyWindow(HWND hWnd);
WINUI_API BOOL IsWindow(HWND hWnd);
WINUI_API BOOL IsChild(HWND hWndParent, HWND hWnd);
WINUI_API HWND GetParent(HWND hWnd);
// Child windows only; the old parent, or null.
WINUI_API HWND SetParent(HWND hWndChild, HWND hWndNewParent);
WINUI_API HWND GetWindow(HWND hWnd, UINT uCmd);
WINUI_API HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
WINUI_API int GetDlgCtrlID(HWND hWnd);
WINUI_API LONG GetWindowLong(HWND hWnd, int nIndex);
WINUI_API LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
WINUI_API int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
WINUI_API BOOL ShowWindow(HWND hWnd, int nCmdShow);
WINUI_API BOOL IsWindowVisible(HWND hWnd);
WINUI_API BOOL EnableWindow(HWND hWnd, BOOL bEnable);
WINUI_API BOOL IsWindowEnabled(HWND hWnd);
WINUI_API BOOL IsIconic(HWND hWnd);
WINUI_API BOOL IsZoomed(HWND hWnd);
WINUI_API BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
WINUI_API BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
WINUI_API BOOL BringWindowToTop(HWND hWnd);
WINUI_API BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
WINUI_API BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
WINUI_API BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
WINUI_API BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
WINUI_API BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
WINUI_API int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
WINUI_API int GetWindowTextLength(HWND hWnd);
WINUI_API BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
WINUI_API UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
WINUI_API BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
WINUI_API UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
WINUI_API BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
WINUI_API UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
WINUI_API BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
WINUI_API LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// Messages. SendMessage runs the target's handling before it returns, also
// when called from another thread (which then waits for the user-interface
// thread). PostMessage queues onto the user-interface thread from any thread;
// a null window posts to the thread itself.
WINUI_API LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINUI_API BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINUI_API void PostQuitMessage(int nExitCode);
WINUI_API LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINUI_API LRESULT DispatchMessage(const MSG* lpMsg);
WINUI_API BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
WINUI_API DWORD GetMessagePos();
WINUI_API LONG GetMessageTime();
// A message number of 0xC000 and up for the name (the same for the same
// name, case aside, for the life of the process); 0 for an empty name.
WINUI_API UINT RegisterWindowMessage(LPCSTR lpString);

// Painting.
WINUI_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
WINUI_API BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
WINUI_API BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Moves the client pixels of lpRect (null: all) by dx, dy, drawing only
// inside lpClipRect (null: the client area); what the move uncovers and the
// area still waiting to be painted there become invalid.
WINUI_API BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect);
WINUI_API BOOL UpdateWindow(HWND hWnd);
WINUI_API HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
WINUI_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
WINUI_API HDC GetDC(HWND hWnd);
WINUI_API int ReleaseDC(HWND hWnd, HDC hDC);

// Timers of a window: WM_TIMER to the window, or the procedure when given.
WINUI_API UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
WINUI_API BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Focus, capture and activation.
WINUI_API HWND SetFocus(HWND hWnd);
WINUI_API HWND GetFocus();
WINUI_API HWND SetCapture(HWND hWnd);
WINUI_API HWND GetCapture();
WINUI_API BOOL ReleaseCapture();
WINUI_API HWND SetActiveWindow(HWND hWnd);
WINUI_API HWND GetActiveWindow();
WINUI_API BOOL SetForegroundWindow(HWND hWnd);
WINUI_API HWND GetForegroundWindow();

// Menus.
WINUI_API HMENU CreateMenu();
WINUI_API HMENU CreatePopupMenu();
WINUI_API BOOL DestroyMenu(HMENU hMenu);
WINUI_API BOOL IsMenu(HMENU hMenu);
WINUI_API HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
WINUI_API BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
WINUI_API BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
WINUI_API BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
WINUI_API BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
WINUI_API BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
WINUI_API int GetMenuItemCount(HMENU hMenu);
WINUI_API UINT GetMenuItemID(HMENU hMenu, int nPos);
WINUI_API HMENU GetSubMenu(HMENU hMenu, int nPos);
WINUI_API int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
WINUI_API UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
WINUI_API UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
WINUI_API DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
WINUI_API BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
// Of MENUINFO, the background brush (MIM_BACKGROUND) is kept; with
// MIM_APPLYTOSUBMENUS it reaches every submenu too.
WINUI_API BOOL SetMenuInfo(HMENU hMenu, LPCMENUINFO info);
WINUI_API BOOL GetMenuInfo(HMENU hMenu, LPMENUINFO info);
WINUI_API HMENU GetMenu(HWND hWnd);
WINUI_API BOOL SetMenu(HWND hWnd, HMENU hMenu);
WINUI_API BOOL DrawMenuBar(HWND hWnd);

// Accelerators. TranslateAccelerator sends WM_COMMAND (high word 1) to the
// window for a key message that matches an entry; TRUE when it did.
WINUI_API HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
WINUI_API HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
WINUI_API BOOL DestroyAcceleratorTable(HACCEL hAccel);
WINUI_API int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
WINUI_API int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// Strings of the string tables, in the user-interface language.
WINUI_API int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// Message boxes: the type's button set; the result is the button's id, or 0
// when no box can be shown (no display and no scripted answer).
WINUI_API int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Hooks of the calling thread; only WH_CBT (window creation, activation, destruction).
WINUI_API HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
WINUI_API BOOL UnhookWindowsHookEx(HHOOK hhk);
WINUI_API LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

// Keys: the state at the time of the message being handled; bit 15 set while down.
WINUI_API SHORT GetKeyState(int nVirtKey);
WINUI_API SHORT GetAsyncKeyState(int vKey);

// The user-interface language: 1041 when the locale (LC_ALL, LC_MESSAGES or
// LANG) is Japanese, else 1033; SetThreadUILanguage overrides it (0 restores).
WINUI_API LANGID GetUserDefaultUILanguage();
WINUI_API LANGID SetThreadUILanguage(LANGID LangId);

WINUI_API int GetSystemMetrics(int nIndex);
WINUI_API DWORD GetSysColor(int nIndex);
WINUI_API HBRUSH GetSysColorBrush(int nIndex);
WINUI_API UINT GetDoubleClickTime();

// Rectangles.
WINUI_API BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
WINUI_API BOOL SetRectEmpty(LPRECT lprc);
WINUI_API BOOL IsRectEmpty(const RECT* lprc);
WINUI_API BOOL PtInRect(const RECT* lprc, POINT pt);
WINUI_API BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
WINUI_API BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
WINUI_API BOOL OffsetRect(LPRECT lprc, int dx, int dy);
WINUI_API BOOL InflateRect(LPRECT lprc, int dx, int dy);
WINUI_API BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
