// Message maps: each class lists the messages, commands and notifications it
// handles between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; a class without an
// entry for a message leaves it to its base class's map.
//
// Every entry is a small function that unpacks the message into the handler's
// own parameters, so a handler with the wrong signature does not compile.
// Handlers are named as members: ON_COMMAND(ID_X, &CMyWnd::OnX).
#pragma once

#include "winui/WinMessages.h"
#include "winui/WinTypes.h"

class CCmdTarget;

namespace winui {

// What a map entry receives. For commands and notifications `id` is the
// control or command id and `extra` the CCmdUI or notification record.
struct MessageCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    void* extra;
};

struct NotifyCall {
    NMHDR* header;
    LRESULT* result;
};

// Returns the handler's result; clears `handled` when the handler declined
// the message (the _EX forms), so the search goes on.
using MessageThunk = LRESULT (*)(CCmdTarget* target, const MessageCall& call, BOOL& handled);

struct MessageMapEntry {
    UINT message; // 0 ends the table
    UINT code;    // notification code of WM_COMMAND and WM_NOTIFY entries
    UINT idFirst;
    UINT idLast;
    MessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

} // namespace winui

// The key under which every WM_CTLCOLORxxx message is listed.
#define WM_CTLCOLOR 0x0019

#define DECLARE_MESSAGE_MAP()                                     \
protected:                                                        \
    static const ::winui::MessageMap* GetThisMessageMap();        \
    const ::winui::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                   \
    const ::winui::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::winui::MessageMap* theClass::GetThisMessageMap()                                    \
    {                                                                                            \
        using ThisClass = theClass;                                                              \
        using TheBaseClass = baseClass;                                                          \
        static_assert(sizeof(ThisClass) > 0);                                                    \
        static const ::winui::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                               \
    {0, 0, 0, 0, nullptr}};                                                             \
    static const ::winui::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                                        \
    }

// One entry: `body` runs with `self` (the handling object), `call` and `handled`.
#define WINUI_ENTRY_(nMsg, nCode, nFirst, nLast, body)                                                   \
    {static_cast<UINT>(nMsg), static_cast<UINT>(nCode), static_cast<UINT>(nFirst), static_cast<UINT>(nLast), \
     [](CCmdTarget* target, const ::winui::MessageCall& call, BOOL& handled) -> LRESULT {                     \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                                 \
         (void)call;                                                                                         \
         (void)handled;                                                                                      \
         body                                                                                                \
     }},

#define WINUI_WM_(nMsg, body) WINUI_ENTRY_(nMsg, 0, 0, 0, body)
#define WINUI_POINT_ CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
#define WINUI_WND_(v) CWnd::FromHandle(reinterpret_cast<HWND>(v))

// Window messages.
#define ON_WM_CREATE() \
    WINUI_WM_(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam));)
#define ON_WM_DESTROY() WINUI_WM_(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() WINUI_WM_(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() WINUI_WM_(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() WINUI_WM_(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() \
    WINUI_WM_(WM_ERASEBKGND, return self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)));)
#define ON_WM_SIZE()                                                                                         \
    WINUI_WM_(WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)), \
                                    static_cast<short>(HIWORD(call.lParam)));                                \
              return 0;)
#define ON_WM_MOVE() \
    WINUI_WM_(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return 0;)
#define ON_WM_TIMER() WINUI_WM_(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return 0;)
#define ON_WM_SETFOCUS() WINUI_WM_(WM_SETFOCUS, self->OnSetFocus(WINUI_WND_(call.wParam)); return 0;)
#define ON_WM_KILLFOCUS() WINUI_WM_(WM_KILLFOCUS, self->OnKillFocus(WINUI_WND_(call.wParam)); return 0;)
#define ON_WM_ACTIVATE()                                                                                        \
    WINUI_WM_(WM_ACTIVATE, self->OnActivate(LOWORD(call.wParam), WINUI_WND_(call.lParam), HIWORD(call.wParam)); \
              return 0;)
#define ON_WM_SHOWWINDOW() \
    WINUI_WM_(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); return 0;)
#define ON_WM_SETCURSOR()                                                                                \
    WINUI_WM_(WM_SETCURSOR, return self->OnSetCursor(WINUI_WND_(call.wParam), LOWORD(call.lParam), \
                                                     HIWORD(call.lParam));)
