#include "analyser/FFTScreenWnd.h"

#include "analyser/SpectrumMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGrey = RGB(204, 204, 204);
constexpr COLORREF kStrong = RGB(120, 120, 120);
constexpr COLORREF kWeak = RGB(60, 60, 60);

void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

} // namespace

BOOL CFFTScreenWnd::CreateDisplay(CWnd* parent, UINT id)
{
    left_.assign(static_cast<std::size_t>(n_), 0.0f);
    right_.assign(static_cast<std::size_t>(n_), 0.0f);
    if (!CreateEx(0, nullptr, "FFTScreen", WS_CHILD | WS_VISIBLE, CRect(0, 0, 572, 230), parent, id))
        return FALSE;
    font_.CreatePointFont(90, "Segoe UI");
    scroll_.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 100), this, kScrollId);
    plus_.Create("+", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 16, 16), this, kZoomInId);
    minus_.Create("-", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 16, 16), this, kZoomOutId);
    minus_.EnableWindow(FALSE);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 140, 141, 0, 0};
    scroll_.SetScrollInfo(&info, TRUE);
    Resize(512, 200);
    return TRUE;
}

int CFFTScreenWnd::ScrollPosition() const
{
    return scroll_.GetSafeHwnd() ? scroll_.GetScrollPos() : 0;
}

int CFFTScreenWnd::LevelY(double level) const
{
    return static_cast<int>((level - ScrollPosition()) * perUnit_);
}

void CFFTScreenWnd::Resize(int outerWidth, int outerHeight)
{
    w_ = std::max(outerWidth - 60, 0);
    h_ = std::max(outerHeight - 45, 0);
    MoveWindow(0, 0, outerWidth, outerHeight, TRUE);
    const int sw = ::GetSystemMetrics(SM_CXVSCROLL), s = ::GetSystemMetrics(SM_CYHSCROLL);
    if (scroll_.GetSafeHwnd()) {
        scroll_.MoveWindow(w_ + 30, 15, sw, std::max(h_ - 2 * s, 0), TRUE);
        minus_.MoveWindow(w_ + 30, h_ - s - 1, sw, s, TRUE);
        plus_.MoveWindow(w_ + 30, h_ - 1, sw, s, TRUE);
    }
    ComputeAxes();
    CClientDC dc(this);
    background_.DeleteObject();
    frame_.DeleteObject();
    background_.CreateCompatibleBitmap(&dc, std::max(w_, 1), std::max(h_, 1));
    frame_.CreateCompatibleBitmap(&dc, std::max(w_, 1), std::max(h_, 1));
    ApplyZoom(zoom_);
}

void CFFTScreenWnd::SetFormat(int n, int rate)
{
    n_ = std::clamp(n, 2, 2048);
    if (rate != rate_) {
        left_.assign(static_cast<std::size_t>(n_), 0.0f);
        right_.assign(static_cast<std::size_t>(n_), 0.0f);
    }
    rate_ = rate;
    ComputeAxes();
    ResetPeaks();
    DrawBackground();
}

void CFFTScreenWnd::ComputeAxes()
{
    axis_ = linear_ ? LinearSpectrumAxis(rate_, n_, w_) : LogSpectrumAxis(rate_, n_, w_);
}

void CFFTScreenWnd::SetSpectrum(const float* left, const float* right, int count)
{
    count = std::min(count, n_ / 2);
    leftValid_ = left != nullptr;
    rightValid_ = right != nullptr;
    if (left)
        std::copy(left, left + count, left_.begin());
    if (right)
        std::copy(right, right + count, right_.begin());
    DrawFrame();
}

void CFFTScreenWnd::ResetPeaks()
{
    peaks_.Reset();
}

void CFFTScreenWnd::SetLinear(bool linear)
{
    linear_ = linear;
    ComputeAxes();
}

void CFFTScreenWnd::SetPeakMode(int mode)
{
    peakMode_ = mode;
    ResetPeaks();
    DrawBackground();
}

