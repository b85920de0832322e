// Zoom, scroll ranges and the two scroll bars of a pane: the arithmetic of
// ViewZoom applied to the pane's state and windows.
#include "editorviews/WaveEditorView.h"

#include "document/WaveDocument.h"
#include "editorviews/WaveViewFrame.h"
#include "shell/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

int ZoomBaseSetting()
{
    return ReadIntSetting("Settings", "ZoomBase", 2, kSettingsFileName, TRUE);
}

} // namespace

double CQVTWaveEditor::ClampZoom()
{
    return ClampZoomToMaximum(framesPerPixel_, maxFramesPerPixel_, lengthFrames_);
}

std::int64_t CQVTWaveEditor::HorizontalPosition()
{
    SCROLLINFO64 info;
    if (!horizontalBar_.m_hWnd || !horizontalBar_.GetScrollInfo64(&info, SIF_POS))
        return 0;
    return std::max<std::int64_t>(0, info.nPos);
}

void CQVTWaveEditor::SetHorizontalPosition(std::int64_t position, BOOL redraw)
{
    if (!horizontalBar_.m_hWnd)
        return;
    SCROLLINFO64 info;
    info.fMask = SIF_POS;
    info.nPos = std::max<std::int64_t>(0, position);
    horizontalBar_.SetScrollInfo64(&info, redraw);
}

void CQVTWaveEditor::UpdateHorizontalScrollRange()
{
    if (!horizontalBar_.m_hWnd)
        return;
    SCROLLINFO64 info;
    info.fMask = SIF_RANGE;
    info.nMin = 0;
    info.nMax = FrameToScrollPos(GetDisplayLength()) + 1;
    horizontalBar_.SetScrollInfo64(&info, FALSE);
    SetHorizontalPosition(FrameToScrollPos(firstVisibleFrame_), FALSE);
}

void CQVTWaveEditor::UpdateVerticalScrollRange()
{
    if (!verticalBar_.m_hWnd)
        return;
    const std::int32_t bound =
        VerticalScrollBound(vertical_.factor, layout_.wave.bottom - layout_.wave.top, channels_);
    SCROLLINFO64 info;
    info.fMask = SIF_RANGE;
    info.nMin = -bound;
    info.nMax = bound;
    verticalBar_.SetScrollInfo64(&info, FALSE);
    info.fMask = SIF_POS;
    info.nPos = vertical_.offset;
    verticalBar_.SetScrollInfo64(&info, TRUE);
}

void CQVTWaveEditor::UpdateVisibleRange()
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    const std::int64_t right = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    waveWidth_ = static_cast<int>(right - rulerWidth_);
    const std::int64_t c = XToFrame(right);
    visibleFrames_ = c - firstVisibleFrame_;
    lastVisibleFrame_ = std::min(c, lengthFrames_);
    firstVisibleMs_ = static_cast<std::int64_t>(static_cast<double>(firstVisibleFrame_) * 1000 / sampleRate_);
    lastVisibleMs_ = static_cast<std::int64_t>(static_cast<double>(lastVisibleFrame_) * 1000 / sampleRate_);
    UpdateHorizontalScrollRange();
}

void CQVTWaveEditor::AnchorZoom(double oldFramesPerPixel)
{
    std::int64_t start = -1, end = -1;
    GetSelection(&start, &end);
    if (start >= 0 && start < end) {
        CenterOnFrame(start + (end - start) / 2);
        return;
    }
    switch (ZoomBaseSetting()) {
    case 1: {
        const double half = (layout_.wave.right - layout_.wave.left) * 0.5 * oldFramesPerPixel;
        CenterOnFrame(firstVisibleFrame_ + static_cast<std::int64_t>(std::floor(half + 0.5)));
        break;
    }
    case 2: CenterOnFrame(-1); break;
    default: break;
    }
}

// After a horizontal step: the ranges, the repaint, then the anchor.
BOOL CQVTWaveEditor::FinishZoomStep(const ZoomStep& step, const std::function<void()>& anchor)
{
    if (!step.changed)
        return FALSE;
    DiscardBackBuffer();
    UpdateHorizontalScrollRange();
    InvalidateWaveAndRulers();
    anchor();
    UpdateSideControls();
    return step.more;
}

