// Up-down controls: two arrow buttons stepping a position through a range,
// which a buddy window beside them may show and take typed changes from.
// Each step asks the parent first (UDN_DELTAPOS, refused by a non-zero
// answer), then tells it with WM_VSCROLL (WM_HSCROLL when horizontal) and
// SB_THUMBPOSITION; a release ends with SB_ENDSCROLL. "Up" runs towards the
// maximum, which may lie below the minimum.
#include "ArrowButton.h"
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "HeldRepeat.h"
#include "UpDownText.h"
#include "../Messages.h"

#include "winui/Controls.h"
#include "winui/WinGdi.h"

#include <algorithm>

namespace winui::detail {
namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFF1;
constexpr UINT kRepeatDelay = 80;

enum class Half { None, Up, Down };

bool IsHorizontal(const WindowRecord& w)
{
    return (w.style & UDS_HORZ) != 0;
}

class UpDownClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CSpinButtonCtrl>(); }
    int BackgroundColour() const override { return COLOR_BTNFACE; }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE:
            if (w.style & UDS_AUTOBUDDY)
                SetBuddy(w, ::GetWindow(w.hwnd, GW_HWNDPREV));
            return DefaultProc(w, message, wParam, lParam);
        case WM_DESTROY:
            repeat_.Stop(w.hwnd);
            Unhook();
            return DefaultProc(w, message, wParam, lParam);
        case UDM_SETRANGE:
            SetRange(static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam)));
            return 0;
        case UDM_GETRANGE:
            return MAKELONG(static_cast<WORD>(max_), static_cast<WORD>(min_));
        case UDM_SETRANGE32:
            SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case UDM_GETRANGE32:
            if (auto* low = reinterpret_cast<int*>(wParam))
                *low = min_;
            if (auto* high = reinterpret_cast<int*>(lParam))
                *high = max_;
            return 0;
        case UDM_SETPOS:
            return static_cast<short>(SetPos(w, static_cast<short>(LOWORD(lParam))));
        case UDM_GETPOS: {
            const bool valid = ReadBuddy(w);
            return MAKELONG(static_cast<WORD>(pos_), valid ? 0 : 1);
        }
        case UDM_SETPOS32:
            return SetPos(w, static_cast<int>(lParam));
        case UDM_GETPOS32: {
            const bool valid = ReadBuddy(w);
            if (auto* error = reinterpret_cast<BOOL*>(lParam))
                *error = valid ? FALSE : TRUE;
            return pos_;
        }
        case UDM_SETBUDDY:
            return reinterpret_cast<LRESULT>(SetBuddy(w, reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(IsWindow(buddy_) ? buddy_ : nullptr);
        case UDM_SETBASE: {
            const int base = static_cast<int>(wParam);
            if (base != 10 && base != 16)
                return 0;
            const int previous = std::exchange(base_, base);
            ShowInBuddy(w);
            return previous;
        }
        case UDM_GETBASE:
            return base_;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Press(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            Move(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (pressed_ != Half::None)
                Release(w);
            return 0;
        case WM_TIMER:
            if (!repeat_.IsTimer(wParam))
                return DefaultProc(w, message, wParam, lParam);
            Repeat(w);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if ((w.style & UDS_ARROWKEYS) && Key(w, message, static_cast<int>(wParam)))
                return 0;
            return DefaultProc(w, message, wParam, lParam);
        case WM_ENABLE:
            Redraw(w);
            return DefaultProc(w, message, wParam, lParam);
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
    int Low() const { return std::min(min_, max_); }
    int High() const { return std::max(min_, max_); }

    static void Redraw(WindowRecord& w) { ::InvalidateRect(w.hwnd, nullptr, FALSE); }

    void SetRange(int min, int max)
    {
        min_ = min;
        max_ = max;
        pos_ = std::clamp(pos_, Low(), High());
    }

    int SetPos(WindowRecord& w, int pos)
    {
        const int previous = std::exchange(pos_, std::clamp(pos, Low(), High()));
        ShowInBuddy(w);
        return previous;
    }

    // Takes the position from the buddy's text; false when that is no number in range.
    bool ReadBuddy(const WindowRecord& w)
    {
        if (!(w.style & UDS_SETBUDDYINT) || !IsWindow(buddy_))
            return true;
        std::string text(static_cast<size_t>(GetWindowTextLength(buddy_)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowText(buddy_, text.data(), static_cast<int>(text.size()))));
        int pos = 0;
        if (!ParseUpDownPos(text, base_, pos) || pos < Low() || pos > High())
            return false;
        pos_ = pos;
        return true;
    }

    void ShowInBuddy(const WindowRecord& w) const
    {
        if (!(w.style & UDS_SETBUDDYINT) || !IsWindow(buddy_))
            return;
        const std::string text = FormatUpDownPos(pos_, base_, !(w.style & UDS_NOTHOUSANDS));
        ::SetWindowText(buddy_, text.c_str());
    }

    HWND SetBuddy(WindowRecord& w, HWND buddy)
    {
        const HWND previous = IsWindow(buddy_) ? buddy_ : nullptr;
        Unhook();
        buddy_ = IsWindow(buddy) ? buddy : nullptr;
        if (buddy_) {
            if (w.style & UDS_ARROWKEYS)
                Hook(w);
            Align(w);
        }
        return previous;
    }

    // The buddy's Up and Down keys come here before its class sees them.
    void Hook(const WindowRecord& w)
    {
        RecordPtr buddy = FindWindowRecord(buddy_);
        if (!buddy)
            return;
        buddy->classHook = [self = w.hwnd, watched = buddy_](UINT message, WPARAM wParam, LPARAM) {
            RecordPtr record = FindWindowRecord(self);
            auto* updown = record ? dynamic_cast<UpDownClass*>(record->klass.get()) : nullptr;
            return updown && updown->buddy_ == watched && updown->Key(*record, message, static_cast<int>(wParam));
        };
        hooked_ = buddy_;
    }

    void Unhook()
    {
        if (RecordPtr buddy = FindWindowRecord(hooked_))
            buddy->classHook = nullptr;
        hooked_ = nullptr;
    }

    // Beside a sibling buddy, as tall as it, which gives up the width taken.
    void Align(const WindowRecord& w) const
    {
        const DWORD side = w.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT);
        RecordPtr buddy = FindWindowRecord(buddy_);
        if (!side || !buddy || buddy->parent != w.parent || !w.parent)
            return;
        RECT b = buddy->rect;
        const LONG ownWidth = w.rect.right - w.rect.left;
        const LONG width = ownWidth > 0 ? ownWidth : GetSystemMetrics(SM_CXVSCROLL);
        RECT mine{};
        if (side & UDS_ALIGNRIGHT) {
            b.right = std::max(b.left, b.right - width);
            mine = RECT{b.right, b.top, b.right + width, b.bottom};
        } else {
            mine = RECT{b.left, b.top, b.left + width, b.bottom};
            b.left = std::min(b.right, b.left + width);
        }
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        ::SetWindowPos(buddy_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, flags);
        ::SetWindowPos(w.hwnd, nullptr, mine.left, mine.top, mine.right - mine.left, mine.bottom - mine.top, flags);
    }

    bool Key(WindowRecord& w, UINT message, int vk)
    {
        if (vk != VK_UP && vk != VK_DOWN)
            return false;
        if (message == WM_KEYDOWN)
            Step(w, vk == VK_UP);
        else if (message == WM_KEYUP)
            Scroll(w, SB_ENDSCROLL);
        else
            return false;
        return true;
    }

    void Scroll(const WindowRecord& w, UINT code) const
    {
        if (w.parent)
            ::SendMessage(w.parent, IsHorizontal(w) ? WM_HSCROLL : WM_VSCROLL,
                          MAKEWPARAM(code, static_cast<WORD>(pos_)), reinterpret_cast<LPARAM>(w.hwnd));
    }

    // One step of a button or key; false when the parent destroyed the control meanwhile.
    bool Step(WindowRecord& w, bool up)
    {
        ReadBuddy(w); // the user may have typed since the last step
        const int delta = (max_ < min_) == up ? -1 : 1;
        const long long next = static_cast<long long>(pos_) + delta;
        int target = pos_;
        if (next >= Low() && next <= High())
            target = static_cast<int>(next);
        else if (w.style & UDS_WRAP)
            target = delta > 0 ? Low() : High();
        if (target == pos_)
            return true;
        NMUPDOWN change{{w.hwnd, w.id, UDN_DELTAPOS}, pos_, delta};
        const LRESULT refused =
            w.parent ? ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&change)) : 0;
        if (w.destroying)
            return false;
        if (refused)
            return true;
        pos_ = target;
        ShowInBuddy(w);
        Scroll(w, SB_THUMBPOSITION);
        return !w.destroying;
    }

    Half HitTest(const WindowRecord& w, POINT p) const
    {
        const RECT client = ClientRectOf(w);
        if (!::PtInRect(&client, p))
            return Half::None;
        if (IsHorizontal(w))
            return p.x < client.right / 2 ? Half::Down : Half::Up;
        return p.y < client.bottom / 2 ? Half::Up : Half::Down;
    }

    void Press(WindowRecord& w, POINT p)
    {
        if (pressed_ != Half::None || !IsWindowEnabled(w.hwnd))
            return;
        const Half half = HitTest(w, p);
        if (half == Half::None)
            return;
        pressed_ = half;
        pointer_ = p;
        ::SetCapture(w.hwnd);
        Redraw(w);
        if (Step(w, half == Half::Up) && pressed_ == half)
            repeat_.Start(w.hwnd);
    }

    void Move(WindowRecord& w, POINT p)
    {
        if (pressed_ == Half::None)
            return;
        const bool wasOver = HitTest(w, pointer_) == pressed_;
        pointer_ = p;
        if (wasOver != (HitTest(w, p) == pressed_))
            Redraw(w);
    }

    void Repeat(WindowRecord& w)
    {
        if (pressed_ == Half::None) {
            repeat_.Stop(w.hwnd);
            return;
        }
        repeat_.Tick(w.hwnd);
        if (HitTest(w, pointer_) == pressed_)
            Step(w, pressed_ == Half::Up);
    }

    void Release(WindowRecord& w)
    {
        pressed_ = Half::None;
        repeat_.Stop(w.hwnd);
        if (::GetCapture() == w.hwnd)
            ::ReleaseCapture();
        Redraw(w);
        Scroll(w, SB_ENDSCROLL);
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const RECT client = ClientRectOf(w);
        const bool disabled = !IsWindowEnabled(w.hwnd);
        const bool over = pressed_ != Half::None && HitTest(w, pointer_) == pressed_;
        RECT first = client, second = client; // top and bottom, or left and right
        if (IsHorizontal(w))
            first.right = second.left = client.right / 2;
        else
            first.bottom = second.top = client.bottom / 2;
        const Half firstHalf = IsHorizontal(w) ? Half::Down : Half::Up;
        const Half secondHalf = IsHorizontal(w) ? Half::Up : Half::Down;
        DrawArrowButton(dc, first, IsHorizontal(w) ? ArrowPoints::Left : ArrowPoints::Up,
                        over && pressed_ == firstHalf, disabled);
        DrawArrowButton(dc, second, IsHorizontal(w) ? ArrowPoints::Right : ArrowPoints::Down,
                        over && pressed_ == secondHalf, disabled);
        EndPaint(w.hwnd, &ps);
    }

    // The classic default: the minimum at the bottom.
    int min_ = 100;
    int max_ = 0;
    int pos_ = 0;
    int base_ = 10;
    HWND buddy_ = nullptr;
    HWND hooked_ = nullptr; // the buddy whose keys come here

    Half pressed_ = Half::None;
    POINT pointer_{};
    HeldRepeat repeat_{kRepeatTimer, kRepeatDelay};
};

} // namespace

std::unique_ptr<WindowClass> MakeUpDownClass()
{
    return std::make_unique<UpDownClass>();
}

} // namespace winui::detail
