#include "editorwindow/OverviewWindow.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVTWaveDispWnd, CQVTWaveEditor)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CQVTWaveDispWnd::DrawWaveform(CDC* dc)
{
    const BOOL drawn = CQVTWaveEditor::DrawWaveform(dc);
    if (!edit_ || !edit_->m_hWnd)
        return drawn;
    const RECT& shown = edit_->layout().wave;
    const std::int64_t first = edit_->XToFrame(shown.left);
    const std::int64_t last = std::min(edit_->XToFrame(shown.right), lengthFrames());
    const RECT& wave = layout().wave;
    RECT strip = wave;
    strip.left = static_cast<LONG>(std::clamp<std::int64_t>(FrameToX(first), wave.left, wave.right));
    strip.right = static_cast<LONG>(std::clamp<std::int64_t>(FrameToX(last), wave.left, wave.right));
    strip.bottom = std::min<LONG>(wave.bottom, wave.top + 4);
    if (strip.right > strip.left)
        dc->InvertRect(&strip);
    return drawn;
}

void CQVTWaveDispWnd::OnLButtonDown(UINT, CPoint point)
{
    if (onClick_ && lengthFrames() > 0)
        onClick_(std::clamp<std::int64_t>(XToFrame(point.x), 0, lengthFrames()));
}
