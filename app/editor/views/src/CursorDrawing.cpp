// The pane's cursor: a one-pixel column drawn opaque over a saved copy of
// the pixels beneath, or inverted so that a second inversion removes it.
// Neither redraws the waveform.
#include "editorviews/WaveEditorView.h"

#include "editorviews/WaveViewFrame.h"

namespace {

void CopyColumn(CDC* to, int toX, int toY, CDC* from, int fromX, int fromY, int height)
{
    to->BitBlt(toX, toY, 1, height, from, fromX, fromY, SRCCOPY);
}

} // namespace

RECT CQVTWaveEditor::LaneColumn(int x) const
{
    RECT r{x, layout_.wave.top, x + 1, layout_.wave.bottom};
    const int half = (layout_.wave.bottom - layout_.wave.top) / 2;
    switch (const_cast<CQVTWaveEditor*>(this)->GetSelectedChannel()) {
    case 1: r.bottom = layout_.wave.top + half; break;
    case 2: r.top = layout_.wave.top + half; break;
    default: break;
    }
    return r;
}

void CQVTWaveEditor::InvertLaneColumn(CDC* dc, const RECT& column)
{
    const RECT r = LaneColumn(column.left);
    dc->InvertRect(&r);
}

void CQVTWaveEditor::ShowInversion(CDC* dc)
{
    InvertLaneColumn(dc, cursorRect_);
    inversionDrawn_ = true;
}

void CQVTWaveEditor::HideInversion(CDC* dc)
{
    // Only what was inverted is inverted back: the data's end moves while a
    // recording grows, and a paint puts fresh pixels over the column.
    if (inversionDrawn_)
        InvertLaneColumn(dc, cursorRect_);
    inversionDrawn_ = false;
}

void CQVTWaveEditor::RestoreCursorBackground(CDC* dc)
{
    // The view's right edge, not the data's end: a cursor that runs on past
    // the end (a recording) covered pixels there too.
    const std::int64_t viewEnd = firstVisibleFrame_ + visibleFrames_;
    if (cursorBackgroundSaved_ && drawnCursorX_ != -1 && cursorColumn_.GetSafeHandle() &&
        drawnCursorFrame_ >= firstVisibleFrame_ && drawnCursorFrame_ <= viewEnd) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&cursorColumn_);
        CopyColumn(dc, static_cast<int>(drawnCursorX_), layout_.wave.top, &memory, 0, 0,
                   layout_.wave.bottom - layout_.wave.top);
        memory.SelectObject(old);
    }
    cursorBackgroundSaved_ = false;
}

void CQVTWaveEditor::ShiftCursorColumn(int delta)
{
    if (drawnCursorX_ == -1)
        return;
    drawnCursorX_ += delta;
    if (drawnCursorX_ < layout_.wave.left || drawnCursorX_ > layout_.wave.right)
        drawnCursorX_ = -1;
}

void CQVTWaveEditor::DrawCursor(CDC* dc, std::int64_t a, BOOL opaque, BOOL inverted)
{
    cursorFrame_ = a;
    const std::int64_t x = FrameToX(a);
    const std::int64_t xEnd = FrameToX(displayEndFrame_);
    const bool shownHere = cursorInverted_ && drawnCursorFrame_ == a;
    if (cursorInverted_ && drawnCursorFrame_ != a) {
        HideInversion(dc);
        cursorInverted_ = false;
    }
    if (inverted) {
        if (!cursorInverted_)
            RestoreCursorBackground(dc);
        const std::int64_t previousFrame = drawnCursorFrame_;
        cursorRect_ = RECT{static_cast<LONG>(x), layout_.wave.top, static_cast<LONG>(x + 1), layout_.wave.bottom};
        // Nothing is inverted past the end of the data.
        if (!inversionDrawn_ && x <= xEnd)
            ShowInversion(dc);
        cursorInverted_ = true;
        drawnCursorX_ = x;
        drawnCursorFrame_ = a;
        if (DrawingRecording() && a > previousFrame)
            DiscardBackBuffer();
        return;
    }
    if (opaque) {
        const int height = layout_.wave.bottom - layout_.wave.top;
        if (!cursorColumn_.GetSafeHandle())
            cursorColumn_.CreateCompatibleBitmap(dc, 1, ::GetSystemMetrics(SM_CYSCREEN));
        RestoreCursorBackground(dc);
        if (shownHere)
            HideInversion(dc);
        std::int64_t drawnX = x;
        if (x < layout_.wave.left || x > layout_.wave.right || height <= 0) {
            drawnX = -1;
        } else {
            CDC memory;
            memory.CreateCompatibleDC(dc);
            CBitmap* old = memory.SelectObject(&cursorColumn_);
            CopyColumn(&memory, 0, 0, dc, static_cast<int>(x), layout_.wave.top, height);
            memory.SelectObject(old);
            const RECT line = LaneColumn(static_cast<int>(x));
            dc->FillSolidRect(&line, Colour(WaveColour::Cursor));
        }
        drawnCursorX_ = drawnX;
        drawnCursorFrame_ = a;
        cursorInverted_ = false;
        cursorBackgroundSaved_ = true;
        return;
    }
    if (shownHere)
        HideInversion(dc);
    drawnCursorX_ = x;
    drawnCursorFrame_ = a;
    cursorInverted_ = false;
    cursorBackgroundSaved_ = false;
}

void CQVTWaveEditor::DrawCursorInClient(std::int64_t frame, BOOL opaque, BOOL inverted)
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    const RECT area = ClientWithoutBars();
    dc.IntersectClipRect(&area);
    DrawCursor(&dc, frame, opaque, inverted);
}

void CQVTWaveEditor::MoveInvertedCursor(std::int64_t a, BOOL draw)
{
    cursorFrame_ = a;
    if (!draw || !m_hWnd)
        return;
    // The play-cursor step; an inversion still shown elsewhere goes first.
    CClientDC dc(this);
    const RECT area = ClientWithoutBars();
    dc.IntersectClipRect(&area);
    DrawCursor(&dc, a, FALSE, TRUE);
}

void CQVTWaveEditor::EraseInvertedCursor(std::int64_t frame)
{
    if (!cursorInverted_ || frame == drawnCursorFrame_ || !m_hWnd)
        return;
    CClientDC dc(this);
    const RECT area = ClientWithoutBars();
    dc.IntersectClipRect(&area);
    HideInversion(&dc);
    cursorInverted_ = false;
}

void CQVTWaveEditor::PaintInvertedCursor(CDC* dc)
{
    if (!cursorInverted_)
        return;
    const std::int64_t x = FrameToX(cursorFrame_);
    cursorRect_ = RECT{static_cast<LONG>(x), layout_.wave.top, static_cast<LONG>(x + 1), layout_.wave.bottom};
    inversionDrawn_ = false;
    if (x + 1 <= FrameToX(displayEndFrame_))
        ShowInversion(dc);
}
