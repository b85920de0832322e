#include "editorwindow/EditWindow.h"

#include "editor/WaveEditorModel.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVTWaveEditWnd, CQVTWaveEditor)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CQVTWaveEditWnd::CQVTWaveEditWnd()
{
    colourSet = 1;
}

BOOL CQVTWaveEditWnd::DrawWaveform(CDC* dc)
{
    if (verticalZoom().level < 6)
        DrawVerticalRuler(dc);
    DrawGuideLines(dc);
    const BOOL drawn = DrawWaveformAdaptive(dc);
    DrawSelection(dc);
    return drawn;
}

void CQVTWaveEditWnd::DrawSelection(CDC* dc)
{
    std::int64_t start = -1, end = -1;
    GetSelection(&start, &end);
    if (start < 0 || end <= start)
        return;
    const RECT& wave = layout().wave;
    RECT band = wave;
    band.left = static_cast<LONG>(std::clamp<std::int64_t>(FrameToX(start), wave.left, wave.right));
    band.right = static_cast<LONG>(std::clamp<std::int64_t>(FrameToX(end), wave.left, wave.right));
    if (band.right > band.left)
        dc->InvertRect(&band);
}

int CQVTWaveEditWnd::GetSelectedChannel()
{
    if (!model_)
        return 0;
    switch (model_->GetSelectionChannel()) {
    case SELECT_LEFT:
        return 1;
    case SELECT_RIGHT:
        return 2;
    default:
        return 0;
    }
}

void CQVTWaveEditWnd::GetSelection(std::int64_t* start, std::int64_t* end)
{
    int channel = 0;
    if (model_)
        model_->GetSelection(start, end, &channel);
    else
        *start = *end = -1;
}

void CQVTWaveEditWnd::ShowSelection()
{
    DiscardBackBuffer();
    Invalidate(FALSE);
}

std::int64_t CQVTWaveEditWnd::FrameAt(int x) const
{
    const std::int64_t length = model_ ? model_->GetLength() : 0;
    return std::clamp<std::int64_t>(XToFrame(x, false, true), 0, length);
}

void CQVTWaveEditWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!model_ || model_->IsDocumentEmpty())
        return;
    SetFocus();
    anchor_ = FrameAt(point.x);
    dragging_ = true;
    SetCapture();
    model_->ClearSelection();
    model_->SetCursorFrame(anchor_);
}

void CQVTWaveEditWnd::OnMouseMove(UINT, CPoint point)
{
    if (!dragging_ || !model_)
        return;
    const std::int64_t frame = FrameAt(point.x);
    if (frame == anchor_)
        model_->ClearSelection();
    else
        model_->SetSelection(anchor_, frame, SELECT_BOTH);
}

void CQVTWaveEditWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!dragging_)
        return;
    OnMouseMove(nFlags, point);
    dragging_ = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (model_ && !model_->HasSelection())
        model_->SetCursorFrame(anchor_);
}

void CQVTWaveEditWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQVTWaveEditor::OnHScroll(nSBCode, nPos, pScrollBar);
    if (onScrolled_)
        onScrolled_();
}
