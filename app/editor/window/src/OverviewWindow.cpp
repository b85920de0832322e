#include "editorwindow/OverviewWindow.h"

#include "editorviews/ContextMenu.h"
#include "editorviews/OverviewTip.h"
#include "editorviews/PointerShapes.h"
#include "editorviews/ViewZoom.h"
#include "editorwindow/EditWindow.h"
#include "shellui/WaveEditor.h"
#include "resource_editor_menus.h"
#include "resource_mainframe.h"

#include <algorithm>

namespace {

constexpr UINT kVerticalZoomInCommand = 500;
constexpr UINT kVerticalZoomOutCommand = 600;
constexpr UINT_PTR kMarkScrollTimer = 100;
constexpr UINT_PTR kRangeScrollTimer = 200;
constexpr UINT_PTR kEnvelopeScrollTimer = 300;
enum ZoomButton { kHorizontalOut = 0, kHorizontalIn = 1, kVerticalOut = 2, kVerticalIn = 3 };

} // namespace

BEGIN_MESSAGE_MAP(CQVTWaveDispWnd, CQVTWaveEditor)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_COMMAND(IDM_VIEW_ZOOM_IN, &CQVTWaveDispWnd::OnZoomInButton)
ON_COMMAND(IDM_VIEW_ZOOM_OUT, &CQVTWaveDispWnd::OnZoomOutButton)
ON_COMMAND(kVerticalZoomInCommand, &CQVTWaveDispWnd::OnVerticalZoomInButton)
ON_COMMAND(kVerticalZoomOutCommand, &CQVTWaveDispWnd::OnVerticalZoomOutButton)
END_MESSAGE_MAP()

BOOL CQVTWaveDispWnd::DrawWaveform(CDC* dc)
{
    const BOOL drawn = framesPerPixel() <= 1 ? DrawWaveformLines(dc) : CQVTWaveEditor::DrawWaveform(dc);
    DrawVisibleRangeStrip(dc);
    return drawn;
}

void CQVTWaveDispWnd::DrawVisibleRangeStrip(CDC* dc)
{
    if (!edit_ || !edit_->m_hWnd)
        return;
    // The top three rows: the strip, and the mark of what the edit window shows.
    const RECT& shown = edit_->layout().wave;
    const std::int64_t first = edit_->XToFrame(shown.left);
    const std::int64_t last = std::min(edit_->XToFrame(shown.right), lengthFrames());
    const RECT& wave = layout().wave;
    const int width = wave.right - wave.left;
    const auto column = [&](std::int64_t frame) {
        return static_cast<int>(std::clamp<std::int64_t>(FrameToX(frame) - wave.left, 0, std::max(0, width)));
    };
    int left = column(first), right = column(last);
    if (right - left < 6) {
        const int centre = (left + right) / 2;
        left = std::max(0, centre - 3);
        right = left + 6;
    }
    dc->FillSolidRect(wave.left, 0, width, 3, Colour(WaveColour::GuideBack));
    dc->FillSolidRect(wave.left + left, 0, right - left, 3, Colour(WaveColour::Cursor));
    markRect_ = RECT{wave.left + left, 0, wave.left + right, wave.top};
}

void CQVTWaveDispWnd::MoveMark(int x)
{
    if (!edit_ || !onMarkDrag_)
        return;
    const RECT& shown = edit_->layout().wave;
    const std::int64_t span = edit_->XToFrame(shown.right) - edit_->XToFrame(shown.left);
    const auto offset = static_cast<std::int64_t>(std::max(0, x - markGrab_ - static_cast<int>(layout().wave.left)));
    std::int64_t start = static_cast<std::int64_t>(static_cast<double>(offset) * framesPerPixel()) + firstVisibleFrame();
    // The stretch keeps its length and ends at the document's end at the latest.
    start = std::max<std::int64_t>(0, std::min(start, lengthFrames() - span));
    onMarkDrag_(start);
}