void CFFTScreenWnd::ApplyZoom(int zoom)
{
    const int oldPage = LevelPage(zoom_);
    const int page = LevelPage(zoom);
    const int position = ZoomedPosition(ScrollPosition(), oldPage, page);
    zoom_ = zoom;
    if (scroll_.GetSafeHwnd()) {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 140, static_cast<UINT>(page), position, 0};
        scroll_.SetScrollInfo(&info, TRUE);
    }
    perUnit_ = static_cast<double>(h_) / page;
    DrawBackground();
    Invalidate(FALSE);
}

void CFFTScreenWnd::ZoomIn()
{
    if (zoom_ >= 7)
        return;
    ApplyZoom(zoom_ + 1);
    minus_.EnableWindow(TRUE);
    plus_.EnableWindow(zoom_ < 7);
}

void CFFTScreenWnd::ZoomOut()
{
    if (zoom_ <= 0)
        return;
    ApplyZoom(zoom_ - 1);
    plus_.EnableWindow(TRUE);
    minus_.EnableWindow(zoom_ > 0);
}

void CFFTScreenWnd::Scroll(int code, int track)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    scroll_.GetScrollInfo(&info);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP: position = std::max(position - 5, info.nMin); break;
    case SB_LINEDOWN:
        if (position + page + 5 < info.nMax)
            position += 5;
        break;
    case SB_PAGEUP: position = std::max(position - page, info.nMin); break;
    case SB_PAGEDOWN: position = position + 2 * page < info.nMax ? position + page : info.nMax - page + 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = track; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
    }
    scroll_.SetScrollPos(position, TRUE);
    DrawBackground();
    DrawFrame();
}

void CFFTScreenWnd::DrawBackground()
{
    if (!GetSafeHwnd() || w_ <= 0 || h_ <= 0)
        return;
    CClientDC window(this);
    CDC dc;
    dc.CreateCompatibleDC(&window);
    CBitmap* old = dc.SelectObject(&background_);
    dc.FillSolidRect(0, 0, w_, h_, RGB(0, 0, 0));
    const int p = ScrollPosition();
    const int page = LevelPage(zoom_);
    const double q = perUnit_;
    // Red band fading from level 0 to 70, blue band brightening towards 142.
    const int r = static_cast<int>(70 * q);
    const int top = -static_cast<int>(p * q);
    for (int k = 0; k < r; ++k)
        Line(dc, 0, top + k, w_, top + k, RGB(static_cast<int>((r - k) / q * 1.8), 0, 0));
    const int blueEnd = static_cast<int>((142 - p) * q);
    for (int k = 0; k < r; ++k)
        Line(dc, 0, blueEnd - r + k, w_, blueEnd - r + k, RGB(0, 0, std::min(static_cast<int>(k / q * 1.8), 255)));
    for (const AxisGridLine& g : axis_.grid)
        Line(dc, g.x, 0, g.x, h_, g.strong ? kStrong : kWeak);
    const bool fine = zoom_ >= 3;
    for (int level = p; level < p + page; ++level) {
        const int y = static_cast<int>((level - p) * q);
        if (level % (fine ? 20 : 40) == 0)
            Line(dc, 0, y, w_, y, kStrong);
        else if (level % (fine ? 10 : 20) == 0)
            Line(dc, 0, y, w_, y, kWeak);
    }
    dc.SelectObject(old);

    CFont* oldFont = window.SelectObject(&font_);
    window.SetBkMode(TRANSPARENT);
    window.SetTextColor(RGB(0, 0, 0));
    // Frequency labels under the area.
    window.FillSolidRect(30, h_ + 15, w_ + 30, 15, kGrey);
    for (const AxisLabel& label : axis_.labels) {
        const CSize size = window.GetTextExtent(label.text.c_str(), static_cast<int>(label.text.size()));
        window.TextOut(30 + label.x - size.cx / 2, h_ + 17, label.text.c_str(), static_cast<int>(label.text.size()));
    }
    // The unit ends at the strip's right edge, where it is never cut.
    window.TextOut(w_ + 58 - window.GetTextExtent("(Hz)", 4).cx, h_ + 17, "(Hz)", 4);
    // Level labels on the left.
    window.FillSolidRect(0, 0, 30, h_ + 30, kGrey);
    for (int level = p; level < p + page; ++level) {
        if (level % (fine ? 10 : 20) != 0)
            continue;
        const std::string text = std::to_string(-level);
        const CSize size = window.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        window.TextOut(28 - size.cx, static_cast<int>((level - p) * q) + 12 - size.cy / 2, text.c_str(),
                       static_cast<int>(text.size()));
    }
    // Legend above the area.
    window.FillSolidRect(30, 0, w_, 15, kGrey);
    const char* leftText = "Left/MONO :";
    const char* rightText = "Right :";
    const int t1 = window.GetTextExtent(leftText, 11).cx;
    window.TextOut(30 + 40, 2, leftText, 11);
    Line(window, 30 + t1 + 45, 7, 30 + t1 + 90, 7, RGB(0, 255, 255));
    window.TextOut(30 + t1 + 100, 2, rightText, 7);
    const int t2 = t1 + window.GetTextExtent(rightText, 7).cx + 40;
    Line(window, 30 + t2 + 65, 7, 30 + t2 + 110, 7, RGB(255, 0, 255));
    window.SelectObject(oldFont);
    // The corners beside the scroll bar.
    const int sw = ::GetSystemMetrics(SM_CXVSCROLL);
    window.FillSolidRect(w_ + 30, 0, 30, 15, kGrey);
    window.FillSolidRect(w_ + 30 + sw, 15, 30 - sw, h_, kGrey);
}

