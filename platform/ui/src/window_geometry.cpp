// Window and client rectangles, moving and sizing, coordinate conversions.
#include "Caption.h"
#include "Geometry.h"
#include "Messages.h"
#include "Painting.h"
#include "WindowView.h"

#include "winui/FrameWnd.h"

namespace winui::detail {

int EdgeWidth(const WindowRecord& w)
{
    const bool framedByManager = !w.IsChild() && (w.style & WS_CAPTION) == WS_CAPTION && !DrawsOwnCaption(w);
    // A maximised MDI child's frame lies outside its parent's client area.
    const bool maximisedChild = (w.exStyle & WS_EX_MDICHILD) && (w.style & WS_MAXIMIZE);
    if (framedByManager || maximisedChild)
        return 0;
    int edge = 0;
    if (w.style & WS_BORDER)
        edge += 1;
    if (w.style & WS_THICKFRAME)
        edge += 3;
    else if (w.style & WS_DLGFRAME)
        edge += 2;
    if (w.exStyle & WS_EX_CLIENTEDGE)
        edge += 2;
    else if (w.exStyle & WS_EX_STATICEDGE)
        edge += 1;
    return edge;
}

int MenuBarHeight(const WindowRecord& w)
{
    return (!w.IsChild() && w.menu != nullptr) ? GetSystemMetrics(SM_CYMENU) : 0;
}

Insets NonClientInsets(const WindowRecord& w)
{
    const int e = EdgeWidth(w);
    return {e, e + CaptionHeight(w) + MenuBarHeight(w), e, e};
}

RECT ClientRectOf(const WindowRecord& w)
{
    const Insets in = NonClientInsets(w);
    const LONG width = std::max<LONG>(0, w.rect.right - w.rect.left - in.left - in.right);
    const LONG height = std::max<LONG>(0, w.rect.bottom - w.rect.top - in.top - in.bottom);
    return {0, 0, width, height};
}

POINT ClientOriginOf(const WindowRecord& w)
{
    const Insets in = NonClientInsets(w);
    return {in.left, in.top};
}

POINT ClientToScreenOf(const WindowRecord& w, POINT p)
{
    const POINT origin = ClientOriginOf(w);
    POINT out{p.x + origin.x + w.rect.left, p.y + origin.y + w.rect.top};
    if (w.IsChild())
        if (RecordPtr parent = FindWindowRecord(w.parent))
            return ClientToScreenOf(*parent, out);
    return out;
}

namespace {

// Moves and sizes the window, sending WM_MOVE and WM_SIZE for what changed.
void PlaceWindow(WindowRecord& w, RECT r, bool repaint)
{
    const RECT old = w.rect;
    const RECT oldClient = ClientRectOf(w);
    w.rect = r;
    if (w.view)
        w.view->ApplyGeometry(w);
    const RECT client = ClientRectOf(w);
    const bool moved = old.left != r.left || old.top != r.top;
    const bool sized = oldClient.right != client.right || oldClient.bottom != client.bottom;
    if (sized)
        ResizeSurface(w);
    const HWND hwnd = w.hwnd;
    if (moved) {
        const POINT origin = ClientOriginOf(w);
        ::SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left + origin.x, r.top + origin.y));
    }
    if (sized) {
        const WPARAM kind = w.showState == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        ::SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
        if (repaint)
            ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

} // namespace

void MoveWindowTo(WindowRecord& w, RECT r, bool repaint)
{
    PlaceWindow(w, r, repaint);
}

void NonClientChanged(WindowRecord& w, RECT oldClient)
{
    if (w.view)
        w.view->ApplyGeometry(w);
    const RECT client = ClientRectOf(w);
    if (client.right == oldClient.right && client.bottom == oldClient.bottom)
        return;
    ResizeSurface(w);
    if (w.created)
        ::SendMessage(w.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

} // namespace winui::detail

using namespace winui::detail;

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    MoveWindowTo(*w, RECT{x, y, x + std::max(0, nWidth), y + std::max(0, nHeight)}, bRepaint != FALSE);
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    RECT r = w->rect;
    if (!(uFlags & SWP_NOMOVE))
        r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    if (!(uFlags & SWP_NOSIZE))
        r.right = r.left + std::max(0, cx), r.bottom = r.top + std::max(0, cy);
    if (!(uFlags & SWP_NOZORDER))
        SetZOrder(*w, hWndInsertAfter);
    MoveWindowTo(*w, r, !(uFlags & SWP_NOREDRAW));
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}

BOOL BringWindowToTop(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    SetZOrder(*w, HWND_TOP);
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpRect)
        return FALSE;
    RECT r = w->rect;
    if (w->IsChild())
        if (RecordPtr parent = FindWindowRecord(w->parent)) {
            const POINT p = ClientToScreenOf(*parent, POINT{r.left, r.top});
            r = RECT{p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
        }
    *lpRect = r;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = ClientRectOf(*w);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    *lpPoint = ClientToScreenOf(*w, *lpPoint);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    const POINT origin = ClientToScreenOf(*w, POINT{0, 0});
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}
