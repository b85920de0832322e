// The dialog class: the dialog manager's own handling under every dialog's
// object (background, default button, focus on activation, Close as Cancel).
#include "ControlClasses.h"
#include "../Caption.h"
#include "../Messages.h"
#include "../WindowView.h"

#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

class DialogClass : public WindowClass {
public:
    ~DialogClass() override
    {
        if (ownedFont_)
            DeleteObject(ownedFont_);
    }

    int BackgroundColour() const override { return COLOR_BTNFACE; }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_ERASEBKGND: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                ::SendMessage(w.hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(w.hwnd)));
            const RECT client = ClientRectOf(w);
            FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_CLOSE: {
            // Closing is Cancel, unless Cancel is there and disabled.
            const HWND cancel = GetDlgItem(w.hwnd, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel))
                return 0;
            ::SendMessage(w.hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case DM_GETDEFID:
            return defaultId_ ? MAKELRESULT(defaultId_, DC_HASDEFID) : 0;
        case DM_SETDEFID: {
            const UINT next = static_cast<UINT>(wParam);
            if (const HWND old = defaultId_ ? GetDlgItem(w.hwnd, static_cast<int>(defaultId_)) : nullptr)
                if (::SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                    ::SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            defaultId_ = next;
            if (const HWND now = GetDlgItem(w.hwnd, static_cast<int>(next)))
                if (::SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
                    ::SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        }
        case WM_ACTIVATE:
            if (w.view && HasCaption(w))
                w.view->repaint(); // the caption's colours
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(w.hwnd, focus))
                    lastFocus_ = focus;
            } else {
                RestoreFocus(w);
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(w);
            return 0;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

    void SetDefaults(UINT defaultId, HFONT ownedFont)
    {
        defaultId_ = defaultId;
        ownedFont_ = ownedFont;
    }

private:
    void RestoreFocus(WindowRecord& w)
    {
        HWND target = lastFocus_ && IsChild(w.hwnd, lastFocus_) && IsWindowEnabled(lastFocus_) ? lastFocus_ : nullptr;
        if (!target)
            for (HWND child : w.children)
                if ((GetWindowLong(child, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
                    (WS_TABSTOP | WS_VISIBLE)) {
                    target = child;
                    break;
                }
        const HWND focus = GetFocus();
        if (target && focus != target && !(focus && IsChild(w.hwnd, focus)))
            ::SetFocus(target);
    }

    UINT defaultId_ = 0;
    HWND lastFocus_ = nullptr;
    HFONT ownedFont_ = nullptr;
};

} // namespace

std::unique_ptr<WindowClass> MakeDialogClass()
{
    return std::make_unique<DialogClass>();
}

void SetDialogDefaults(HWND dialog, UINT defaultId, HFONT ownedFont)
{
    RecordPtr w = FindWindowRecord(dialog);
    if (auto* klass = w ? dynamic_cast<DialogClass*>(w->klass.get()) : nullptr)
        klass->SetDefaults(defaultId, ownedFont);
    else if (ownedFont)
        DeleteObject(ownedFont);
}

} // namespace winui::detail
