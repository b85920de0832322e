// The edit window's pointer tools other than selecting (the hand pans the
// view, the magnifier zooms at the click), its pointer shapes and its
// context menus.
#include "editorwindow/EditWindow.h"

#include "editor/WaveEditorModel.h"
#include "editorviews/ContextMenu.h"
#include "editorviews/PointerShapes.h"
#include "editorviews/ViewZoom.h"
#include "resource_editor_menus.h"
#include "resource_mainframe.h"

#include <algorithm>

void CQVTWaveEditWnd::PressHand(CPoint point)
{
    handAnchorX_ = point.x;
    handAnchorY_ = point.y;
    handOffset_ = 0;
    handDrag_ = true;
    SetCapture();
}

void CQVTWaveEditWnd::DragViewTo(std::int64_t first)
{
    ScrollToFrame(first, TRUE);
    TakeScrollPositions();
    DiscardBackBuffer();
    Invalidate(FALSE);
    Scrolled();
}

void CQVTWaveEditWnd::MoveHand(CPoint point)
{
    const RECT& wave = layout().wave;
    const int x = std::clamp<int>(point.x, wave.left, std::max<int>(wave.left, wave.right - 1));
    // The frames between the anchor and the pointer, whatever the view's start.
    const std::int64_t moved = XToFrame(handAnchorX_) - XToFrame(x);
    const std::int64_t length = GetDisplayLength();
    const std::int64_t first =
        std::clamp<std::int64_t>(firstVisibleFrame() + moved - handOffset_, 0, length);
    if (first != firstVisibleFrame())
        DragViewTo(first);
    handOffset_ = moved;
    if (point.y != handAnchorY_) {
        // Dragging down pulls the waveform down: the view shows what lies above.
        const UINT code = point.y > handAnchorY_ ? kScrollUpBy : kScrollDownBy;
        OnVScroll(code, static_cast<UINT>(std::abs(point.y - handAnchorY_)), nullptr);
        handAnchorY_ = point.y;
    }
}

void CQVTWaveEditWnd::PressMagnifier(CPoint point)
{
    DiscardBackBuffer();
    const std::int64_t frame = FrameAt(point.x);
    if (::GetKeyState(VK_MENU) < 0)
        ZoomOutAt(frame, point.x);
    else
        ZoomInAt(frame, point.x);
    Invalidate(FALSE);
    Scrolled();
}

void CQVTWaveEditWnd::UpdatePointerZone(CPoint point)
{
    const RECT& wave = layout().wave;
    RECT inner = wave;
    inner.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (!::PtInRect(&inner, point)) {
        pointerZone_ = 0;
        return;
    }
    if (channels() != 2 || dragging_) {
        pointerZone_ = point.y < wave.bottom - ::GetSystemMetrics(SM_CYHSCROLL) ? 3 : 0;
        return;
    }
    switch (ChannelAt(point.y)) {
    case SELECT_LEFT:
        pointerZone_ = 1;
        break;
    case SELECT_RIGHT:
        pointerZone_ = point.y < wave.bottom - ::GetSystemMetrics(SM_CYHSCROLL) ? 2 : 0;
        break;
    default:
        pointerZone_ = 3;
        break;
    }
}

HCURSOR CQVTWaveEditWnd::PointerShape() const
{
    if (dragOut_)
        return LoadEditorPointer(kPointerGrab);
    if (!pointerSeen_)
        return ::LoadCursor(nullptr, IDC_ARROW);
    switch (toolCommand) {
    case IDM_CURSOR_EDIT:
    case IDM_CURSOR_AUTOMATION:
        if (pointerZone_ == 1)
            return LoadEditorPointer(kPointerLeftLane);
        if (pointerZone_ == 2)
            return LoadEditorPointer(kPointerRightLane);
        break;
    case IDM_CURSOR_ZOOM:
        if (pointerZone_ != 0)
            return LoadEditorPointer(::GetKeyState(VK_MENU) < 0 ? kPointerZoomOut : kPointerZoomIn);
        break;
    case IDM_CURSOR_VERTICAL_ZOOM:
        if (pointerZone_ != 0)
            return LoadEditorPointer(kPointerVerticalZoom);
        break;
    case IDM_CURSOR_HAND:
        if (pointerZone_ != 0)
            return LoadEditorPointer(kPointerGrab);
        break;
    case IDM_CURSOR_PEN:
        if (PenMayDraw())
            return ::LoadCursor(nullptr, IDC_CROSS);
        break;
    default:
        break;
    }
    return ::LoadCursor(nullptr, IDC_ARROW);
}

BOOL CQVTWaveEditWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(PointerShape());
    return TRUE;
}

void CQVTWaveEditWnd::OnContextMenu(CWnd*, CPoint point)
{
    TakeEditingCommands();
    CPoint client = point;
    ScreenToClient(&client);
    contextMarker_ = MarkerAt(client);
    if (contextMarker_ >= 0) {
        ShowContextMenu(IDR_MARKER_MENU, this, client);
        return;
    }
    if (InTimeRuler(client)) {
        ShowContextMenu(IDR_HORIZONTAL_RULER_MENU, this, client);
        return;
    }
    if (::PtInRect(&layout().amplitudeRuler, client)) {
        ShowContextMenu(IDR_VERTICAL_RULER_MENU, this, client);
        return;
    }
    // Another tool: the right button brings back the Edit tool first.
    if (toolCommand != IDM_CURSOR_EDIT) {
        if (CWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, IDM_CURSOR_EDIT, 0);
        return;
    }
    ShowContextMenu(IDR_EDIT_WINDOW_MENU, this, client);
}

void CQVTWaveEditWnd::ZoomToRange(std::int64_t start, std::int64_t end)
{
    DiscardBackBuffer();
    end = std::min(end, lengthFrames());
    start = std::max<std::int64_t>(0, start);
    RECT client{};
    GetClientRect(&client);
    const std::int64_t width = client.right - ::GetSystemMetrics(SM_CXVSCROLL) - rulerWidth();
    double g = 1.0;
    while (g * 2 <= static_cast<double>(maxFramesPerPixel()) && g * static_cast<double>(width) <= end - start)
        g *= 2;
    SetFramesPerPixel(g);
    UpdateSideControls();
    UpdateHorizontalScrollRange();
    UpdateVisibleRange();
    ScrollToFrame(start, TRUE);
    TakeScrollPositions();
    Invalidate(FALSE);
    Scrolled();
}

void CQVTWaveEditWnd::UpdateTip(CPoint point)
{
    std::string text;
    const RECT& wave = layout().wave;
    const std::int64_t documentEnd = std::max<std::int64_t>(wave.left, FrameToX(GetDisplayLength()));
    if (model_ && !dragging_ && !Busy() && point.x >= wave.left && point.x <= documentEnd) {
        if (InTimeRuler(point)) {
            if (const int marker = MarkerAt(point); marker >= 0)
                text = model_->Markers().At(marker)->name;
        } else if (host_ && host_->ShowsPositionInfo()) {
            text = TipPositionText(std::min(FrameAt(point.x), GetDisplayLength()));
        }
    }
    if (text == tipText_)
        return;
    tipText_ = text;
    if (!tip_.m_hWnd)
        return;
    tip_.UpdateTipText(text.c_str(), this);
    tip_.Activate(!text.empty());
    if (!text.empty()) {
        MSG msg{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), 0, {point.x, point.y}};
        tip_.RelayEvent(&msg);
    }
}
