// Progress bars: a range, a position and a step, drawn as a filled bar.
#include "ControlClasses.h"
#include "../Messages.h"

#include "winui/Controls.h"
#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

class ProgressClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CProgressCtrl>(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case PBM_SETRANGE:
            return SetRange(w, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        case PBM_SETRANGE32:
            return SetRange(w, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
                *range = PBRANGE{low_, high_};
            return wParam ? low_ : high_;
        case PBM_SETPOS:
            return SetPos(w, static_cast<int>(wParam));
        case PBM_DELTAPOS:
            return SetPos(w, pos_ + static_cast<int>(wParam));
        case PBM_SETSTEP:
            return std::exchange(step_, static_cast<int>(wParam));
        case PBM_STEPIT: {
            // Past the end the bar starts again from the beginning.
            int next = pos_ + step_;
            if (high_ > low_ && next > high_)
                next = low_ + (next - high_) % (high_ - low_);
            return SetPos(w, next);
        }
        case PBM_GETPOS:
            return pos_;
        case WM_PAINT:
            Paint(w);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    LRESULT SetRange(WindowRecord& w, int low, int high)
    {
        const LRESULT previous = MAKELRESULT(low_, high_);
        low_ = low;
        high_ = high;
        pos_ = std::clamp(pos_, std::min(low_, high_), std::max(low_, high_));
        ::InvalidateRect(w.hwnd, nullptr, FALSE);
        return previous;
    }

    LRESULT SetPos(WindowRecord& w, int pos)
    {
        const int previous = pos_;
        pos_ = std::clamp(pos, std::min(low_, high_), std::max(low_, high_));
        if (pos_ != previous)
            ::InvalidateRect(w.hwnd, nullptr, FALSE);
        return previous;
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        RECT r = ClientRectOf(w);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        InflateRect(&r, -1, -1);
        if (high_ != low_ && r.right > r.left && r.bottom > r.top) {
            const long long done = static_cast<long long>(pos_ - low_);
            const long long span = static_cast<long long>(high_ - low_);
            RECT bar = r;
            if (w.style & PBS_VERTICAL)
                bar.top = r.bottom - static_cast<LONG>((r.bottom - r.top) * done / span);
            else
                bar.right = r.left + static_cast<LONG>((r.right - r.left) * done / span);
            const HBRUSH fill = CreateSolidBrush(RGB(6, 176, 37));
            FillRect(dc, &bar, fill);
            DeleteObject(fill);
        }
        EndPaint(w.hwnd, &ps);
    }

    int low_ = 0;
    int high_ = 100;
    int pos_ = 0;
    int step_ = 10;
};

} // namespace

std::unique_ptr<WindowClass> MakeProgressClass()
{
    return std::make_unique<ProgressClass>();
}

} // namespace winui::detail
