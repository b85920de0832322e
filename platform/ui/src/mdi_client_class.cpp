// The MDI client: activation of its document windows (WM_MDIACTIVATE to the
// one losing and the one gaining it), maximising, tiling and cascading, and
// the list of the windows at the end of the frame's Window menu.
#include "MdiClient.h"
#include "MenuBarHost.h"
#include "Messages.h"
#include "WindowView.h"

#include "winui/FrameWnd.h"
#include "winui/Menu.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace winui::detail {
namespace {

// At most this many windows are listed, as the system lists them.
constexpr UINT kListed = 9;

class MdiClientClass : public WindowClass {
public:
    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override;
    int BackgroundColour() const override { return COLOR_APPWORKSPACE; }

private:
    // Visible document windows, top of the z-order first.
    std::vector<HWND> Children(const WindowRecord& w, bool skipMinimised) const;
    void Activate(WindowRecord& w, HWND child);
    void Forget(WindowRecord& w, HWND child);
    void Next(WindowRecord& w, bool previous);
    void Tile(WindowRecord& w, UINT how);
    void Cascade(WindowRecord& w);
    void ArrangeIcons(WindowRecord& w);
    void RefreshWindowMenu(const WindowRecord& w);

    HWND active_ = nullptr;
    std::vector<HWND> created_; // creation order: the order of the Window menu's list
    HMENU windowMenu_ = nullptr;
    UINT firstId_ = AFX_IDM_FIRST_MDICHILD;
};

std::vector<HWND> MdiClientClass::Children(const WindowRecord& w, bool skipMinimised) const
{
    std::vector<HWND> out;
    for (HWND child : w.children)
        if (::IsWindow(child) && (::GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) &&
            (::GetWindowLong(child, GWL_EXSTYLE) & WS_EX_MDICHILD) && !(skipMinimised && ::IsIconic(child)))
            out.push_back(child);
    return out;
}

void MdiClientClass::Activate(WindowRecord& w, HWND child)
{
    if (child == nullptr || child == active_ || ::GetParent(child) != w.hwnd)
        return;
    if (std::find(created_.begin(), created_.end(), child) == created_.end())
        created_.push_back(child);
    const HWND old = active_;
    // A maximised window hands its state on to the window taking its place.
    const bool maximised = old && ::IsZoomed(old);
    active_ = child;
    if (maximised) {
        ::ShowWindow(child, SW_SHOWMAXIMIZED);
        ::ShowWindow(old, SW_RESTORE);
    }
    ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const WPARAM lost = reinterpret_cast<WPARAM>(old);
    const LPARAM gained = reinterpret_cast<LPARAM>(child);
    if (old && ::IsWindow(old))
        ::SendMessage(old, WM_MDIACTIVATE, lost, gained);
    if (::IsWindow(child))
        ::SendMessage(child, WM_MDIACTIVATE, lost, gained);
    // Both captions change colour.
    for (HWND h : {old, child})
        if (RecordPtr r = h ? FindWindowRecord(h) : nullptr; r && r->view)
            r->view->repaint();
    RefreshChildButtonsOfClient(w.hwnd);
    RefreshWindowMenu(w);
}

void MdiClientClass::Forget(WindowRecord& w, HWND child)
{
    created_.erase(std::remove(created_.begin(), created_.end(), child), created_.end());
    if (child != active_) {
        RefreshWindowMenu(w);
        return;
    }
    active_ = nullptr;
    const bool maximised = ::IsZoomed(child);
    HWND next = nullptr;
    for (HWND other : Children(w, false))
        if (other != child) {
            next = other;
            break;
        }
    if (next == nullptr) {
        // The last window going: it hears that it lost the activation.
        ::SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        RefreshChildButtonsOfClient(w.hwnd);
        RefreshWindowMenu(w);
        return;
    }
    if (maximised)
        ::ShowWindow(next, SW_SHOWMAXIMIZED);
    Activate(w, next);
}

void MdiClientClass::Next(WindowRecord& w, bool previous)
{
    const std::vector<HWND> order = Children(w, false);
    if (order.size() < 2 || active_ == nullptr)
        return;
    const HWND old = active_;
    if (previous) {
        Activate(w, order.back());
    } else {
        auto it = std::find(order.begin(), order.end(), old);
        const HWND next = (it == order.end() || std::next(it) == order.end()) ? order.front() : *std::next(it);
        Activate(w, next);
        ::SetWindowPos(old, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void MdiClientClass::Tile(WindowRecord& w, UINT how)
{
    std::vector<HWND> order = Children(w, true);
    if (how & MDITILE_SKIPDISABLED)
        order.erase(std::remove_if(order.begin(), order.end(), [](HWND h) { return !::IsWindowEnabled(h); }),
                    order.end());
    if (order.empty())
        return;
    for (HWND h : order)
        if (::IsZoomed(h))
            ::ShowWindow(h, SW_RESTORE);
    const RECT area = ClientRectOf(w);
    const int n = static_cast<int>(order.size());
    const bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    // Up to three in one line; more make a grid.
    int lines = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int perLine = (n + lines - 1) / lines;
    if (n <= 3)
        perLine = 1;
    const int width = area.right - area.left, height = area.bottom - area.top;
    int index = 0;
    for (int line = 0; line < lines && index < n; ++line) {
        const int inLine = std::min(perLine, n - index);
        for (int k = 0; k < inLine; ++k, ++index) {
            RECT r;
            if (horizontal) { // lines are rows, stacked top to bottom
                r.top = area.top + height * line / lines;
                r.bottom = area.top + height * (line + 1) / lines;
                r.left = area.left + width * k / inLine;
                r.right = area.left + width * (k + 1) / inLine;
            } else { // lines are columns, side by side
                r.left = area.left + width * line / lines;
                r.right = area.left + width * (line + 1) / lines;
                r.top = area.top + height * k / inLine;
                r.bottom = area.top + height * (k + 1) / inLine;
            }
            ::MoveWindow(order[static_cast<size_t>(index)], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
    }
}

void MdiClientClass::Cascade(WindowRecord& w)
{
    std::vector<HWND> order = Children(w, true);
    if (order.empty())
        return;
    for (HWND h : order)
        if (::IsZoomed(h))
            ::ShowWindow(h, SW_RESTORE);
    const RECT area = ClientRectOf(w);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int n = static_cast<int>(order.size());
    const int width = std::max<int>((area.right - area.left) * 2 / 3, area.right - area.left - (n - 1) * step);
    const int height = std::max<int>((area.bottom - area.top) * 2 / 3, area.bottom - area.top - (n - 1) * step);
    // The bottom window first, so the active one ends on top and furthest in.
    int i = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it, ++i)
        ::MoveWindow(*it, area.left + i * step, area.top + i * step, width, height, TRUE);
}

void MdiClientClass::ArrangeIcons(WindowRecord& w)
{
    const RECT area = ClientRectOf(w);
    const int iconWidth = 160, iconHeight = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    int x = area.left;
    int y = area.bottom - iconHeight;
    for (HWND h : created_) {
        if (!::IsIconic(h))
            continue;
        if (x + iconWidth > area.right && x > area.left) {
            x = area.left;
            y -= iconHeight;
        }
        ::MoveWindow(h, x, y, iconWidth, iconHeight, TRUE);
        x += iconWidth;
    }
}

void MdiClientClass::RefreshWindowMenu(const WindowRecord&)
{
    CMenu* menu = windowMenu_ && ::IsMenu(windowMenu_) ? CMenu::FromHandle(windowMenu_) : nullptr;
    if (menu == nullptr)
        return;
    // Take the old list off, with the separator before it.
    bool removed = false;
    for (int i = menu->GetMenuItemCount() - 1; i >= 0; --i)
        if (const UINT id = menu->GetMenuItemID(i); id >= firstId_ && id < firstId_ + kListed) {
            menu->RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
            removed = true;
        }
    if (const int last = menu->GetMenuItemCount() - 1; removed && last >= 0 && menu->GetMenuItemID(last) == 0)
        menu->RemoveMenu(static_cast<UINT>(last), MF_BYPOSITION);
    std::vector<HWND> listed;
    for (HWND h : created_)
        if (::IsWindow(h) && (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE))
            listed.push_back(h);
    if (listed.empty())
        return;
    menu->AppendMenu(MF_SEPARATOR);
    for (UINT i = 0; i < listed.size() && i < kListed; ++i) {
        char title[256] = {};
        ::GetWindowText(listed[i], title, sizeof title);
        char text[sizeof title + 16];
        std::snprintf(text, sizeof text, "&%u %s", i + 1, title);
        menu->AppendMenu(MF_STRING | (listed[i] == active_ ? MF_CHECKED : 0), firstId_ + i, text);
    }
}

LRESULT MdiClientClass::Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam); cs && cs->lpCreateParams) {
            const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            windowMenu_ = ccs->hWindowMenu;
            firstId_ = ccs->idFirstChild;
        }
        return 0;
    case WM_MDIACTIVATE:
        Activate(w, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = active_ && ::IsZoomed(active_);
        return reinterpret_cast<LRESULT>(active_);
    case WM_MDINEXT:
        Next(w, lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
        ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
        return 0;
    case WM_MDIRESTORE:
        ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
        return 0;
    case WM_MDIDESTROY:
        // lParam set: the window is already going and only leaves the list.
        if (lParam)
            Forget(w, reinterpret_cast<HWND>(wParam));
        else
            ::DestroyWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDITILE:
        Tile(w, static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDICASCADE:
        Cascade(w);
        return TRUE;
    case WM_MDIICONARRANGE:
        ArrangeIcons(w);
        return 0;
    case WM_MDISETMENU: {
        const HMENU old = ::GetMenu(w.parent);
        if (lParam)
            windowMenu_ = reinterpret_cast<HMENU>(lParam);
        if (wParam && reinterpret_cast<HMENU>(wParam) != old)
            ::SetMenu(w.parent, reinterpret_cast<HMENU>(wParam));
        RefreshWindowMenu(w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
        RefreshWindowMenu(w);
        return reinterpret_cast<LRESULT>(::GetMenu(w.parent));
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        std::vector<HWND> listed;
        for (HWND h : created_)
            if (::IsWindow(h) && (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE))
                listed.push_back(h);
        if (id >= firstId_ && id - firstId_ < listed.size()) {
            const HWND child = listed[id - firstId_];
            if (::IsIconic(child))
                ::ShowWindow(child, SW_RESTORE);
            Activate(w, child);
            return TRUE;
        }
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        return 0; // the client never scrolls its windows
    default:
        return DefaultProc(w, message, wParam, lParam);
    }
}

} // namespace

std::unique_ptr<WindowClass> MakeMdiClientClass()
{
    return std::make_unique<MdiClientClass>();
}

} // namespace winui::detail
