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
};

struct MenuObject {
    std::vector<MenuItemData> items;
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

} // namespace winui::detail
