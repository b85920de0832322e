// Building a dialog from its template: the dialog's font and base units,
// the window, one control per item in the template's order, the default
// button, then WM_INITDIALOG and the first focus.
#include "DialogBuild.h"
#include "Fonts.h"
#include "GdiObjects.h"
#include "Messages.h"
#include "TextLayout.h"
#include "WindowOps.h"
#include "controls/ControlClasses.h"

#include <cmath>
#include <cstring>

#include "win32/timeapi.h"

namespace winui::detail {
namespace {

HFONT TemplateFont(const res::Dialog& tpl)
{
    if (tpl.pointSize == 0 || tpl.face == nullptr)
        return nullptr;
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(tpl.pointSize, 96, 72);
    lf.lfWeight = tpl.weight ? tpl.weight : FW_NORMAL;
    lf.lfItalic = tpl.italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, tpl.face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HWND FirstTabStop(HWND dialog)
{
    RecordPtr w = FindWindowRecord(dialog);
    if (!w)
        return nullptr;
    for (HWND child : w->children)
        if ((GetWindowLong(child, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE))
            return child;
    return nullptr;
}

} // namespace

SIZE DialogBaseUnits(HFONT font)
{
    const juce::Font f = [&] {
        if (auto object = FindGdi<FontObject>(font, GdiKind::Font))
            return object->font;
        return FontFromLogFont(DefaultGuiLogFont());
    }();
    // The average width of the 52 letters, rounded, as the dialog manager takes it.
    const float letters = f.getStringWidthFloat("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const LONG width = (static_cast<LONG>(std::lround(letters)) / 26 + 1) / 2;
    return SIZE{std::max<LONG>(1, width), std::max<LONG>(1, LineHeight(f))};
}

RECT DialogUnitsToPixels(const RECT& r, SIZE base)
{
    return RECT{MulDiv(r.left, base.cx, 4), MulDiv(r.top, base.cy, 8), MulDiv(r.right, base.cx, 4),
                MulDiv(r.bottom, base.cy, 8)};
}

HWND BuildDialog(const res::Dialog& tpl, HWND parent, CWnd* object, SIZE* baseUnits)
{
    const HFONT font = TemplateFont(tpl);
    const SIZE base = DialogBaseUnits(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (baseUnits)
        *baseUnits = base;
    const bool child = (tpl.style & WS_CHILD) != 0;
    RECT frame = DialogUnitsToPixels(RECT{tpl.x, tpl.y, tpl.x + tpl.cx, tpl.y + tpl.cy}, base);
    if (!child && parent) {
        // A top-level dialog's template position is relative to its owner's client area.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&frame, origin.x, origin.y);
    }
    const HWND owner = child ? parent : (parent ? TopLevelOf(parent) : nullptr);
    HMENU menu = tpl.menu ? LoadMenu(nullptr, MAKEINTRESOURCE(tpl.menu)) : nullptr;
    const HWND dialog = CreateWindowFor(object, tpl.exStyle, tpl.className ? tpl.className : WC_DIALOG,
                                        tpl.caption ? tpl.caption : "", tpl.style & ~WS_VISIBLE, frame.left, frame.top,
                                        frame.right - frame.left, frame.bottom - frame.top, owner,
                                        child ? nullptr : menu, nullptr);
    if (!dialog) {
        if (font)
            DeleteObject(font);
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    const HFONT used = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(used), FALSE);

    // The client area takes the template's size, whatever the edges take.
    RECT client{};
    GetClientRect(dialog, &client);
    const RECT wanted = DialogUnitsToPixels(RECT{0, 0, tpl.cx, tpl.cy}, base);
    if (client.right != wanted.right || client.bottom != wanted.bottom)
        SetWindowPos(dialog, nullptr, 0, 0, (frame.right - frame.left) + (wanted.right - client.right),
                     (frame.bottom - frame.top) + (wanted.bottom - client.bottom), SWP_NOMOVE | SWP_NOZORDER);

    UINT defaultId = 0;
    for (UINT i = 0; i < tpl.itemCount; ++i) {
        const res::DialogItem& item = tpl.items[i];
        const RECT r = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, base);
        const HWND control = CreateWindowEx(
            item.exStyle, item.className, item.text ? item.text : "", (item.style | WS_CHILD) & ~WS_POPUP, r.left,
            r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(item.id))), nullptr, nullptr);
        if (!control)
            continue;
        ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(used), FALSE);
        if (defaultId == 0 && juce::String(item.className).equalsIgnoreCase("button") &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            defaultId = static_cast<WORD>(item.id);
    }
    SetDialogDefaults(dialog, defaultId, font);

    const HWND first = FirstTabStop(dialog);
    const LRESULT wantsFocus = ::SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    if (!IsWindow(dialog))
        return nullptr;
    if (wantsFocus && first && IsWindow(first)) {
        ::SetFocus(first);
        if (::SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessage(first, EM_SETSEL, 0, -1);
    }
    return dialog;
}

} // namespace winui::detail
