// 64-bit scroll values on a control of 32 bits.
#include "shellui/ScrollBar64.h"

#include <algorithm>
#include <bit>

int ScrollShiftForValue(ULONGLONG v)
{
    // The highest set bit n among bits 31..63 gives n - 30, which is the
    // width of what lies above bit 30.
    return static_cast<int>(std::bit_width(v >> 31));
}

int ScrollShiftForRange(LONGLONG minimum, LONGLONG maximum)
{
    auto magnitude = [](LONGLONG v) {
        return v < 0 ? static_cast<ULONGLONG>(0) - static_cast<ULONGLONG>(v) : static_cast<ULONGLONG>(v);
    };
    return std::max(ScrollShiftForValue(magnitude(minimum)), ScrollShiftForValue(magnitude(maximum)));
}

ScrollInfo32 ScrollBar64State::SetScrollInfo64(const SCROLLINFO64& info)
{
    if (info.fMask & ScrollMaskRange) {
        min_ = info.nMin;
        max_ = info.nMax;
        shift_ = ScrollShiftForRange(min_, max_);
    }
    if (info.fMask & ScrollMaskPage)
        page_ = info.nPage;
    // The range may be given upside down; clamping must not be undefined then.
    const LONGLONG low = std::min(min_, max_), high = std::max(min_, max_);
    if (info.fMask & ScrollMaskPos)
        pos_ = std::clamp(info.nPos, low, high);
    if (info.fMask & ScrollMaskTrackPos)
        trackPos_ = std::clamp(info.nTrackPos, low, high);
    ScrollInfo32 out;
    out.fMask = info.fMask;
    out.nMin = static_cast<int>(min_ >> shift_);
    out.nMax = static_cast<int>(max_ >> shift_);
    out.nPage = page_;
    out.nPos = static_cast<int>(pos_ >> shift_);
    out.nTrackPos = static_cast<int>(trackPos_ >> shift_);
    return out;
}

void ScrollBar64State::TakeControlTrackPos(int controlTrackPos)
{
    trackPos_ = static_cast<LONGLONG>(static_cast<ULONGLONG>(static_cast<LONGLONG>(controlTrackPos)) << shift_);
}

BOOL ScrollBar64State::GetScrollInfo64(SCROLLINFO64* info, UINT mask) const
{
    if (mask & ScrollMaskRange) {
        info->nMin = min_;
        info->nMax = max_;
    }
    if (mask & ScrollMaskPage)
        info->nPage = page_;
    if (mask & ScrollMaskPos)
        info->nPos = pos_;
    if (mask & ScrollMaskTrackPos)
        info->nTrackPos = trackPos_;
    return TRUE;
}

int CScrollBar64::SetScrollInfo64(SCROLLINFO64* info, BOOL redraw)
{
    if (!info)
        return 0;
    const ScrollInfo32 shown = state_.SetScrollInfo64(*info);
    SCROLLINFO control{sizeof(SCROLLINFO), shown.fMask, shown.nMin, shown.nMax, shown.nPage, shown.nPos,
                       shown.nTrackPos};
    return ::SetScrollInfo(m_hWnd, SB_CTL, &control, redraw);
}

BOOL CScrollBar64::GetScrollInfo64(SCROLLINFO64* info, UINT mask)
{
    if (!info)
        return FALSE;
    // Only a thumb message of this bar (a null bar is the owner's own) may
    // bring its track position: another bar's drag must not overwrite it.
    const MSG* msg = CWnd::GetCurrentMessage();
    if (msg && (msg->message == WM_HSCROLL || msg->message == WM_VSCROLL) &&
        (LOWORD(msg->wParam) == SB_THUMBPOSITION || LOWORD(msg->wParam) == SB_THUMBTRACK) &&
        (msg->lParam == 0 || reinterpret_cast<HWND>(msg->lParam) == m_hWnd)) {
        SCROLLINFO control{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(m_hWnd, SB_CTL, &control))
            state_.TakeControlTrackPos(control.nTrackPos);
    }
    return state_.GetScrollInfo64(info, mask);
}
