#include "editorviews/ContextMenu.h"

#include "winui/PopupMenu.h"

bool ShowContextMenu(UINT menuId, CWnd* window, CPoint clientPoint)
{
    const HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(menuId));
    if (!menu)
        return false;
    POINT screen = clientPoint;
    if (window && window->m_hWnd)
        ::ClientToScreen(window->m_hWnd, &screen);
    // Beside the pointer, on the side the system drops menus to.
    UINT flags = TPM_RIGHTBUTTON;
    if (::GetSystemMetrics(SM_MENUDROPALIGNMENT)) {
        flags |= TPM_RIGHTALIGN;
        screen.x -= 3;
    } else {
        screen.x += 3;
    }
    screen.y += 3;
    CWnd* owner = AfxGetMainWnd();
    if (!owner)
        owner = window;
    const BOOL chosen = ::TrackPopupMenu(::GetSubMenu(menu, 0), flags, screen.x, screen.y, 0,
                                         owner ? owner->m_hWnd : nullptr, nullptr);
    ::DestroyMenu(menu);
    return chosen != FALSE;
}