void CQVTWaveDispWnd::DrawRangeBand(CDC* dc)
{
    if (rangeStart_ < 0 || rangeCurrent_ == rangeStart_)
        return;
    // A two-pixel frame between the range's pixels, inverted.
    const RECT& wave = layout().wave;
    const auto x = [&](std::int64_t frame) {
        return static_cast<LONG>(std::clamp<std::int64_t>(FrameToX(frame), wave.left, wave.right));
    };
    RECT outer{std::min(x(rangeStart_), x(rangeCurrent_)), wave.top + 1, std::max(x(rangeStart_), x(rangeCurrent_)),
               wave.bottom - 1};
    const RECT sides[4] = {{outer.left, outer.top, outer.right, outer.top + 2},
                           {outer.left, outer.bottom - 2, outer.right, outer.bottom},
                           {outer.left, outer.top + 2, outer.left + 2, outer.bottom - 2},
                           {outer.right - 2, outer.top + 2, outer.right, outer.bottom - 2}};
    for (const RECT& side : sides)
        if (side.right > side.left && side.bottom > side.top)
            dc->InvertRect(&side);
}

void CQVTWaveDispWnd::DrawOverlay(CDC* dc)
{
    DrawRangeBand(dc);
    if (shownLane_ < 0)
        return;
    envelope_.DrawScale(dc);
    envelope_.Draw(dc);
}

void CQVTWaveDispWnd::UpdateZoomLimit()
{
    const std::int64_t covered =
        shownLane_ >= 0 ? std::max(lengthFrames(), envelope_.GetLength()) : lengthFrames();
    SetMaxFramesPerPixel(MaxFramesPerPixelFor(covered));
}

void CQVTWaveDispWnd::AttachDocument(WaveDocument* document)
{
    CQVTWaveEditor::AttachDocument(document);
    if (shownLane_ >= 0) {
        envelope_.SetLength(lengthFrames(), false);
        UpdateZoomLimit();
        UpdateHorizontalScrollRange();
        SetupEnvelope();
    }
}

void CQVTWaveDispWnd::ScrollToFrame(std::int64_t frame, BOOL redraw)
{
    CQVTWaveEditor::ScrollToFrame(frame, redraw);
    EnvelopeFollowsScroll();
}

void CQVTWaveDispWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQVTWaveEditor::OnHScroll(nSBCode, nPos, pScrollBar);
    if (shownLane_ < 0)
        return;
    EnvelopeFollowsScroll();
    // The lane lies over the kept picture: drawn again at its new first frame.
    InvalidateRect(&layout().wave, FALSE);
    UpdateWindow();
}

void CQVTWaveDispWnd::EnvelopeFollowsScroll()
{
    if (shownLane_ < 0)
        return;
    TakeScrollPositions();
    // Pixels of the new first frame in the old view: what the press point moves left.
    const int moved = envelope_.FrameToX(firstVisibleFrame());
    envelope_.SetViewStart(firstVisibleFrame(), true);
    envelope_.ShiftDragOrigin(-moved);
}

void CQVTWaveDispWnd::FitToWindow()
{
    CQVTWaveEditor::FitToWindow();
    if (shownLane_ < 0)
        return;
    UpdateZoomLimit();
    UpdateHorizontalScrollRange();
    SetupEnvelope();
}

void CQVTWaveDispWnd::OnSize(UINT nType, int cx, int cy)
{
    CQVTWaveEditor::OnSize(nType, cx, cy);
    if (shownLane_ >= 0)
        SetupEnvelope();
}

void CQVTWaveDispWnd::SetupEnvelope()
{
    if (shownLane_ < 0 || !track_) {
        centreLineLeft = 0;
        return;
    }
    TakeScrollPositions();
    const RECT& wave = layout().wave;
    const RECT& ruler = layout().amplitudeRuler;
    const RECT label{ruler.left, wave.top, ruler.right, wave.bottom};
    envelope_.Setup(this, envelopeHost_, track_, wave, label, charWidth(), charHeight(), firstVisibleFrame(),
                    std::max(lengthFrames(), envelope_.GetLength()), framesPerPixel(), shownLane_);
    SetCursorMode(toolCommand);
    centreLineLeft = wave.left;
    if (m_hWnd) {
        InvalidateRect(&wave, FALSE);
        InvalidateRect(&label, FALSE);
    }
}

