// The menu bar of a top-level window on JUCE's menu bar, and the popups its
// menus open. Opening a popup first sends WM_INITMENUPOPUP to the window, so
// CCmdUI handlers set the items; a chosen item posts WM_COMMAND.
#include "Geometry.h"
#include "MessageLoop.h"
#include "MenuBarHost.h"
#include "Menus.h"
#include "Messages.h"
#include "TextLayout.h"
#include "WindowView.h"

#include "winui/FrameWnd.h"

namespace winui::detail {

MenuBarHost::MenuBarHost(HWND owner) : owner_(owner), bar_(this)
{
    addAndMakeVisible(bar_);
    static const char* const glyphs[3] = {"_", "\xe2\x9d\x90", "x"};
    static const UINT commands[3] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    for (int i = 0; i < 3; ++i) {
        juce::TextButton& button = childButtons_[i];
        button.setButtonText(juce::String::fromUTF8(glyphs[i]));
        button.setWantsKeyboardFocus(false);
        const UINT command = commands[i];
        button.onClick = [this, command] {
            if (const HWND child = MaximisedChild(); child && ::IsWindowEnabled(owner_))
                ::PostMessage(child, WM_SYSCOMMAND, command, 0);
        };
        addChildComponent(button);
    }
}

HWND MenuBarHost::MaximisedChild() const
{
    RecordPtr w = FindWindowRecord(owner_);
    if (!w)
        return nullptr;
    for (HWND child : w->children) {
        char name[16] = {};
        if (::GetClassName(child, name, sizeof name) > 0 && juce::String(name).equalsIgnoreCase("mdiclient")) {
            BOOL maximised = FALSE;
            const auto active =
                reinterpret_cast<HWND>(::SendMessage(child, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
            return active && maximised ? active : nullptr;
        }
    }
    return nullptr;
}

void MenuBarHost::resized()
{
    const bool shown = MaximisedChild() != nullptr;
    auto area = getLocalBounds();
    const int size = area.getHeight();
    for (int i = 2; i >= 0; --i) {
        childButtons_[i].setVisible(shown);
        if (shown)
            childButtons_[i].setBounds(area.removeFromRight(size).reduced(1));
    }
    bar_.setBounds(area);
}

void MenuBarHost::enablementChanged()
{
    bar_.setInterceptsMouseClicks(isEnabled(), isEnabled());
    repaint();
}

void MenuBarHost::UpdateChildButtons()
{
    resized();
    repaint();
}

void RefreshChildButtonsOfClient(HWND mdiClient)
{
    if (RecordPtr frame = FindWindowRecord(::GetParent(mdiClient)); frame && frame->menuBar)
        frame->menuBar->UpdateChildButtons();
}

MenuBarHost::~MenuBarHost()
{
    bar_.setModel(nullptr);
}

HMENU MenuBarHost::Menu() const
{
    RecordPtr w = FindWindowRecord(owner_);
    return w ? w->menu : nullptr;
}

juce::StringArray MenuBarHost::getMenuBarNames()
{
    juce::StringArray names;
    if (MenuObject* m = FindMenu(Menu()))
        for (const MenuItemData& item : m->items)
            names.add(StripPrefixes(juce::String::fromUTF8(item.text.c_str())));
    return names;
}

bool MenuBarHost::OpenByMnemonic(juce::juce_wchar letter)
{
    MenuObject* m = FindMenu(Menu());
    if (!m || m->items.empty() || !isEnabled())
        return false;
    int found = letter == 0 ? 0 : -1;
    for (int i = 0; found < 0 && i < static_cast<int>(m->items.size()); ++i) {
        const juce::String text = juce::String::fromUTF8(m->items[static_cast<size_t>(i)].text.c_str());
        for (int at = text.indexOfChar('&'); at >= 0 && at + 1 < text.length(); at = text.indexOfChar(at + 2, '&'))
            if (text[at + 1] != '&' && juce::CharacterFunctions::toLowerCase(text[at + 1]) ==
                                           juce::CharacterFunctions::toLowerCase(letter)) {
                found = i;
                break;
            }
    }
    if (found < 0)
        return false;
    bar_.showMenu(found);
    return true;
}

juce::PopupMenu MenuBarHost::getMenuForIndex(int index, const juce::String&)
{
    const HMENU sub = GetSubMenu(Menu(), index);
    return sub ? BuildPopup(owner_, sub, static_cast<UINT>(index)) : juce::PopupMenu();
}

void MenuBarHost::menuItemSelected(int id, int)
{
    if (::IsWindowEnabled(owner_))
        ::PostMessage(owner_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void MenuBarHost::menuBarActivated(bool active)
{
    SetMenuLoopOwner(active ? owner_ : nullptr);
    ::SendMessage(owner_, active ? WM_ENTERMENULOOP : WM_EXITMENULOOP, FALSE, 0);
}

juce::PopupMenu BuildPopup(HWND owner, HMENU menu, UINT index)
{
    ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
    juce::PopupMenu popup;
    MenuObject* m = FindMenu(menu);
    if (!m)
        return popup;
    for (UINT i = 0; i < m->items.size(); ++i) {
        const MenuItemData item = m->items[i];
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        // "Text\tShortcut" or "Text\bShortcut" (right-aligned): the shortcut shows on the right.
        const juce::String full = juce::String::fromUTF8(item.text.c_str()).replaceCharacter('\b', '\t');
        // The '&' stays: the look and feel underlines the mnemonic, and the
        // open menu's letters find it.
        const juce::String text = full.upToFirstOccurrenceOf("\t", false, false);
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
        } else if (item.flags & MF_OWNERDRAW) {
            juce::PopupMenu::Item entry = OwnerDrawnEntry(owner, menu, item);
            entry.isEnabled = enabled;
            if (item.submenu)
                entry.subMenu = std::make_unique<juce::PopupMenu>(BuildPopup(owner, item.submenu, i));
            popup.addItem(std::move(entry));
        } else if (item.submenu) {
            popup.addSubMenu(text, BuildPopup(owner, item.submenu, i), enabled);
        } else {
            juce::PopupMenu::Item entry(text);
            entry.itemID = static_cast<int>(item.id);
            entry.isEnabled = enabled;
            entry.isTicked = (item.flags & MF_CHECKED) != 0;
            entry.shortcutKeyDescription = full.fromFirstOccurrenceOf("\t", false, false);
            popup.addItem(std::move(entry));
        }
    }
    return popup;
}

void AttachMenuBar(WindowRecord& w)
{
    if (!w.menu || w.IsChild()) {
        w.menuBar.reset();
        return;
    }
    if (!w.menuBar) {
        w.menuBar = std::make_unique<MenuBarHost>(w.hwnd);
        w.menuBar->setEnabled((w.style & WS_DISABLED) == 0);
        w.view->addAndMakeVisible(w.menuBar.get());
    }
    w.menuBar->Refresh();
}

void PlaceMenuBar(WindowRecord& w, juce::Rectangle<int> area)
{
    if (w.menuBar)
        w.menuBar->setBounds(area);
}

} // namespace winui::detail

using namespace winui::detail;

HMENU GetMenu(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && !w->IsChild() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || w->IsChild() || (hMenu && !IsMenu(hMenu)))
        return FALSE;
    const RECT oldClient = ClientRectOf(*w);
    w->menu = hMenu;
    AttachMenuBar(*w);
    NonClientChanged(*w, oldClient); // the client area grows or shrinks by the bar
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !w->menuBar)
        return FALSE;
    w->menuBar->Refresh();
    return TRUE;
}