BOOL CQVTWaveEditor::ZoomOut()
{
    const double old = framesPerPixel_;
    return FinishZoomStep(ZoomOutStep(framesPerPixel_, maxFramesPerPixel_), [this, old] { AnchorZoom(old); });
}

BOOL CQVTWaveEditor::ZoomIn()
{
    const double old = framesPerPixel_;
    return FinishZoomStep(ZoomInStep(framesPerPixel_, GetDisplayLength()), [this, old] { AnchorZoom(old); });
}

BOOL CQVTWaveEditor::ZoomOutAt(std::int64_t frame, std::int64_t x)
{
    return FinishZoomStep(ZoomOutStep(framesPerPixel_, maxFramesPerPixel_),
                          [this, frame, x] { ScrollFrameToX(frame, x); });
}

BOOL CQVTWaveEditor::ZoomInAt(std::int64_t frame, std::int64_t x)
{
    return FinishZoomStep(ZoomInStep(framesPerPixel_, GetDisplayLength()),
                          [this, frame, x] { ScrollFrameToX(frame, x); });
}

BOOL CQVTWaveEditor::StepVertical(bool in)
{
    DiscardBackBuffer();
    const bool more = in ? vertical_.ZoomIn() : vertical_.ZoomOut();
    UpdateVerticalScrollRange();
    UpdateSideControls();
    if (m_hWnd)
        Invalidate(FALSE);
    return more;
}

BOOL CQVTWaveEditor::ZoomInVertical()
{
    return StepVertical(true);
}

BOOL CQVTWaveEditor::ZoomOutVertical()
{
    return StepVertical(false);
}

BOOL CQVTWaveEditor::StepVerticalAt(bool in, double amplitude, CPoint point)
{
    if (vertical_.factor == (in ? kMaxVerticalFactor : 1))
        return FALSE;
    StepVertical(in);
    ScrollToKeepAmplitude(amplitude, point);
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

BOOL CQVTWaveEditor::ZoomInVerticalAt(double amplitude, CPoint point)
{
    return StepVerticalAt(true, amplitude, point);
}

BOOL CQVTWaveEditor::ZoomOutVerticalAt(double amplitude, CPoint point)
{
    return StepVerticalAt(false, amplitude, point);
}

void CQVTWaveEditor::ScrollToKeepAmplitude(double amplitude, CPoint point)
{
    if (!verticalBar_.m_hWnd)
        return;
    SCROLLINFO64 info;
    info.fMask = SIF_POS;
    info.nPos = Amplitudes().PositionKeepingAmplitude(amplitude, point.y);
    verticalBar_.SetScrollInfo64(&info, TRUE);
    vertical_.offset = static_cast<std::int32_t>(info.nPos);
}

AmplitudeMap CQVTWaveEditor::Amplitudes()
{
    AmplitudeMap map;
    map.waveTop = layout_.wave.top;
    map.waveHeight = layout_.wave.bottom - layout_.wave.top;
    map.channels = channels_;
    SCROLLINFO64 info;
    if (verticalBar_.m_hWnd && verticalBar_.GetScrollInfo64(&info, SIF_RANGE | SIF_POS)) {
        map.barMin = static_cast<std::int32_t>(info.nMin);
        map.barMax = static_cast<std::int32_t>(info.nMax);
        map.barPos = static_cast<std::int32_t>(info.nPos);
    }
    return map;
}

void CQVTWaveEditor::ScrollToFrame(std::int64_t frame, BOOL redraw)
{
    DiscardBackBuffer();
    SetHorizontalPosition(FrameToScrollPos(frame), redraw);
}

void CQVTWaveEditor::ScrollFrameToX(std::int64_t frame, std::int64_t x)
{
    const std::int64_t c = FrameToX(frame);
    SetHorizontalPosition(FrameToScrollPos(XToFrame(c - (x - layout_.wave.left))), TRUE);
    // Zoom steps can follow one another before a paint, and the overview reads
    // the visible range: both need the new start now.
    firstVisibleFrame_ = ScrollPosToFrame(HorizontalPosition());
    UpdateVisibleRange();
}

void CQVTWaveEditor::CenterOnFrame(std::int64_t frame)
{
    if (frame == -1)
        frame = cursorFrame_;
    const std::int64_t c = FrameToX(frame);
    SetHorizontalPosition(FrameToScrollPos(XToFrame(c - (layout_.wave.right - layout_.wave.left) / 2)), TRUE);
}

void CQVTWaveEditor::FitToWindow()
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    const std::int64_t width = client.right - ::GetSystemMetrics(SM_CXVSCROLL) - rulerWidth_;
    const FittedZoom fit = FitZoomToWidth(width, lengthFrames_, !filePath_.empty() || document_ != nullptr);
    framesPerPixel_ = fit.framesPerPixel;
    maxFramesPerPixel_ = fit.maxFramesPerPixel;
    cursorFrame_ = 0;
    firstVisibleFrame_ = 0;
    vertical_ = VerticalZoom{};
    UpdateVerticalScrollRange();
    UpdateHorizontalScrollRange();
    UpdateSideControls();
}