void CQVTWaveDispWnd::ShowLane(int lane)
{
    if (lane == shownLane_)
        return;
    if (shownLane_ >= 0 && track_)
        envelope_.ClearSelection();
    shownLane_ = lane;
    if (lane < 0)
        envelope_.Reset();
    SetupEnvelope();
    UpdateZoomLimit();
    UpdateSideControls();
    UpdateHorizontalScrollRange();
    DiscardBackBuffer();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CQVTWaveDispWnd::SetCursorMode(UINT mode)
{
    toolCommand = mode;
    if (shownLane_ < 0)
        return;
    envelope_.SetCursorMode(mode == IDM_CURSOR_EDIT         ? EnvelopeEditor::kEditMode
                            : mode == IDM_CURSOR_AUTOMATION ? EnvelopeEditor::kInputMode
                                                            : EnvelopeEditor::kIgnoreMouse);
}

std::int64_t CQVTWaveDispWnd::FrameUnder(int x) const
{
    return std::clamp<std::int64_t>(XToFrame(x), 0, GetDisplayLength());
}

void CQVTWaveDispWnd::EnvelopeFollowsView()
{
    if (shownLane_ < 0)
        return;
    TakeScrollPositions();
    envelope_.SetFramesPerPixel(framesPerPixel(), false);
    envelope_.SetViewStart(firstVisibleFrame(), true);
}

void CQVTWaveDispWnd::ApplyTool(CPoint point)
{
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    switch (toolCommand) {
    case IDM_CURSOR_ZOOM: {
        const std::int64_t frame = FrameUnder(point.x);
        if (alt)
            ZoomOutAt(frame, point.x);
        else
            ZoomInAt(frame, point.x);
        EnvelopeFollowsView();
        break;
    }
    case IDM_CURSOR_VERTICAL_ZOOM:
        if (alt)
            ZoomOutVertical();
        else
            ZoomInVertical();
        break;
    case IDM_CURSOR_EDIT:
        if (::PtInRect(&markRect_, point)) {
            markDrag_ = true;
            markGrab_ = point.x - markRect_.left;
            autoScroll_.Reset();
            SetTimer(kMarkScrollTimer, 50, nullptr);
            SetCapture();
            break;
        }
        // A range drag in the wave area, up to the document's last pixel.
        if (lengthFrames() > 0 && ::PtInRect(&layout().wave, point) && point.x <= FrameToX(GetDisplayLength())) {
            rangeStart_ = rangeCurrent_ = FrameUnder(point.x);
            autoScroll_.Reset();
            SetTimer(kRangeScrollTimer, 50, nullptr);
            SetCapture();
        }
        break;
    default:
        break;
    }
    Invalidate(FALSE);
}

void CQVTWaveDispWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (shownLane_ >= 0) {
        if (onPress_)
            onPress_(true);
        BOOL capture = FALSE;
        if (envelope_.OnLButtonDown(nFlags, point, &capture)) {
            if (capture) {
                envelopeDrag_ = true;
                envelopeDragKeys_ = nFlags;
                autoScroll_.Reset();
                SetTimer(kEnvelopeScrollTimer, 50, nullptr);
                SetCapture();
            }
            return;
        }
    } else if (onPress_) {
        onPress_(false);
    }
    DiscardBackBuffer();
    if (toolCommand == IDM_CURSOR_HAND) {
        handPressX_ = point.x;
        handFrames_ = 0;
        handDrag_ = true;
        SetCapture();
        return;
    }
    ApplyTool(point);
}

void CQVTWaveDispWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (handDrag_) {
        const RECT& wave = layout().wave;
        const int x = std::clamp<int>(point.x, wave.left, std::max<int>(wave.left, wave.right - 1));
        const auto moved = static_cast<std::int64_t>((handPressX_ - x) * framesPerPixel());
        const std::int64_t first = std::clamp<std::int64_t>(firstVisibleFrame() + moved - handFrames_, 0,
                                                             GetDisplayLength());
        handFrames_ = moved;
        ScrollToFrame(first, TRUE);
        EnvelopeFollowsView();
        Invalidate(FALSE);
        return;
    }
    pointerInWave_ = ::PtInRect(&layout().wave, point) != FALSE || ::PtInRect(&markRect_, point) != FALSE;
    lastPointer_ = point;
    UpdateTip(point);
    if (envelopeDrag_)
        envelopeDragKeys_ = nFlags;
    if (markDrag_ || rangeStart_ >= 0 || envelopeDrag_) {
        DragTo(point);
        return;
    }
    handleUnderPointer_ =
        shownLane_ >= 0 && toolCommand == IDM_CURSOR_AUTOMATION && envelope_.HitTestWindowPoint(point, nullptr, nullptr);
}

void CQVTWaveDispWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (markDrag_) {
        MoveMark(point.x);
        markDrag_ = false;
        KillTimer(kMarkScrollTimer);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    if (rangeStart_ >= 0) {
        KillTimer(kRangeScrollTimer);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        const std::int64_t start = rangeStart_, end = FrameUnder(point.x);
        rangeStart_ = rangeCurrent_ = -1;
        InvalidateRect(&layout().wave, FALSE);
        // A click without a drag brings that place into the edit window.
        if (end != start && onRange_)
            onRange_(std::min(start, end), std::max(start, end));
        else if (end == start && onClick_)
            onClick_(start);
        return;
    }
    if (envelopeDrag_ || handDrag_) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (envelopeDrag_) {
            KillTimer(kEnvelopeScrollTimer);
            envelope_.OnLButtonUp(nFlags, point);
        }
        envelopeDrag_ = handDrag_ = false;
    }
}

void CQVTWaveDispWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (shownLane_ >= 0) {
        if (onPress_)
            onPress_(true);
        if (envelope_.OnRButtonDown(nFlags, point))
            return;
    }
    if (::PtInRect(&layout().timeRuler, point)) {
        ShowContextMenu(IDR_HORIZONTAL_RULER_MENU, this, point);
        return;
    }
    if (toolCommand != IDM_CURSOR_EDIT) {
        if (CWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, IDM_CURSOR_EDIT, 0);
        return;
    }
    if (::PtInRect(&layout().wave, point))
        ShowContextMenu(IDR_OVERVIEW_MENU, this, point);
}

HCURSOR CQVTWaveDispWnd::PointerShape() const
{
    if (pointerInWave_) {
        const bool alt = ::GetKeyState(VK_MENU) < 0;
        switch (toolCommand) {
        case IDM_CURSOR_EDIT:
            if (::PtInRect(&markRect_, lastPointer_))
                return LoadEditorPointer(kPointerGrab);
            break;
        case IDM_CURSOR_ZOOM:
            return LoadEditorPointer(alt ? kPointerZoomOut : kPointerZoomIn);
        case IDM_CURSOR_VERTICAL_ZOOM:
            return LoadEditorPointer(kPointerVerticalZoom);
        case IDM_CURSOR_HAND:
            return LoadEditorPointer(kPointerGrab);
        case IDM_CURSOR_AUTOMATION:
            if (shownLane_ >= 0 && !handleUnderPointer_)
                return LoadEditorPointer(kPointerEnvelopeInput);
            break;
        default:
            break;
        }
    }
    return ::LoadCursor(nullptr, IDC_ARROW);
}

BOOL CQVTWaveDispWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(PointerShape());
    return TRUE;
}

int CQVTWaveDispWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTWaveEditor::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetLaneMargin(1);
    tip_.Create(this);
    const UINT ids[4] = {IDM_VIEW_ZOOM_OUT, IDM_VIEW_ZOOM_IN, kVerticalZoomOutCommand, kVerticalZoomInCommand};
    for (int i = 0; i < 4; ++i) {
        zoomButtons_[i].Create(i % 2 ? "+" : "-", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                               ids[i]);
        zoomButtons_[i].focusTarget = GetParentFrame();
    }
    UpdateSideControls();
    return 0;
}

