// The edit window's two zoom sliders beside its scroll bars: the horizontal
// one over the frames-per-pixel steps from 1/64, the vertical one over the
// amplitude factors 1 to 128; moving one zooms step by step to its place.
#include "editorwindow/EditWindow.h"

#include "editorviews/ViewZoom.h"

#include <cmath>

namespace {

constexpr UINT kHorizontalSliderId = 32886;
constexpr UINT kVerticalSliderId = 500;
constexpr int kVerticalSteps = 8; // factors 1, 2, ... 128

// The index k of 1/64 x 2^k; 0 when the zoom is none of them.
int HorizontalIndex(double framesPerPixel)
{
    const double k = std::log2(framesPerPixel / kMinFramesPerPixel);
    const double whole = std::round(k);
    return std::abs(k - whole) < 1e-9 && whole >= 0 ? static_cast<int>(whole) : 0;
}

// How many of the steps 1/64 x 2^k lie below twice the widest zoom.
int HorizontalSteps(std::int64_t maxFramesPerPixel)
{
    int n = 0;
    for (double z = kMinFramesPerPixel; z < 2.0 * static_cast<double>(maxFramesPerPixel); z *= 2)
        ++n;
    return n;
}

} // namespace

int CQVTWaveEditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTWaveEditor::OnCreate(lpCreateStruct) == -1)
        return -1;
    horizontalSlider_.Create(CRect(0, 0, 0, 0), this, 0, 1, kHorizontalSliderId, FALSE, FALSE, FALSE);
    verticalSlider_.Create(CRect(0, 0, 0, 0), this, 0, kVerticalSteps - 1, kVerticalSliderId, TRUE, FALSE, FALSE);
    tip_.Create(this);
    tip_.AddTool(this, "");
    tip_.Activate(FALSE);
    UpdateSideControls();
    if (TouchInputEnabled)
        EnableTouch(TRUE, 0);
    return 0;
}

void CQVTWaveEditWnd::PlaceScrollBars(int cx, int cy)
{
    const int thick = ::GetSystemMetrics(SM_CXVSCROLL);
    const int high = ::GetSystemMetrics(SM_CYHSCROLL);
    const int sliderWidth = horizontalSlider_.m_hWnd ? horizontalSlider_.GetBackgroundWidth() : 0;
    const int sliderHeight = verticalSlider_.m_hWnd ? verticalSlider_.GetBackgroundHeight() : 0;
    if (HorizontalBar().m_hWnd)
        HorizontalBar().MoveWindow(0, cy - high, std::max(0, cx - sliderWidth - thick), high);
    if (horizontalSlider_.m_hWnd)
        horizontalSlider_.MoveWindow(std::max(0, cx - sliderWidth - thick), cy - high, sliderWidth, high);
    if (VerticalBar().m_hWnd)
        VerticalBar().MoveWindow(cx - thick, 0, thick, std::max(0, cy - sliderHeight - high));
    if (verticalSlider_.m_hWnd)
        verticalSlider_.MoveWindow(cx - thick, std::max(0, cy - sliderHeight - high), thick, sliderHeight);
}

void CQVTWaveEditWnd::UpdateSideControls()
{
    ClampZoom();
    if (horizontalSlider_.m_hWnd) {
        horizontalSlider_.SetRange(0, std::max(0, HorizontalSteps(maxFramesPerPixel()) - 1), TRUE);
        horizontalSlider_.SetPos(HorizontalIndex(framesPerPixel()));
    }
    if (verticalSlider_.m_hWnd)
        verticalSlider_.SetPos(verticalZoom().level);
}

LRESULT CQVTWaveEditWnd::OnSliderPosition(WPARAM id, LPARAM position)
{
    if (id == kHorizontalSliderId) {
        const double target = kMinFramesPerPixel * std::ldexp(1.0, static_cast<int>(position));
        while (framesPerPixel() < target && ZoomOut() != FALSE && framesPerPixel() < target) {
        }
        while (framesPerPixel() > target && ZoomIn() != FALSE && framesPerPixel() > target) {
        }
    } else if (id == kVerticalSliderId) {
        const int target = static_cast<int>(position);
        while (verticalZoom().level < target && ZoomInVertical() != FALSE) {
        }
        while (verticalZoom().level > target && ZoomOutVertical() != FALSE) {
        }
    }
    UpdateSideControls();
    Invalidate(FALSE);
    Scrolled();
    return 0;
}
