// Menus behind their handles, and the menu bar of a top-level window.
#pragma once

#include "WindowRecord.h"

#include <memory>
#include <string>
#include <vector>

class CMenu;

namespace winui::detail {

struct MenuItemData {
    UINT flags = 0; // MF_ state and kind bits, never MF_BYPOSITION
    UINT id = 0;
    std::string text;
    HMENU submenu = nullptr;
    ULONG_PTR data = 0; // an owner-drawn item's data, handed in place of its text
};

struct MenuObject {
    std::vector<MenuItemData> items;
    HBRUSH background = nullptr; // MIM_BACKGROUND; none: the system's menu colour
    CMenu* attached = nullptr;
    std::unique_ptr<CMenu> wrapper;
};

// Only on the user-interface thread.
MenuObject* FindMenu(HMENU menu);
// The index of an item named by position or by command (searching submenus,
// whose menu is then returned in *owner).
int FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* owner);

// The window's menu bar for its current menu (none when it has no menu).
void AttachMenuBar(WindowRecord& w);
void PlaceMenuBar(WindowRecord& w, juce::Rectangle<int> area);

// The JUCE popup for a menu, after the owner heard WM_INITMENUPOPUP.
juce::PopupMenu BuildPopup(HWND owner, HMENU menu, UINT index);

// Owner-drawn items: the size the owner answers to WM_MEASUREITEM, and the
// item drawn by the owner's WM_DRAWITEM onto an image of that size, over the
// menu's background.
SIZE MeasureOwnerDrawnItem(HWND owner, HMENU menu, const MenuItemData& item);
void PaintOwnerDrawnItem(const juce::Image& image, HWND owner, HMENU menu, const MenuItemData& item, bool selected);
// The popup's entry for an owner-drawn item.
juce::PopupMenu::Item OwnerDrawnEntry(HWND owner, HMENU menu, const MenuItemData& item);
// A window's WM_MEASUREITEM or WM_DRAWITEM of a menu item that nobody took:
// the menu object's MeasureItem or DrawItem; false when it is no menu's.
bool DispatchMenuItemMessage(UINT message, LPARAM lParam);

} // namespace winui::detail