void CQVTWaveDispWnd::PlaceScrollBars(int cx, int cy)
{
    const int b = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    if (HorizontalBar().m_hWnd)
        HorizontalBar().MoveWindow(0, cy - h, std::max(0, cx - 3 * b), h);
    if (VerticalBar().m_hWnd)
        VerticalBar().MoveWindow(cx - b, 0, b, std::max(0, cy - 3 * h));
    // The bottom-right cell stays empty.
    const RECT cells[4] = {{cx - 3 * b, cy - h, cx - 2 * b, cy},
                           {cx - 2 * b, cy - h, cx - b, cy},
                           {cx - b, cy - 3 * h, cx, cy - 2 * h},
                           {cx - b, cy - 2 * h, cx, cy - h}};
    for (int i = 0; i < 4; ++i)
        if (zoomButtons_[i].m_hWnd)
            zoomButtons_[i].MoveWindow(&cells[i]);
}

bool CQVTWaveDispWnd::CanZoomIn() const
{
    return framesPerPixel() > kMinFramesPerPixel;
}

bool CQVTWaveDispWnd::CanZoomOut() const
{
    return 2 * framesPerPixel() <= static_cast<double>(maxFramesPerPixel());
}

void CQVTWaveDispWnd::UpdateSideControls()
{
    ClampZoom();
    const bool enabled[4] = {CanZoomOut(), CanZoomIn(), verticalZoom().factor > 1, verticalZoom().factor < 128};
    for (int i = 0; i < 4; ++i)
        if (zoomButtons_[i].m_hWnd)
            zoomButtons_[i].EnableWindow(enabled[i]);
}

void CQVTWaveDispWnd::OnZoomInButton()
{
    if (CanZoomIn()) {
        ZoomIn();
        EnvelopeFollowsView();
    }
}

void CQVTWaveDispWnd::OnZoomOutButton()
{
    if (CanZoomOut()) {
        ZoomOut();
        EnvelopeFollowsView();
    }
}

void CQVTWaveDispWnd::OnVerticalZoomInButton()
{
    if (verticalZoom().factor < 128)
        ZoomInVertical();
}

void CQVTWaveDispWnd::OnVerticalZoomOutButton()
{
    if (verticalZoom().factor > 1)
        ZoomOutVertical();
}

LRESULT CQVTWaveDispWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
        tip_.Relay(message, wParam, lParam);
    return CQVTWaveEditor::WindowProc(message, wParam, lParam);
}

void CQVTWaveDispWnd::UpdateTip(CPoint point)
{
    OverviewTipState state;
    CWnd* frame = GetParentFrame();
    if (const auto* editor = dynamic_cast<const CQVTWaveEditMan*>(frame))
        state.playingOrRecording = editor->IsPlaying() || editor->IsRecording();
    if (const auto* host = dynamic_cast<const EditWindowHost*>(frame))
        state.positionInfo = host->ShowsPositionInfo();
    state.cursorMode = toolCommand;
    state.envelopeDrag = envelopeDrag_;
    tip_.Show(OverviewTipText(*this, shownLane_ >= 0 ? &envelope_ : nullptr, state, point), point);
}

void CQVTWaveDispWnd::OnTimer(UINT_PTR nIDEvent)
{
    const bool dragging = (nIDEvent == kEnvelopeScrollTimer && envelopeDrag_) ||
                          (nIDEvent == kMarkScrollTimer && markDrag_) ||
                          (nIDEvent == kRangeScrollTimer && rangeStart_ >= 0);
    if (!dragging) {
        CQVTWaveEditor::OnTimer(nIDEvent);
        return;
    }
    // A drag held past the wave area's side scrolls the view toward it.
    const RECT& wave = layout().wave;
    const DragAutoScroll::Tick tick = autoScroll_.Step(lastPointer_.x, wave);
    if (tick.code < 0)
        return;
    if (tick.first)
        DragTo(lastPointer_);
    SendMessage(WM_HSCROLL, static_cast<WPARAM>(tick.code), 0);
    TakeScrollPositions();
    CPoint held = lastPointer_;
    held.x = std::clamp<LONG>(held.x, wave.left, std::max<LONG>(wave.left, wave.right - 1));
    DragTo(held);
}

void CQVTWaveDispWnd::DragTo(CPoint point)
{
    if (envelopeDrag_) {
        envelope_.OnMouseMove(envelopeDragKeys_, point);
    } else if (markDrag_) {
        MoveMark(point.x);
    } else if (rangeStart_ >= 0) {
        rangeCurrent_ = FrameUnder(point.x);
        InvalidateRect(&layout().wave, FALSE);
    }
}
