// CMenu and the command-state update of a popup's items.
#include "Menus.h"

#include "winui/Menu.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

using namespace winui::detail;

CMenu::~CMenu()
{
    if (m_hMenu)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuObject* m = FindMenu(hMenu);
    if (!m)
        return nullptr;
    if (m->attached)
        return m->attached;
    if (!m->wrapper) {
        m->wrapper = std::make_unique<CMenu>();
        m->wrapper->m_hMenu = hMenu;
    }
    return m->wrapper.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    MenuObject* m = FindMenu(hMenu);
    if (!m || m_hMenu || m->attached)
        return FALSE;
    m->attached = this;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU menu = std::exchange(m_hMenu, nullptr);
    if (MenuObject* m = FindMenu(menu); m && m->attached == this)
        m->attached = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    return m_hMenu == nullptr && Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return m_hMenu == nullptr && Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    if (m_hMenu)
        return FALSE;
    const HMENU menu = ::LoadMenu(nullptr, lpszResourceName);
    return menu && Attach(menu);
}

BOOL CMenu::DestroyMenu()
{
    const HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const
{
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    rString.assign(static_cast<size_t>(std::max(0, length)) + 1, '\0');
    const int n = ::GetMenuString(m_hMenu, nIDItem, rString.data(), length + 1, nFlags);
    rString.resize(static_cast<size_t>(std::max(0, n)));
    return n;
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    const HMENU sub = ::GetSubMenu(m_hMenu, nPos);
    return sub ? FromHandle(sub) : nullptr;
}

void CMenu::UpdateCommandUI(CCmdTarget* pTarget, BOOL bAutoMenuEnable)
{
    CCmdUI state;
    state.m_pMenu = this;
    UINT count = static_cast<UINT>(std::max(0, GetMenuItemCount()));
    for (UINT index = 0; index < count; ++index) {
        state.m_nIndex = index;
        state.m_nIndexMax = count;
        state.m_pSubMenu = nullptr;
        state.m_nID = GetMenuItemID(static_cast<int>(index));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue; // separators and submenus
        state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < 0xF000);
        // An update that replaced its item by several (a recent-file list)
        // tells where it ended: carry on after that.
        if (state.m_nIndex != index) {
            index = state.m_nIndex;
            count = static_cast<UINT>(std::max(0, GetMenuItemCount()));
            continue;
        }
        // An update may add or remove items (a recent-file list does): carry
        // on after the items that now hold this command.
        const UINT now = static_cast<UINT>(std::max(0, GetMenuItemCount()));
        if (now != count) {
            index = static_cast<UINT>(std::max<long long>(0, static_cast<long long>(index) + now - count));
            while (index + 1 < now && GetMenuItemID(static_cast<int>(index + 1)) == state.m_nID)
                ++index;
            count = now;
        }
    }
}