void CFFTScreenWnd::Trace(CDC& dc, const std::vector<float>& magnitudes, COLORREF colour)
{
    const int bins = std::min(n_ / 2, static_cast<int>(axis_.binX.size()));
    if (bins <= 0)
        return;
    std::vector<POINT> points(static_cast<std::size_t>(bins));
    for (int i = 0; i < bins; ++i) {
        const double m = magnitudes[static_cast<std::size_t>(i)];
        const double v = SpectrumLevel(m, n_);
        if (m > 0)
            peaks_.Take(i, v);
        points[static_cast<std::size_t>(i)] = {axis_.binX[static_cast<std::size_t>(i)], LevelY(v)};
    }
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.Polyline(points.data(), bins);
    dc.SelectObject(old);
}

void CFFTScreenWnd::DrawSpectrum(CDC& dc)
{
    if (leftValid_)
        Trace(dc, left_, RGB(0, 255, 255));
    if (rightValid_)
        Trace(dc, right_, RGB(255, 0, 255));
    const int bins = std::min(n_ / 2, static_cast<int>(axis_.binX.size()));
    if (peakMode_ == 1 && bins > 0) {
        std::vector<POINT> points(static_cast<std::size_t>(bins));
        for (int i = 0; i < bins; ++i)
            points[static_cast<std::size_t>(i)] = {axis_.binX[static_cast<std::size_t>(i)], LevelY(peaks_.Held(i))};
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.Polyline(points.data(), bins);
        dc.SelectObject(old);
    } else if (peakMode_ == 2) {
        for (int i = 0; i < bins; ++i)
            dc.SetPixel(axis_.binX[static_cast<std::size_t>(i)], LevelY(peaks_.Falling(i)),
                        PeakHold::ActionColour(peaks_.Age(i)));
        peaks_.Sink(bins);
    }
}

void CFFTScreenWnd::DrawFrame()
{
    if (!GetSafeHwnd() || w_ <= 0 || h_ <= 0)
        return;
    CClientDC window(this);
    CDC base, frame;
    base.CreateCompatibleDC(&window);
    frame.CreateCompatibleDC(&window);
    CBitmap* oldBase = base.SelectObject(&background_);
    CBitmap* oldFrame = frame.SelectObject(&frame_);
    frame.BitBlt(0, 0, w_, h_, &base, 0, 0, SRCCOPY);
    // The frame bitmap clips levels outside the visible range.
    DrawSpectrum(frame);
    window.BitBlt(30, 15, w_, h_, &frame, 0, 0, SRCCOPY);
    base.SelectObject(oldBase);
    frame.SelectObject(oldFrame);
}

LRESULT CFFTScreenWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        { CPaintDC dc(this); }
        DrawBackground();
        DrawFrame();
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_VSCROLL:
        Scroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kZoomInId)
            ZoomIn();
        else if (LOWORD(wParam) == kZoomOutId)
            ZoomOut();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
