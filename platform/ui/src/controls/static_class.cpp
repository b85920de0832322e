// Static controls: text (left, centred, right, with or without wrapping),
// rectangles, frames and etched lines, in the colours the parent gives;
// owner-drawn ones painted by their parent (WM_DRAWITEM).
#include "ControlSupport.h"
#include "ControlClasses.h"
#include "../Messages.h"

#include "winui/Controls.h"
#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

class StaticClass : public WindowClass {
public:
    int BackgroundColour() const override { return COLOR_BTNFACE; }
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CStatic>(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT:
            Paint(w);
            return 0;
        case WM_ERASEBKGND:
            return 1; // the paint fills the background itself
        case WM_SETTEXT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            ::InvalidateRect(w.hwnd, nullptr, TRUE);
            return r;
        }
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (w.style & SS_NOTIFY)
                NotifyParent(w, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
            return 0;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    static void Paint(WindowRecord& w)
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const RECT client = ClientRectOf(w);
        const DWORD kind = w.style & SS_TYPEMASK;
        switch (kind) {
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT:
            FillRect(dc, &client, GetSysColorBrush(kind == SS_BLACKRECT ? COLOR_WINDOWFRAME
                                                   : kind == SS_GRAYRECT ? COLOR_BTNSHADOW
                                                                         : COLOR_WINDOW));
            break;
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
            FrameRect(dc, &client, GetSysColorBrush(kind == SS_BLACKFRAME ? COLOR_WINDOWFRAME
                                                    : kind == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                                           : COLOR_WINDOW));
            break;
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT:
        case SS_ETCHEDFRAME: {
            RECT edge = client;
            const UINT sides = kind == SS_ETCHEDHORZ ? BF_TOP : kind == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
            DrawEdge(dc, &edge, EDGE_ETCHED, sides);
            break;
        }
        case SS_OWNERDRAW: {
            DRAWITEMSTRUCT item{ODT_STATIC, w.id, 0, ODA_DRAWENTIRE, 0, w.hwnd, dc, client, 0};
            ::SendMessage(w.parent, WM_DRAWITEM, w.id, reinterpret_cast<LPARAM>(&item));
            break;
        }
        default:
            PaintText(w, dc, client);
            break;
        }
        EndPaint(w.hwnd, &ps);
    }

    static void PaintText(WindowRecord& w, HDC dc, RECT client)
    {
        const auto brush = reinterpret_cast<HBRUSH>(::SendMessage(
            w.parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w.hwnd)));
        FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        if (!IsWindowEnabled(w.hwnd))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        if (w.font)
            SelectObject(dc, w.font);
        SetBkMode(dc, TRANSPARENT);
        const DWORD kind = w.style & SS_TYPEMASK;
        UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        if (kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE)
            format |= DT_WORDBREAK;
        if (w.style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (w.style & SS_EDITCONTROL)
            format |= DT_EDITCONTROL;
        if (w.style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        if (w.style & SS_ENDELLIPSIS)
            format |= DT_END_ELLIPSIS;
        DrawText(dc, w.text.c_str(), -1, &client, format);
    }
};

} // namespace

std::unique_ptr<WindowClass> MakeStaticClass()
{
    return std::make_unique<StaticClass>();
}

} // namespace winui::detail
