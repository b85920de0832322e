#include "editorwindow/EditWindow.h"

#include "editor/WaveEditorModel.h"
#include "editorviews/PointerShapes.h"
#include "resource_editor_menus.h"
#include "resource_mainframe.h"
#include "win32/timeapi.h"

#include <algorithm>
#include <cstdlib>

namespace {

// While a selection is dragged outside the wave area, the view scrolls toward the pointer.
constexpr UINT_PTR kAutoScrollTimer = 100;
constexpr UINT kAutoScrollPeriodMs = 50;

} // namespace

BEGIN_MESSAGE_MAP(CQVTWaveEditWnd, CQVTWaveEditor)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_HSCROLL()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(UWM_SLIDER_POS, &CQVTWaveEditWnd::OnSliderPosition)
ON_MESSAGE(WM_TOUCH, &CQVTWaveEditWnd::OnTouch)
END_MESSAGE_MAP()

CQVTWaveEditWnd::CQVTWaveEditWnd()
{
    colourSet = 1;
    showSelectionZoom = TRUE;
    // Full scale stops a text line short of each lane's edges.
    SetLaneMargin(charHeight());
}

namespace {

void FillVerticalGradient(CDC* dc, int left, int right, int from, int to, COLORREF a, COLORREF b)
{
    const int rows = std::abs(to - from);
    const int step = to >= from ? 1 : -1;
    for (int i = 0; i < rows; ++i) {
        const double t = rows > 1 ? static_cast<double>(i) / (rows - 1) : 0.0;
        const auto mix = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
        dc->FillSolidRect(left, from + i * step, right - left, 1,
                          RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                              mix(GetBValue(a), GetBValue(b))));
    }
}

} // namespace

