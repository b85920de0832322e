// Scroll-bar controls: two arrows, the trough between them and a thumb as
// long as the page is of the range. A press on an arrow or the trough
// reports a line or page step and repeats it while held over that part; a
// drag of the thumb reports its track position; every press ends with
// SB_ENDSCROLL. The parent moves the position, not the control.
#include "ArrowButton.h"
#include "ControlClasses.h"
#include "HeldRepeat.h"
#include "../Messages.h"

#include "winui/ScrollBar.h"
#include "winui/WinGdi.h"

#include <algorithm>

namespace winui::detail {
namespace {

// The thumb stays long enough to be grabbed however large the range.
constexpr int kMinThumb = 8;
// A held arrow or trough repeats quickly.
constexpr UINT_PTR kRepeatTimer = 0xFFF0;
constexpr UINT kRepeatDelay = 50;

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

UINT CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp:
        return SB_LINEUP;
    case Part::PageUp:
        return SB_PAGEUP;
    case Part::PageDown:
        return SB_PAGEDOWN;
    default:
        return SB_LINEDOWN;
    }
}

bool IsVertical(const WindowRecord& w)
{
    return (w.style & SBS_VERT) != 0;
}

// Where the parts lie along the bar's axis (x when horizontal, y when vertical).
struct Geometry {
    int thickness = 0;
    int arrow = 0;
    int troughStart = 0;
    int troughEnd = 0;
    bool hasThumb = false;
    int thumbStart = 0;
    int thumbLength = 0;
};

class ScrollBarClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CScrollBar>(); }
    int BackgroundColour() const override { return COLOR_SCROLLBAR; }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case SBM_SETSCROLLINFO:
            return SetInfo(w, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        case SBM_GETSCROLLINFO:
            return GetInfo(reinterpret_cast<SCROLLINFO*>(lParam));
        case SBM_SETPOS: {
            const int previous = pos_;
            pos_ = static_cast<int>(std::clamp<long long>(static_cast<int>(wParam), min_, MaxPos()));
            if (lParam && pos_ != previous)
                Redraw(w);
            return previous;
        }
        case SBM_GETPOS:
            return pos_;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            const int previous = pos_;
            SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
            if (message == SBM_SETRANGEREDRAW)
                Redraw(w);
            return previous;
        }
        case SBM_GETRANGE:
            if (auto* low = reinterpret_cast<int*>(wParam))
                *low = min_;
            if (auto* high = reinterpret_cast<int*>(lParam))
                *high = max_;
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Press(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            Move(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            if (pressed_ != Part::None)
                Finish(w, true);
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the mouse: the press ends without committing a drag.
            if (pressed_ != Part::None)
                Finish(w, false);
            return 0;
        case WM_TIMER:
            if (!repeat_.IsTimer(wParam))
                return DefaultProc(w, message, wParam, lParam);
            Repeat(w);
            return 0;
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
    // Widened: a range may span more than an int holds.
    long long Span() const { return static_cast<long long>(max_) - min_; }
    long long MaxPos() const { return std::max<long long>(min_, max_ - std::max<long long>(0, page_ - 1LL)); }
    bool Scrollable() const { return MaxPos() > min_; }
    bool Disabled(const WindowRecord& w) const { return disabledNoScroll_ || !IsWindowEnabled(w.hwnd); }
    // The thumb is drawn where the drag has it, else at the position.
    int ShownPos() const { return tracking_ ? trackPos_ : pos_; }

    void SetRange(int low, int high)
    {
        min_ = std::min(low, high);
        max_ = std::max(low, high);
        ClampToRange();
    }

    void ClampToRange()
    {
        page_ = static_cast<UINT>(std::min<long long>(page_, Span() + 1));
        pos_ = static_cast<int>(std::clamp<long long>(pos_, min_, MaxPos()));
    }

    static bool ValidSize(const SCROLLINFO* si)
    {
        return si && (si->cbSize == sizeof(SCROLLINFO) || si->cbSize == sizeof(SCROLLINFO) - sizeof(int));
    }

    LRESULT SetInfo(WindowRecord& w, const SCROLLINFO* si, bool redraw)
    {
        if (!ValidSize(si))
            return 0;
        if (si->fMask & SIF_RANGE)
            SetRange(si->nMin, si->nMax);
        if (si->fMask & SIF_PAGE)
            page_ = si->nPage;
        if (si->fMask & SIF_POS)
            pos_ = si->nPos;
        ClampToRange();
        if (si->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
            disabledNoScroll_ = (si->fMask & SIF_DISABLENOSCROLL) && !Scrollable();
        if (redraw)
            Redraw(w);
        return pos_;
    }

    LRESULT GetInfo(SCROLLINFO* si) const
    {
        if (!ValidSize(si) || !(si->fMask & SIF_ALL))
            return FALSE;
        if (si->fMask & SIF_RANGE) {
            si->nMin = min_;
            si->nMax = max_;
        }
        if (si->fMask & SIF_PAGE)
            si->nPage = page_;
        if (si->fMask & SIF_POS)
            si->nPos = pos_;
        // A short record has no room for the track position.
        if ((si->fMask & SIF_TRACKPOS) && si->cbSize == sizeof(SCROLLINFO))
            si->nTrackPos = ShownPos();
        return TRUE;
    }

    static void Redraw(WindowRecord& w) { ::InvalidateRect(w.hwnd, nullptr, FALSE); }

    Geometry Measure(const WindowRecord& w) const
    {
        const RECT client = ClientRectOf(w);
        const bool vertical = IsVertical(w);
        const int length = vertical ? client.bottom - client.top : client.right - client.left;
        Geometry g;
        g.thickness = vertical ? client.right - client.left : client.bottom - client.top;
        g.arrow = std::max(0, std::min(g.thickness, length / 2));
        g.troughStart = g.arrow;
        g.troughEnd = std::max(g.troughStart, length - g.arrow);
        const int trough = g.troughEnd - g.troughStart;
        if (!Scrollable() || Disabled(w))
            return g;
        // No page gives a thumb as long as the bar is thick.
        long long thumb = page_ == 0 ? g.thickness : trough * static_cast<long long>(page_) / (Span() + 1);
        thumb = std::max<long long>(thumb, kMinThumb);
        if (thumb >= trough)
            return g;
        g.hasThumb = true;
        g.thumbLength = static_cast<int>(thumb);
        const long long travel = trough - thumb, range = MaxPos() - min_;
        g.thumbStart = g.troughStart + static_cast<int>(((ShownPos() - min_) * travel + range / 2) / range);
        return g;
    }

    int Along(const WindowRecord& w, POINT p) const { return IsVertical(w) ? p.y : p.x; }

    Part HitTest(const WindowRecord& w, POINT p) const
    {
        const RECT client = ClientRectOf(w);
        if (!::PtInRect(&client, p))
            return Part::None;
        const Geometry g = Measure(w);
        const int a = Along(w, p);
        if (a < g.troughStart)
            return Part::LineUp;
        if (a >= g.troughEnd)
            return Part::LineDown;
        if (!g.hasThumb)
            return Part::None;
        if (a < g.thumbStart)
            return Part::PageUp;
        return a < g.thumbStart + g.thumbLength ? Part::Thumb : Part::PageDown;
    }

    // The track position that puts the grabbed point of the thumb under the pointer.
    int TrackAt(const WindowRecord& w, POINT p) const
    {
        const Geometry g = Measure(w);
        const long long travel = g.troughEnd - g.troughStart - g.thumbLength, range = MaxPos() - min_;
        if (!g.hasThumb || travel <= 0)
            return trackPos_;
        const long long offset = std::clamp<long long>(Along(w, p) - grab_ - g.troughStart, 0, travel);
        return static_cast<int>(min_ + (offset * range + travel / 2) / travel);
    }

    // False when the parent destroyed the control meanwhile.
    bool Notify(WindowRecord& w, UINT code)
    {
        const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        const WPARAM wParam = MAKEWPARAM(code, thumb ? static_cast<WORD>(trackPos_) : 0);
        if (w.parent)
            ::SendMessage(w.parent, IsVertical(w) ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(w.hwnd));
        return !w.destroying;
    }

    void Press(WindowRecord& w, POINT p)
    {
        if (pressed_ != Part::None || Disabled(w))
            return;
        const Part part = HitTest(w, p);
        if (part == Part::None)
            return;
        pressed_ = part;
        pointer_ = p;
        ::SetCapture(w.hwnd);
        Redraw(w);
        if (part == Part::Thumb) {
            tracking_ = true;
            trackPos_ = pos_;
            grab_ = Along(w, p) - Measure(w).thumbStart;
            return;
        }
        if (Notify(w, CodeOf(part)) && pressed_ == part)
            repeat_.Start(w.hwnd);
    }

    void Move(WindowRecord& w, POINT p)
    {
        if (pressed_ == Part::None)
            return;
        const bool wasOver = HitTest(w, pointer_) == pressed_;
        pointer_ = p;
        if (!tracking_) {
            if (wasOver != (HitTest(w, p) == pressed_))
                Redraw(w);
            return;
        }
        const int next = TrackAt(w, p);
        if (next == trackPos_)
            return;
        trackPos_ = next;
        Redraw(w);
        Notify(w, SB_THUMBTRACK);
    }

    void Repeat(WindowRecord& w)
    {
        if (pressed_ == Part::None || tracking_) {
            repeat_.Stop(w.hwnd);
            return;
        }
        repeat_.Tick(w.hwnd);
        // A page step stops once the thumb has reached the pointer.
        if (HitTest(w, pointer_) == pressed_)
            Notify(w, CodeOf(pressed_));
    }

    void Finish(WindowRecord& w, bool commit)
    {
        pressed_ = Part::None;
        repeat_.Stop(w.hwnd);
        if (::GetCapture() == w.hwnd)
            ::ReleaseCapture();
        Redraw(w);
        if (tracking_ && commit && !Notify(w, SB_THUMBPOSITION))
            return;
        tracking_ = false;
        Notify(w, SB_ENDSCROLL);
    }

    RECT AlongRect(const WindowRecord& w, int start, int end, int thickness) const
    {
        return IsVertical(w) ? RECT{0, start, thickness, end} : RECT{start, 0, end, thickness};
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const Geometry g = Measure(w);
        const bool disabled = Disabled(w);
        const bool over = pressed_ != Part::None && HitTest(w, pointer_) == pressed_;
        RECT trough = AlongRect(w, g.troughStart, g.troughEnd, g.thickness);
        ::FillRect(dc, &trough, GetSysColorBrush(COLOR_SCROLLBAR));
        if (g.hasThumb && over && (pressed_ == Part::PageUp || pressed_ == Part::PageDown)) {
            RECT held = pressed_ == Part::PageUp ? AlongRect(w, g.troughStart, g.thumbStart, g.thickness)
                                                 : AlongRect(w, g.thumbStart + g.thumbLength, g.troughEnd, g.thickness);
            ::FillRect(dc, &held, GetSysColorBrush(COLOR_3DDKSHADOW));
        }
        if (g.arrow > 0) {
            const bool vertical = IsVertical(w);
            DrawArrowButton(dc, AlongRect(w, 0, g.arrow, g.thickness), vertical ? ArrowPoints::Up : ArrowPoints::Left,
                            over && pressed_ == Part::LineUp, disabled);
            DrawArrowButton(dc, AlongRect(w, g.troughEnd, g.troughEnd + g.arrow, g.thickness),
                            vertical ? ArrowPoints::Down : ArrowPoints::Right, over && pressed_ == Part::LineDown,
                            disabled);
        }
        if (g.hasThumb) {
            RECT thumb = AlongRect(w, g.thumbStart, g.thumbStart + g.thumbLength, g.thickness);
            ::FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
            ::DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
        }
        EndPaint(w.hwnd, &ps);
    }

    // A scroll-bar control starts with an empty range.
    int min_ = 0;
    int max_ = 0;
    UINT page_ = 0;
    int pos_ = 0;
    bool disabledNoScroll_ = false;

    Part pressed_ = Part::None;
    POINT pointer_{};
    bool tracking_ = false;
    int trackPos_ = 0;
    int grab_ = 0; // where the thumb was grabbed, from its start
    HeldRepeat repeat_{kRepeatTimer, kRepeatDelay};
};

} // namespace

std::unique_ptr<WindowClass> MakeScrollBarClass()
{
    return std::make_unique<ScrollBarClass>();
}

} // namespace winui::detail