#define ON_WM_ENABLE() WINUI_WM_(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)); return 0;)
#define WINUI_KEY_(nMsg, handler)                                                                      \
    WINUI_WM_(nMsg, self->handler(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
              return 0;)
#define ON_WM_KEYDOWN() WINUI_KEY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() WINUI_KEY_(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() WINUI_KEY_(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() WINUI_KEY_(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() WINUI_KEY_(WM_SYSKEYUP, OnSysKeyUp)
#define WINUI_MOUSE_(nMsg, handler) \
    WINUI_WM_(nMsg, self->handler(static_cast<UINT>(call.wParam), WINUI_POINT_); return 0;)
#define ON_WM_MOUSEMOVE() WINUI_MOUSE_(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() WINUI_MOUSE_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() WINUI_MOUSE_(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() WINUI_MOUSE_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() WINUI_MOUSE_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() WINUI_MOUSE_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() WINUI_MOUSE_(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() WINUI_MOUSE_(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() WINUI_MOUSE_(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                  \
    WINUI_WM_(WM_MOUSEWHEEL, return self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), \
                                                       WINUI_POINT_);)
#define WINUI_SCROLL_(nMsg, handler)                                                                        \
    WINUI_WM_(nMsg, self->handler(LOWORD(call.wParam), HIWORD(call.wParam),                                 \
                                     reinterpret_cast<CScrollBar*>(WINUI_WND_(call.lParam)));                  \
              return 0;)
#define ON_WM_HSCROLL() WINUI_SCROLL_(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() WINUI_SCROLL_(WM_VSCROLL, OnVScroll)
#define ON_WM_CTLCOLOR()                                                                                  \
    WINUI_WM_(WM_CTLCOLOR, return reinterpret_cast<LRESULT>(self->OnCtlColor(                             \
                               CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), WINUI_WND_(call.lParam), \
                               static_cast<UINT>(call.message - WM_CTLCOLORMSGBOX)));)
#define ON_WM_GETMINMAXINFO() \
    WINUI_WM_(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return 0;)
#define ON_WM_DRAWITEM()                                                                                       \
    WINUI_WM_(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(call.wParam),                                     \
                                            reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));                  \
              return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                    \
    WINUI_WM_(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(call.wParam),                               \
                                                  reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam));         \
              return TRUE;)
#define ON_WM_CONTEXTMENU() \
    WINUI_WM_(WM_CONTEXTMENU, self->OnContextMenu(WINUI_WND_(call.wParam), WINUI_POINT_); return 0;)
#define ON_WM_ENTERIDLE() \
    WINUI_WM_(WM_ENTERIDLE, self->OnEnterIdle(static_cast<UINT>(call.wParam), WINUI_WND_(call.lParam)); return 0;)
#define ON_WM_ENTERMENULOOP() \
    WINUI_WM_(WM_ENTERMENULOOP, self->OnEnterMenuLoop(static_cast<BOOL>(call.wParam)); return 0;)
#define ON_WM_EXITMENULOOP() \
    WINUI_WM_(WM_EXITMENULOOP, self->OnExitMenuLoop(static_cast<BOOL>(call.wParam)); return 0;)
#define ON_WM_INITMENUPOPUP()                                                                                  \
    WINUI_WM_(WM_INITMENUPOPUP, self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), \
                                                      LOWORD(call.lParam), HIWORD(call.lParam));               \
              return 0;)
#define ON_WM_CAPTURECHANGED() \
    WINUI_WM_(WM_CAPTURECHANGED, self->OnCaptureChanged(WINUI_WND_(call.lParam)); return 0;)
#define ON_WM_GETDLGCODE() WINUI_WM_(WM_GETDLGCODE, return static_cast<LRESULT>(self->OnGetDlgCode());)
#define ON_WM_SYSCOMMAND() \
    WINUI_WM_(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return 0;)

// Any message, private ones included: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(nMsg, memberFxn) WINUI_WM_(nMsg, return (self->*(memberFxn))(call.wParam, call.lParam);)
// A message posted to the thread rather than a window: void handler(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(nMsg, memberFxn) \
    WINUI_WM_(nMsg, (self->*(memberFxn))(call.wParam, call.lParam); return 0;)

// Commands of menus, accelerators and buttons.
#define ON_COMMAND(nID, memberFxn) WINUI_ENTRY_(WM_COMMAND, CN_COMMAND, nID, nID, (self->*(memberFxn))(); return 0;)
#define ON_COMMAND_RANGE(nFirst, nLast, memberFxn) \
    WINUI_ENTRY_(WM_COMMAND, CN_COMMAND, nFirst, nLast, (self->*(memberFxn))(call.id); return 0;)
// BOOL handler(UINT id): FALSE lets the command go on to the next handler.
#define ON_COMMAND_EX(nID, memberFxn) \
    WINUI_ENTRY_(WM_COMMAND, CN_COMMAND, nID, nID, handled = (self->*(memberFxn))(call.id); return 0;)