void CQVTWaveEditor::SyncToHorizontalScrollBar()
{
    const HorizontalMap before = Map();
    firstVisibleFrame_ = ScrollPosToFrame(HorizontalPosition());
    const std::int64_t dx = before.FrameToX(before.firstFrame) - before.FrameToX(firstVisibleFrame_);
    if (!m_hWnd || dx == 0)
        return;
    RECT client{};
    GetClientRect(&client);
    const RECT area{static_cast<LONG>(layout_.amplitudeRuler.right), 0,
                    client.right - ::GetSystemMetrics(SM_CXVSCROLL),
                    client.bottom - ::GetSystemMetrics(SM_CYHSCROLL)};
    ScrollWindow(static_cast<int>(dx), 0, &area, &area);
    DiscardBackBuffer();
}

void CQVTWaveEditor::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    SCROLLINFO64 info;
    horizontalBar_.GetScrollInfo64(&info, SIF_RANGE | SIF_POS | SIF_TRACKPOS);
    const ScrollTarget target =
        HorizontalScrollTarget(nSBCode, info.nPos, info.nMin, info.nMax, info.nTrackPos, framesPerPixel_);
    if (target.update) {
        const HorizontalMap before = Map();
        SetHorizontalPosition(target.position, TRUE);
        const std::int64_t newFirst = ScrollPosToFrame(std::max<std::int64_t>(0, HorizontalPosition()));
        const int dx = static_cast<int>(before.FrameToX(before.firstFrame) - before.FrameToX(newFirst));
        // The kept picture holds the old first frame; an unchanged one (the
        // end of a drag, a line step at an end) is still good.
        if (newFirst != before.firstFrame)
            DiscardBackBuffer();
        ShiftCursorColumn(dx);
        RECT client{};
        GetClientRect(&client);
        const RECT area{static_cast<LONG>(layout_.amplitudeRuler.right), static_cast<LONG>(layout_.timeRuler.bottom),
                        client.right - ::GetSystemMetrics(SM_CXVSCROLL),
                        client.bottom - ::GetSystemMetrics(SM_CYHSCROLL)};
        ScrollWindow(dx, 0, &area, &area);
        InvalidateRect(&layout_.timeRuler, FALSE);
        InvalidateRect(&layout_.wave, FALSE);
    }
    UpdateWindow();
}

void CQVTWaveEditor::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO64 info;
    verticalBar_.GetScrollInfo64(&info, SIF_RANGE | SIF_POS | SIF_TRACKPOS);
    const ScrollTarget target = VerticalScrollTarget(nSBCode, nPos, info.nPos, info.nMin, info.nMax, info.nTrackPos);
    if (target.update) {
        if (target.position != info.nPos)
            DiscardBackBuffer();
        info.fMask = SIF_POS;
        info.nPos = target.position;
        verticalBar_.SetScrollInfo64(&info, TRUE);
        {
            CClientDC dc(this);
            RestoreCursorBackground(&dc);
        }
        // The whole pane is drawn again at the new offset.
        InvalidateRect(&layout_.wave, FALSE);
        Invalidate(FALSE);
    }
    UpdateWindow();
}
