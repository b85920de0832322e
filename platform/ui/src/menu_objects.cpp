// Menus as the system keeps them: items with flags, ids, texts and submenus.
#include "Menus.h"
#include "Resources.h"

#include "winui/Menu.h"

#include <cstring>
#include <map>

namespace winui::detail {
namespace {

// Never destroyed: CMenu objects look their menus up as the process ends.
std::map<std::uintptr_t, std::unique_ptr<MenuObject>>& Menus()
{
    static auto* menus = new std::map<std::uintptr_t, std::unique_ptr<MenuObject>>();
    return *menus;
}

HMENU NewMenu()
{
    static std::uintptr_t next = 0x10;
    const std::uintptr_t value = next++;
    Menus().emplace(value, std::make_unique<MenuObject>());
    return reinterpret_cast<HMENU>(value);
}

// The state bits an item keeps; the rest say how the call names the item.
constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBARBREAK |
                           MF_MENUBREAK | MF_HELP | MF_DEFAULT | MFT_RADIOCHECK | MF_OWNERDRAW | MF_BITMAP;

MenuItemData MakeItem(UINT flags, UINT_PTR idOrMenu, LPCSTR text)
{
    MenuItemData item;
    item.flags = flags & kItemBits;
    if (flags & MF_POPUP)
        item.submenu = reinterpret_cast<HMENU>(idOrMenu);
    else
        item.id = static_cast<UINT>(idOrMenu);
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (!(flags & MF_SEPARATOR) && text)
        item.text = text;
    return item;
}

void Destroy(HMENU menu)
{
    auto& menus = Menus();
    auto it = menus.find(reinterpret_cast<std::uintptr_t>(menu));
    if (it == menus.end())
        return;
    std::unique_ptr<MenuObject> object = std::move(it->second);
    menus.erase(it);
    for (const MenuItemData& item : object->items)
        if (item.submenu)
            Destroy(item.submenu);
    if (object->attached)
        object->attached->m_hMenu = nullptr;
    if (object->wrapper)
        object->wrapper->m_hMenu = nullptr;
}

// Builds a menu from a template's records; returns the records used.
size_t Build(HMENU menu, const res::MenuItem* items, size_t count)
{
    size_t i = 0;
    while (i < count) {
        const res::MenuItem& r = items[i++];
        const UINT flags = r.flags & ~MF_END;
        if (flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            i += Build(sub, items + i, count - i);
            AppendMenu(menu, flags, reinterpret_cast<UINT_PTR>(sub), r.text);
        } else {
            AppendMenu(menu, flags, r.id, r.text);
        }
        if (r.flags & MF_END)
            break;
    }
    return i;
}

} // namespace

MenuObject* FindMenu(HMENU menu)
{
    auto& menus = Menus();
    auto it = menus.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == menus.end() ? nullptr : it->second.get();
}

int FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* owner)
{
    MenuObject* m = FindMenu(menu);
    if (!m)
        return -1;
    if (flags & MF_BYPOSITION) {
        if (owner)
            *owner = menu;
        return item < m->items.size() ? static_cast<int>(item) : -1;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItemData& it = m->items[i];
        if (!it.submenu && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = menu;
            return static_cast<int>(i);
        }
        if (it.submenu) {
            const int found = FindMenuItem(it.submenu, item, flags, owner);
            if (found >= 0)
                return found;
        }
    }
    return -1;
}

} // namespace winui::detail

using namespace winui::detail;

HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (!FindMenu(hMenu))
        return FALSE;
    Destroy(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return FindMenu(hMenu) ? TRUE : FALSE;
}

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName)
{
    const winui::res::Entry* e = winui::res::FindResource(4, ResourceId(lpMenuName));
    if (!e || e->count == 0)
        return nullptr;
    HMENU menu = CreateMenu();
    Build(menu, static_cast<const winui::res::MenuItem*>(e->data), e->count);
    return menu;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    MenuObject* m = FindMenu(hMenu);
    if (!m)
        return FALSE;
    m->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    HMENU owner = hMenu;
    int at = FindMenuItem(hMenu, uPosition, uFlags, &owner);
    MenuObject* m = FindMenu(owner);
    if (!m)
        return FALSE;
    if (at < 0) {
        if (!(uFlags & MF_BYPOSITION))
            return FALSE;
        at = static_cast<int>(m->items.size()); // past the end appends
    }
    m->items.insert(m->items.begin() + at, MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    HMENU owner = hMnu;
    const int at = FindMenuItem(hMnu, uPosition, uFlags, &owner);
    if (at < 0)
        return FALSE;
    MenuItemData& item = FindMenu(owner)->items[static_cast<size_t>(at)];
    const HMENU oldSub = item.submenu;
    item = MakeItem(uFlags, uIDNewItem, lpNewItem);
    if (oldSub && oldSub != item.submenu)
        Destroy(oldSub);
    return TRUE;
}

namespace {

BOOL Remove(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroySubmenu)
{
    HMENU owner = hMenu;
    const int at = FindMenuItem(hMenu, uPosition, uFlags, &owner);
    if (at < 0)
        return FALSE;
    MenuObject* m = FindMenu(owner);
    const HMENU sub = m->items[static_cast<size_t>(at)].submenu;
    m->items.erase(m->items.begin() + at);
    if (sub && destroySubmenu)
        Destroy(sub);
    return TRUE;
}

const MenuItemData* Item(HMENU menu, UINT item, UINT flags)
{
    HMENU owner = menu;
    const int at = FindMenuItem(menu, item, flags, &owner);
    return at < 0 ? nullptr : &FindMenu(owner)->items[static_cast<size_t>(at)];
}

MenuItemData* MutableItem(HMENU menu, UINT item, UINT flags)
{
    return const_cast<MenuItemData*>(Item(menu, item, flags));
}

} // namespace

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return Remove(hMenu, uPosition, uFlags, true);
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    return Remove(hMenu, uPosition, uFlags, false);
}

int GetMenuItemCount(HMENU hMenu)
{
    MenuObject* m = FindMenu(hMenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuObject* m = FindMenu(hMenu);
    if (!m || nPos < 0 || nPos >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItemData& item = m->items[static_cast<size_t>(nPos)];
    return item.submenu ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuObject* m = FindMenu(hMenu);
    if (!m || nPos < 0 || nPos >= static_cast<int>(m->items.size()))
        return nullptr;
    return m->items[static_cast<size_t>(nPos)].submenu;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    const MenuItemData* item = Item(hMenu, uIDItem, flags);
    if (!item)
        return 0;
    if (!lpString || cchMax <= 0)
        return static_cast<int>(item->text.size());
    const size_t n = std::min(item->text.size(), static_cast<size_t>(cchMax - 1));
    std::memcpy(lpString, item->text.data(), n);
    lpString[n] = '\0';
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    const MenuItemData* item = Item(hMenu, uId, uFlags);
    if (!item)
        return static_cast<UINT>(-1);
    if (item->submenu) // the item count of the submenu in the high byte
        return (item->flags & 0xFF) | (static_cast<UINT>(GetMenuItemCount(item->submenu)) << 8);
    return item->flags;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    MenuItemData* item = MutableItem(hMenu, uIDEnableItem, uEnable);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    MenuItemData* item = MutableItem(hMenu, uIDCheckItem, uCheck);
    if (!item)
        return static_cast<DWORD>(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    MenuObject* m = FindMenu(hmenu);
    if (!m)
        return FALSE;
    bool found = false;
    if (flags & MF_BYPOSITION) {
        for (UINT i = first; i <= last && i < m->items.size(); ++i) {
            MenuItemData& item = m->items[i];
            item.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
            if (i == check)
                item.flags |= MF_CHECKED | MFT_RADIOCHECK, found = true;
        }
    } else {
        for (UINT id = first; id <= last; ++id)
            if (MenuItemData* item = MutableItem(hmenu, id, MF_BYCOMMAND)) {
                item->flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
                if (id == check)
                    item->flags |= MF_CHECKED | MFT_RADIOCHECK, found = true;
            }
    }
    return found ? TRUE : FALSE;
}
