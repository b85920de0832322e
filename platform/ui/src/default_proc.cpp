// The plain window's handling of messages no class and no object took.
#include "Caption.h"
#include "ContextHelp.h"
#include "GdiObjects.h"
#include "MenuBarHost.h"
#include "Menus.h"
#include "Messages.h"
#include "WindowClass.h"
#include "WindowView.h"

#include "winui/Cursor.h"
#include "winui/FrameWnd.h"
#include "winui/Icon.h"

#include <cstring>

namespace winui::detail {
namespace {

// A byte count that does not cut a UTF-8 sequence.
size_t Utf8Prefix(const std::string& text, size_t limit)
{
    if (limit >= text.size())
        return text.size();
    size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

LRESULT CtlColor(UINT message, WPARAM wParam)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

} // namespace

LRESULT WindowClass::Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(w, message, wParam, lParam);
}

std::unique_ptr<CWnd> WindowClass::MakeObject() const
{
    return std::make_unique<CWnd>();
}

LRESULT DefaultProc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        ::DestroyWindow(w.hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(w.hwnd, &ps);
        EndPaint(w.hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        const RECT client = ClientRectOf(w);
        const int colour = w.klass ? w.klass->BackgroundColour() : COLOR_WINDOW;
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(colour));
        return 1;
    }
    case WM_SETTEXT:
        w.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w.view && !w.IsChild())
            w.view->setName(juce::String::fromUTF8(w.text.c_str()));
        if (w.view && HasCaption(w))
            w.view->repaint();
        return TRUE;
    case WM_NCHITTEST:
        return NonClientHitTest(w, ScreenToWindowPoint(w.hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    case WM_NCLBUTTONDOWN:
        // A press on a window's frame activates it.
        if ((w.exStyle & WS_EX_MDICHILD) && w.parent)
            ::SendMessage(w.parent, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w.hwnd), 0);
        else if (!w.IsChild())
            ::SetActiveWindow(w.hwnd);
        return 0;
    case WM_NCLBUTTONUP:
        if (const UINT command = CaptionButtonCommand(w, static_cast<int>(wParam)))
            ::SendMessage(w.hwnd, WM_SYSCOMMAND, command, lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (w.style & WS_MAXIMIZEBOX))
            ::SendMessage(w.hwnd, WM_SYSCOMMAND, (w.style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? w.bigIcon : w.smallIcon;
        const HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        ShowWindowIcon(w);
        if (w.view && HasCaption(w))
            w.view->repaint();
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        if (wParam == ICON_BIG)
            return reinterpret_cast<LRESULT>(w.bigIcon);
        if (wParam == ICON_SMALL)
            return reinterpret_cast<LRESULT>(w.smallIcon);
        return reinterpret_cast<LRESULT>(w.smallIcon ? w.smallIcon : w.bigIcon);
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0)
            return 0;
        const size_t n = Utf8Prefix(w.text, static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), w.text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w.text.size());
    case WM_SETFONT:
        w.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            ::InvalidateRect(w.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w.font);
    case WM_RBUTTONUP: {
        // The right button's release asks for the window's context menu.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(w.hwnd, &screen);
        ::SendMessage(w.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.hwnd), MAKELPARAM(screen.x, screen.y));
        return 0;
    }
    case WM_SETCURSOR:
        // A child's parent may choose first; else the class's arrow.
        if (w.IsChild() && ::SendMessage(w.parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // Windows whose JUCE widget draws them keep the widget's own shape.
        if (LOWORD(lParam) == HTCLIENT && (!w.klass || w.klass->PaintsSurface()))
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        return DispatchMenuItemMessage(message, lParam) ? TRUE : 0;
    case WM_MOUSEWHEEL:
        return w.IsChild() ? ::SendMessage(w.parent, message, wParam, lParam) : 0;
    case WM_HELP:
    case WM_CONTEXTMENU:
        return PassHelpOn(w, message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return CtlColor(message, wParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (!focus || (focus != w.hwnd && !IsChild(w.hwnd, focus)))
                ::SetFocus(w.hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        if (w.client && w.client->isShowing())
            w.client->grabKeyboardFocus();
        return 0;
    case WM_SYSCHAR:
    case WM_SYSKEYDOWN: {
        // Alt+letter and F10 go to the top-level window's menu bar.
        if (message == WM_SYSKEYDOWN && wParam != VK_F10)
            return 0;
        HWND root = w.hwnd;
        while ((::GetWindowLong(root, GWL_STYLE) & WS_CHILD) && ::GetParent(root))
            root = ::GetParent(root);
        ::SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, message == WM_SYSCHAR ? static_cast<LPARAM>(wParam) : 0);
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU && w.menuBar)
            w.menuBar->OpenByMnemonic(static_cast<juce::juce_wchar>(lParam));
        else if ((wParam & 0xFFF0) == SC_CLOSE)
            ::SendMessage(w.hwnd, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MAXIMIZE)
            ::ShowWindow(w.hwnd, SW_SHOWMAXIMIZED);
        else if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ::ShowWindow(w.hwnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ::ShowWindow(w.hwnd, SW_RESTORE);
        return 0;
    default:
        return 0;
    }
}

} // namespace winui::detail