void CQVTWaveEditWnd::DrawBackground(CDC* dc)
{
    const RECT& wave = layout().wave;
    const COLORREF back = Colour(WaveColour::WaveBack), white = RGB(255, 255, 255);
    {
        CPen pen(PS_SOLID, 1, Colour(WaveColour::GuideLine));
        CBrush brush(BackGradFill() ? white : back);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(wave.left - 1, wave.top - 1, wave.right + 1, wave.bottom + 1);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    if (!BackGradFill())
        return;
    const int h = wave.bottom - wave.top, m = wave.top + h / 2;
    const bool stereo = channels() == 2;
    const int band = (stereo ? h / 4 : h / 2) * 80 / 100;
    // From the background at the lane edges to white a band inside them.
    FillVerticalGradient(dc, wave.left, wave.right, wave.top, wave.top + band, back, white);
    if (stereo) {
        FillVerticalGradient(dc, wave.left, wave.right, m, m - band, back, white);
        FillVerticalGradient(dc, wave.left, wave.right, m, m + band, back, white);
        dc->FillSolidRect(wave.left, m - band, wave.right - wave.left, 1, white);
    }
    FillVerticalGradient(dc, wave.left, wave.right, wave.bottom, wave.bottom - band, back, white);
    dc->FillSolidRect(wave.left, wave.bottom - band, wave.right - wave.left, 1, white);
    dc->FillSolidRect(wave.left, wave.top, wave.right - wave.left, 1, back);
}

BOOL CQVTWaveEditWnd::DrawWaveform(CDC* dc)
{
    DrawBackground(dc);
    DrawVerticalRuler(dc);
    DrawGuideLines(dc);
    const BOOL drawn = DrawWaveformAdaptive(dc);
    DrawMarkers(dc);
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
    const RECT& wave = layout().wave;
    const std::int64_t limited = std::clamp<std::int64_t>(x, wave.left, std::max(wave.left, wave.right - 1));
    const std::int64_t length = model_ ? model_->GetLength() : 0;
    return std::clamp<std::int64_t>(XToFrame(limited), 0, length);
}

bool CQVTWaveEditWnd::InWaveArea(CPoint point) const
{
    return ::PtInRect(&layout().wave, point) != FALSE;
}

bool CQVTWaveEditWnd::InTimeRuler(CPoint point) const
{
    return ::PtInRect(&layout().timeRuler, point) != FALSE;
}

void CQVTWaveEditWnd::TakeEditingCommands()
{
    if (host_)
        host_->TakeEditingCommands();
}

void CQVTWaveEditWnd::Scrolled()
{
    if (host_)
        host_->EditWindowScrolled();
}

int CQVTWaveEditWnd::ChannelAt(int y) const
{
    if (channels() != 2)
        return SELECT_BOTH;
    const RECT& wave = layout().wave;
    const int band = (wave.bottom - wave.top) / 2 * 29 / 100;
    if (y < wave.top + band)
        return SELECT_LEFT;
    if (y >= wave.bottom - band)
        return SELECT_RIGHT;
    return SELECT_BOTH;
}

bool CQVTWaveEditWnd::Dragged(int x) const
{
    return ::GetTickCount() - pressTime_ >= 300 || std::abs(x - pressX_) >= 10;
}

bool CQVTWaveEditWnd::Busy() const
{
    return !model_ || model_->transportRunning || model_->scrubbing || model_->previewing;
}

void CQVTWaveEditWnd::ExtendSelectionByPixels(bool forward, bool endEdge, int pixels)
{
    if (!model_ || model_->scrubbing || (Busy() && !model_->HasSelection()))
        return;
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model_->GetSelection(&start, &end, &channel);
    if (!model_->HasSelection()) {
        if (!endEdge)
            return;
        start = end = model_->GetCursorFrame();
    }
    std::int64_t& edge = endEdge ? end : start;
    edge = std::clamp<std::int64_t>(ScrollPosToFrame(FrameToScrollPos(edge) + (forward ? pixels : -pixels)), 0,
                                    model_->GetLength());
    model_->SetSelection(start, end, SELECT_KEEP);
    if (start != end)
        model_->SetCursorFrame(std::min(start, end));
    const RECT& wave = layout().wave;
    if (std::max(start, end) > XToFrame(wave.right))
        OnHScroll(SB_PAGERIGHT, 0, nullptr);
    else if (std::min(start, end) < XToFrame(wave.left))
        OnHScroll(SB_PAGELEFT, 0, nullptr);
}

void CQVTWaveEditWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!model_)
        return;
    TakeEditingCommands();
    // Keys go to the frame, which steps the selection and the cursor.
    if (CWnd* frame = GetParentFrame())
        frame->SetFocus();
    if (toolCommand == IDM_CURSOR_HAND) {
        if (!Busy())
            PressHand(point);
        return;
    }
    if (toolCommand == IDM_CURSOR_PEN) {
        if (!Busy() && PenMayDraw())
            PressPen(point);
        return;
    }
    if (Busy() || model_->IsDocumentEmpty())
        return;
    if (InTimeRuler(point)) {
        const int marker = MarkerAt(point);
        if (marker >= 0 && !model_->HasSelection())
            model_->SetCursorFrame(model_->Markers().At(marker)->position);
        return;
    }
    if (toolCommand == IDM_CURSOR_ZOOM) {
        PressMagnifier(point);
        return;
    }
    // Alt moves the selection's start, Ctrl its end.
    const int modifier = (nFlags & MK_CONTROL) ? 2 : (::GetKeyState(VK_MENU) < 0 ? 1 : 0);
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model_->GetSelection(&start, &end, &channel);
    const bool selected = model_->HasSelection();
    if (modifier == 1 && !selected)
        return;
    if (modifier != 0) {
        if (!selected)
            start = end = model_->GetCursorFrame();
        (modifier == 1 ? start : end) = FrameAt(point.x);
        model_->SetSelection(start, end, SELECT_KEEP);
        return;
    }
    if (PressInSelection(point))
        return;
    model_->ClearSelection();
    if (!InWaveArea(point))
        return;
    anchor_ = FrameAt(point.x);
    channel_ = ChannelAt(point.y);
    pressX_ = point.x;
    pressTime_ = ::GetTickCount();
    dragging_ = true;
    dragChannel_ = channel_;
    lastPointer_ = point;
    autoScrollTicks_ = 0;
    SetTimer(kAutoScrollTimer, kAutoScrollPeriodMs, nullptr);
    SetCapture();
    model_->SetCursorFrame(anchor_);
}

void CQVTWaveEditWnd::OnMouseMove(UINT, CPoint point)
{
    if (handDrag_) {
        MoveHand(point);
        return;
    }
    if (penDrag_) {
        MovePen(point);
        return;
    }
    pointerSeen_ = true;
    UpdatePointerZone(point);
    UpdateTip(point);
    lastPointer_ = point;
    MoveDrag(point);
}

