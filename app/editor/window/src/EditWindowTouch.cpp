// The edit window's touch gestures: a one-finger pan scrolls the view as the
// hand tool does, a two-finger pinch zooms one axis in power-of-two steps
// around the point where the fingers came down, a double tap zooms in.
#include "editorwindow/EditWindow.h"

#include "editorviews/ViewZoom.h"
#include "shellui/MainFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Zoom steps of a pinch factor: whole octaves, toward zero.
int PinchSteps(float factor)
{
    if (!(factor > 0.0f))
        return 0;
    return static_cast<int>(std::trunc(std::log2(static_cast<double>(factor))));
}

int Pixels(float hundredths)
{
    return static_cast<int>(std::lround(static_cast<double>(hundredths) / 100.0));
}

} // namespace

CPoint CQVTWaveEditWnd::TouchToClient(float x, float y) const
{
    CPoint point(Pixels(x), Pixels(y));
    ScreenToClient(&point);
    return point;
}

HRESULT CQVTWaveEditWnd::OnManipulationStarted(float x, float y)
{
    touchActive_ = !Busy();
    if (!touchActive_)
        return S_OK;
    touchAnchor_ = TouchToClient(x, y);
    touchX_ = touchAnchor_.x;
    touchY_ = touchAnchor_.y;
    handAnchorX_ = touchAnchor_.x;
    handAnchorY_ = touchAnchor_.y;
    handOffset_ = 0;
    touchZoomSteps_ = 0;
    pinchAxis_ = 0;
    inertiaState_ = 0;
    return S_OK;
}

bool CQVTWaveEditWnd::PanTouchHorizontally(int x)
{
    // The frames between the start and the finger, whatever the view's start.
    const std::int64_t moved = XToFrame(touchAnchor_.x) - XToFrame(x);
    const std::int64_t first = firstVisibleFrame() + moved - handOffset_;
    handOffset_ = moved;
    if (first == firstVisibleFrame() || first < 0 || first > GetDisplayLength())
        return false;
    DragViewTo(first);
    return true;
}

bool CQVTWaveEditWnd::PanTouchVertically(int dy)
{
    if (dy == 0)
        return false;
    const AmplitudeMap map = Amplitudes();
    // A finger moving down shows what lies above, as the hand does.
    const std::int64_t next = static_cast<std::int64_t>(map.barPos) - dy;
    if (next < map.barMin || next > map.barMax)
        return false;
    OnVScroll(dy > 0 ? kScrollUpBy : kScrollDownBy, static_cast<UINT>(std::abs(dy)), nullptr);
    return true;
}

HRESULT CQVTWaveEditWnd::OnManipulationDelta(float, float, float translationDeltaX, float translationDeltaY, float,
                                             float, float, float cumulativeTranslationX, float cumulativeTranslationY,
                                             float, float, float)
{
    if (!touchActive_)
        return S_OK;
    // The steps add up, so a fling carries on from where the fingers left.
    touchX_ += static_cast<double>(translationDeltaX) / 100.0;
    touchY_ += static_cast<double>(translationDeltaY) / 100.0;
    const int x = static_cast<int>(std::lround(touchX_));
    const int y = static_cast<int>(std::lround(touchY_));
    const bool movedX = PanTouchHorizontally(x);
    const bool movedY = PanTouchVertically(y - handAnchorY_);
    handAnchorY_ = y;
    const bool vertical = std::fabs(cumulativeTranslationX) < std::fabs(cumulativeTranslationY);
    // A fling against the end of its axis stops.
    if ((vertical ? !movedY : !movedX) && m_hWnd)
        KillTimer(kInertiaTimerId);
    return S_OK;
}

HRESULT CQVTWaveEditWnd::OnManipulationCompleted(float, float, float, float, float, float, float, int inertia)
{
    inertiaState_ = inertia;
    return S_OK;
}

int CQVTWaveEditWnd::AdjustPinchScale(float* scaleX, float* scaleY)
{
    float ratioX = 1.0f, ratioY = 1.0f;
    GetTouchZoomRatios(&ratioX, &ratioY);
    *scaleX = std::pow(*scaleX, ratioX);
    *scaleY = std::pow(*scaleY, ratioY);
    return 0;
}

float CQVTWaveEditWnd::GetInertiaDeceleration()
{
    return GetTouchDeceleration();
}

void CQVTWaveEditWnd::StepPinch(int steps, CPoint point)
{
    const std::int64_t frame = FrameAt(point.x);
    const double amplitude = Amplitudes().YToAmplitude(point.y);
    while (touchZoomSteps_ != steps) {
        const bool in = steps > touchZoomSteps_;
        // The horizontal calls answer whether a further step is possible,
        // so a step shows in the zoom itself.
        bool stepped = false;
        if (pinchAxis_ == 1) {
            const double before = framesPerPixel();
            in ? ZoomInAt(frame, point.x) : ZoomOutAt(frame, point.x);
            stepped = framesPerPixel() != before;
        } else {
            stepped = (in ? ZoomInVerticalAt(amplitude, point) : ZoomOutVerticalAt(amplitude, point)) != FALSE;
        }
        if (!stepped)
            break;
        touchZoomSteps_ += in ? 1 : -1;
    }
    TakeScrollPositions();
    UpdateSideControls();
    DiscardBackBuffer();
    Invalidate(FALSE);
    Scrolled();
}

HRESULT CQVTWaveEditWnd::OnPinchZoom(float downX, float downY, float, float, float scaleX, float scaleY)
{
    if (!touchActive_)
        return S_OK;
    AdjustPinchScale(&scaleX, &scaleY);
    const int stepsX = PinchSteps(scaleX);
    const int stepsY = PinchSteps(scaleY);
    if (pinchAxis_ == 0)
        pinchAxis_ = stepsX != 0 ? 1 : (stepsY != 0 ? 2 : 0);
    if (pinchAxis_ == 0)
        return S_OK;
    StepPinch(pinchAxis_ == 1 ? stepsX : stepsY, TouchToClient(downX, downY));
    // A pan after the pinch starts from where the fingers are, at the new zoom.
    touchAnchor_.x = static_cast<int>(std::lround(touchX_));
    handOffset_ = 0;
    return S_OK;
}

HRESULT CQVTWaveEditWnd::OnDoubleTap(float x, float y)
{
    // As a sideways pinch of that many steps would, from none.
    pinchAxis_ = 1;
    touchZoomSteps_ = 0;
    StepPinch(std::max(0, GetTouchZoomTimesAtTap()), TouchToClient(x, y));
    return S_OK;
}

LRESULT CQVTWaveEditWnd::OnTouch(WPARAM wParam, LPARAM lParam)
{
    if (IsPlayerBusy())
        return 0;
    const UINT count = LOWORD(wParam);
    const HANDLE input = reinterpret_cast<HANDLE>(lParam);
    std::vector<TOUCHINPUT> inputs(count);
    if (CallGetTouchInputInfo(input, count, inputs.data(), sizeof(TOUCHINPUT)))
        DispatchTouchInputs(count, inputs.data());
    Invalidate(FALSE);
    CallCloseTouchInputHandle(input);
    return 0;
}

void CQVTWaveEditWnd::OnDestroy()
{
    if (IsTouchRegistered())
        EnableTouch(FALSE, 0);
    CQVTWaveEditor::OnDestroy();
}