// BOOL handler(UINT id) for a range: FALSE lets the command go on.
#define ON_COMMAND_EX_RANGE(nFirst, nLast, memberFxn) \
    WINUI_ENTRY_(WM_COMMAND, CN_COMMAND, nFirst, nLast, handled = (self->*(memberFxn))(call.id); return 0;)
#define ON_UPDATE_COMMAND_UI(nID, memberFxn) \
    WINUI_ENTRY_(WM_COMMAND, CN_UPDATE_COMMAND_UI, nID, nID, (self->*(memberFxn))(static_cast<CCmdUI*>(call.extra)); return 0;)
#define ON_UPDATE_COMMAND_UI_RANGE(nFirst, nLast, memberFxn)                        \
    WINUI_ENTRY_(WM_COMMAND, CN_UPDATE_COMMAND_UI, nFirst, nLast,                    \
                 (self->*(memberFxn))(static_cast<CCmdUI*>(call.extra)); return 0;)

// Control notifications that come as WM_COMMAND.
#define ON_CONTROL(nCode, nID, memberFxn) WINUI_ENTRY_(WM_COMMAND, nCode, nID, nID, (self->*(memberFxn))(); return 0;)
#define ON_CONTROL_RANGE(nCode, nFirst, nLast, memberFxn) \
    WINUI_ENTRY_(WM_COMMAND, nCode, nFirst, nLast, (self->*(memberFxn))(call.id); return 0;)
#define ON_BN_CLICKED(nID, memberFxn) ON_CONTROL(BN_CLICKED, nID, memberFxn)
#define ON_BN_DOUBLECLICKED(nID, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, nID, memberFxn)
#define ON_EN_CHANGE(nID, memberFxn) ON_CONTROL(EN_CHANGE, nID, memberFxn)
#define ON_EN_UPDATE(nID, memberFxn) ON_CONTROL(EN_UPDATE, nID, memberFxn)
#define ON_EN_SETFOCUS(nID, memberFxn) ON_CONTROL(EN_SETFOCUS, nID, memberFxn)
#define ON_EN_KILLFOCUS(nID, memberFxn) ON_CONTROL(EN_KILLFOCUS, nID, memberFxn)
#define ON_EN_MAXTEXT(nID, memberFxn) ON_CONTROL(EN_MAXTEXT, nID, memberFxn)
#define ON_CBN_SELCHANGE(nID, memberFxn) ON_CONTROL(CBN_SELCHANGE, nID, memberFxn)
#define ON_CBN_EDITCHANGE(nID, memberFxn) ON_CONTROL(CBN_EDITCHANGE, nID, memberFxn)
#define ON_CBN_DROPDOWN(nID, memberFxn) ON_CONTROL(CBN_DROPDOWN, nID, memberFxn)
#define ON_CBN_CLOSEUP(nID, memberFxn) ON_CONTROL(CBN_CLOSEUP, nID, memberFxn)
#define ON_CBN_SELENDOK(nID, memberFxn) ON_CONTROL(CBN_SELENDOK, nID, memberFxn)
#define ON_CBN_SETFOCUS(nID, memberFxn) ON_CONTROL(CBN_SETFOCUS, nID, memberFxn)
#define ON_CBN_KILLFOCUS(nID, memberFxn) ON_CONTROL(CBN_KILLFOCUS, nID, memberFxn)
#define ON_LBN_SELCHANGE(nID, memberFxn) ON_CONTROL(LBN_SELCHANGE, nID, memberFxn)
#define ON_LBN_DBLCLK(nID, memberFxn) ON_CONTROL(LBN_DBLCLK, nID, memberFxn)
#define ON_STN_CLICKED(nID, memberFxn) ON_CONTROL(STN_CLICKED, nID, memberFxn)

// Notifications that come as WM_NOTIFY: void handler(NMHDR*, LRESULT*).
#define WINUI_NOTIFY_ static_cast<::winui::NotifyCall*>(call.extra)
#define ON_NOTIFY(nCode, nID, memberFxn) \
    WINUI_ENTRY_(WM_NOTIFY, nCode, nID, nID, (self->*(memberFxn))(WINUI_NOTIFY_->header, WINUI_NOTIFY_->result); return 0;)
#define ON_NOTIFY_RANGE(nCode, nFirst, nLast, memberFxn)                                                  \
    WINUI_ENTRY_(WM_NOTIFY, nCode, nFirst, nLast,                                                          \
                 (self->*(memberFxn))(call.id, WINUI_NOTIFY_->header, WINUI_NOTIFY_->result); return 0;)
#define ON_NOTIFY_EX(nCode, nID, memberFxn)                                                                  \
    WINUI_ENTRY_(WM_NOTIFY, nCode, nID, nID,                                                                   \
                 handled = (self->*(memberFxn))(call.id, WINUI_NOTIFY_->header, WINUI_NOTIFY_->result); return 0;)
