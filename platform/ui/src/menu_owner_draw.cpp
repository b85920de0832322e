// Owner-drawn menu items: their owner measures and draws them through
// WM_MEASUREITEM and WM_DRAWITEM, on screen inside the JUCE popup and
// headless onto an image; the menu's background brush; and the menu object's
// own MeasureItem and DrawItem for owners that leave the messages alone.
#include "GdiObjects.h"
#include "Menus.h"

#include "winui/Menu.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinUser.h"

#include <algorithm>

namespace winui::detail {
namespace {

// The menu whose item the owner is measuring: MEASUREITEMSTRUCT names none.
thread_local HMENU measuring = nullptr;

UINT ItemState(const MenuItemData& item, bool selected)
{
    UINT state = selected ? ODS_SELECTED : 0;
    if (item.flags & MF_CHECKED)
        state |= ODS_CHECKED;
    if (item.flags & MF_GRAYED)
        state |= ODS_GRAYED;
    if (item.flags & MF_DISABLED)
        state |= ODS_DISABLED;
    return state;
}

void FillBackground(HDC dc, HMENU menu, const RECT& r)
{
    const MenuObject* m = FindMenu(menu);
    if (m && m->background)
        ::FillRect(dc, &r, m->background);
    else
        FillSolidColour(dc, r, ::GetSysColor(COLOR_MENU));
}

class OwnerDrawnItem : public juce::PopupMenu::CustomComponent {
public:
    OwnerDrawnItem(HWND owner, HMENU menu, const MenuItemData& item) : owner_(owner), menu_(menu), item_(item) {}

    void getIdealSize(int& width, int& height) override
    {
        const SIZE size = MeasureOwnerDrawnItem(owner_, menu_, item_);
        width = size.cx;
        height = size.cy;
    }

    void paint(juce::Graphics& g) override
    {
        if (getWidth() <= 0 || getHeight() <= 0)
            return;
        const juce::Image image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        PaintOwnerDrawnItem(image, owner_, menu_, item_, isItemHighlighted());
        g.drawImageAt(image, 0, 0);
    }

private:
    HWND owner_;
    HMENU menu_;
    MenuItemData item_;
};

void SetBackground(HMENU menu, HBRUSH brush, bool submenus)
{
    MenuObject* m = FindMenu(menu);
    if (!m)
        return;
    m->background = brush;
    if (submenus)
        for (const MenuItemData& item : m->items)
            if (item.submenu)
                SetBackground(item.submenu, brush, true);
}

} // namespace

SIZE MeasureOwnerDrawnItem(HWND owner, HMENU menu, const MenuItemData& item)
{
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, 0, item.data};
    const HMENU previous = std::exchange(measuring, menu);
    ::SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    measuring = previous;
    return SIZE{std::max(1, static_cast<int>(measure.itemWidth)), std::max(1, static_cast<int>(measure.itemHeight))};
}

void PaintOwnerDrawnItem(const juce::Image& image, HWND owner, HMENU menu, const MenuItemData& item, bool selected)
{
    const HDC dc = CreateSurfaceDC(nullptr, image, nullptr);
    const RECT area{0, 0, image.getWidth(), image.getHeight()};
    FillBackground(dc, menu, area);
    DRAWITEMSTRUCT draw{ODT_MENU, 0,  item.id, ODA_DRAWENTIRE, ItemState(item, selected), reinterpret_cast<HWND>(menu),
                        dc,       area, item.data};
    ::SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    ::DeleteDC(dc);
}

juce::PopupMenu::Item OwnerDrawnEntry(HWND owner, HMENU menu, const MenuItemData& item)
{
    juce::PopupMenu::Item entry;
    entry.itemID = static_cast<int>(item.id);
    entry.isTicked = (item.flags & MF_CHECKED) != 0;
    entry.customComponent = new OwnerDrawnItem(owner, menu, item);
    return entry;
}

bool DispatchMenuItemMessage(UINT message, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (!draw || draw->CtlType != ODT_MENU)
            return false;
        CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(draw->hwndItem));
        if (!menu)
            return false;
        menu->DrawItem(draw);
        return true;
    }
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (!measure || measure->CtlType != ODT_MENU || !measuring)
            return false;
        CMenu* menu = CMenu::FromHandle(measuring);
        if (!menu)
            return false;
        menu->MeasureItem(measure);
        return true;
    }
    return false;
}

} // namespace winui::detail

using namespace winui::detail;

BOOL SetMenuInfo(HMENU hMenu, LPCMENUINFO info)
{
    if (!FindMenu(hMenu) || !info)
        return FALSE;
    if (info->fMask & MIM_BACKGROUND)
        SetBackground(hMenu, info->hbrBack, (info->fMask & MIM_APPLYTOSUBMENUS) != 0);
    return TRUE;
}

BOOL GetMenuInfo(HMENU hMenu, LPMENUINFO info)
{
    const MenuObject* m = FindMenu(hMenu);
    if (!m || !info)
        return FALSE;
    if (info->fMask & MIM_BACKGROUND)
        info->hbrBack = m->background;
    return TRUE;
}

BOOL CMenu::SetMenuInfo(LPCMENUINFO lpcmi)
{
    return ::SetMenuInfo(m_hMenu, lpcmi);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

namespace winui {

juce::Image RenderPopupMenu(HMENU menu, HWND owner, UINT highlighted)
{
    const MenuObject* m = FindMenu(menu);
    if (!m || m->items.empty())
        return {};
    // Laid out as the popup lays out its rows: one under the other, as wide as the widest.
    juce::LookAndFeel& look = juce::LookAndFeel::getDefaultLookAndFeel();
    std::vector<juce::Rectangle<int>> rows;
    int width = 1, y = 0;
    const std::vector<MenuItemData> items = m->items;
    for (const MenuItemData& item : items) {
        int w = 0, h = 0;
        if (item.flags & MF_OWNERDRAW) {
            const SIZE size = MeasureOwnerDrawnItem(owner, menu, item);
            w = size.cx;
            h = size.cy;
        } else {
            look.getIdealPopupMenuItemSize(juce::String::fromUTF8(item.text.c_str()),
                                           (item.flags & MF_SEPARATOR) != 0, -1, w, h);
        }
        rows.emplace_back(0, y, w, h);
        width = std::max(width, w);
        y += h;
    }
    juce::Image image(juce::Image::ARGB, width, std::max(1, y), true, juce::SoftwareImageType());
    juce::Graphics g(image);
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemData& item = items[i];
        const juce::Rectangle<int> row = rows[i].withWidth(width);
        if (row.isEmpty())
            continue;
        const bool selected = highlighted != 0 && item.id == highlighted && !item.submenu;
        if (item.flags & MF_OWNERDRAW) {
            PaintOwnerDrawnItem(image.getClippedImage(row), owner, menu, item, selected);
            continue;
        }
        juce::Graphics::ScopedSaveState saved(g);
        g.setOrigin(row.getPosition());
        look.drawPopupMenuItem(g, row.withPosition(0, 0), (item.flags & MF_SEPARATOR) != 0,
                               !(item.flags & (MF_GRAYED | MF_DISABLED)), selected, (item.flags & MF_CHECKED) != 0,
                               item.submenu != nullptr, juce::String::fromUTF8(item.text.c_str()), {}, nullptr,
                               nullptr);
    }
    return image;
}

} // namespace winui