void CQVTWaveEditWnd::MoveDrag(CPoint point)
{
    if (!dragging_ || !model_)
        return;
    // A drag begun in one lane's band takes both lanes past the middle, and back.
    const RECT& wave = layout().wave;
    const int middle = (wave.top + wave.bottom) / 2;
    if (dragChannel_ == SELECT_LEFT)
        channel_ = point.y >= middle ? SELECT_BOTH : SELECT_LEFT;
    else if (dragChannel_ == SELECT_RIGHT)
        channel_ = point.y < middle ? SELECT_BOTH : SELECT_RIGHT;
    const std::int64_t frame = Dragged(point.x) ? FrameAt(point.x) : anchor_;
    if (frame == anchor_)
        model_->ClearSelection();
    else
        model_->SetSelection(anchor_, frame, channel_);
}

void CQVTWaveEditWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAutoScrollTimer || !dragging_) {
        CQVTWaveEditor::OnTimer(nIDEvent);
        return;
    }
    const CPoint point = lastPointer_;
    const RECT& wave = layout().wave;
    if (InWaveArea(point)) {
        autoScrollTicks_ = 0;
        return;
    }
    if (autoScrollTicks_ == 0)
        MoveDrag(point);
    // Lines for the first ticks, then pages.
    const bool pages = autoScrollTicks_ > 20;
    if (point.x >= wave.left && point.x < wave.right)
        OnVScroll(point.y < wave.top ? (pages ? SB_PAGEUP : SB_LINEUP) : (pages ? SB_PAGEDOWN : SB_LINEDOWN), 0,
                  nullptr);
    else if (point.x < wave.left ? firstVisibleFrame() > 0 : XToFrame(wave.right) < GetDisplayLength())
        OnHScroll(point.x < wave.left ? (pages ? SB_PAGELEFT : SB_LINELEFT) : (pages ? SB_PAGERIGHT : SB_LINERIGHT),
                  0, nullptr);
    TakeScrollPositions();
    CPoint held = point;
    held.x = std::clamp<LONG>(point.x, wave.left, std::max<LONG>(wave.left, wave.right - 1));
    MoveDrag(held);
    ++autoScrollTicks_;
}

void CQVTWaveEditWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (handDrag_) {
        handDrag_ = false;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    if (penDrag_) {
        penDrag_ = false;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        CommitPen();
        return;
    }
    if (dragOut_) {
        ReleaseDragOut(point);
        return;
    }
    if (!dragging_ || Busy())
        return;
    OnMouseMove(nFlags, point);
    dragging_ = false;
    KillTimer(kAutoScrollTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    std::int64_t start = -1, end = -1;
    int channel = 0;
    model_->GetSelection(&start, &end, &channel);
    // A click places the cursor; a selection leaves it at its smaller edge.
    model_->SetCursorFrame(model_->HasSelection() ? start : anchor_);
}

bool CQVTWaveEditWnd::PressInSelection(CPoint point)
{
    if (!model_->HasSelection() || model_->nativeDsd || !InWaveArea(point))
        return false;
    std::int64_t start = 0, end = 0;
    model_->GetSelection(&start, &end, nullptr);
    const std::int64_t frame = FrameAt(point.x);
    if (frame < std::min(start, end) || frame >= std::max(start, end))
        return false;
    dragOut_ = true;
    pressX_ = point.x;
    SetCapture();
    ::SetCursor(LoadEditorPointer(kPointerGrab));
    return true;
}

void CQVTWaveEditWnd::ReleaseDragOut(CPoint point)
{
    dragOut_ = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CWnd* frame = GetParentFrame();
    CPoint screen = point;
    ClientToScreen(&screen);
    RECT frameRect{};
    if (frame)
        frame->GetWindowRect(&frameRect);
    if (!::PtInRect(&frameRect, screen)) {
        if (host_)
            host_->OpenSelectionInNewEditor();
        return;
    }
    // A click without a move inside the selection places the cursor there.
    if (!InWaveArea(point) || point.x != pressX_)
        return;
    channel_ = ChannelAt(point.y);
    model_->SetSelection(-1, -1, channel_);
    model_->SetCursorFrame(FrameAt(point.x));
}

void CQVTWaveEditWnd::OnLButtonDblClk(UINT, CPoint point)
{
    if (!model_ || Busy() || (toolCommand != IDM_CURSOR_EDIT && toolCommand != IDM_CURSOR_AUTOMATION))
        return;
    if (InWaveArea(point))
        model_->SetSelection(0, model_->GetLength(), ChannelAt(point.y));
    else if (InTimeRuler(point))
        SelectBetweenMarkers(point.x);
}

void CQVTWaveEditWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQVTWaveEditor::OnHScroll(nSBCode, nPos, pScrollBar);
    Scrolled();
}
