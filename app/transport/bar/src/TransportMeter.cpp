// The bar's level meter: the controller's output level plus, while nothing
// plays, its input level, every 25 ms while monitoring runs.
#include "transportbar/TransportBar.h"

#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"
#include "shellui/FrameServices.h"
#include "transport/MeterScale.h"

namespace {

constexpr int kRowHeight = 7;
constexpr int kRightRowTop = 10;
constexpr int kMeterHeight = 17;
constexpr int kLitRowTop = 17;
constexpr int kShownWidth = 839;

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

} // namespace

BOOL CQVTTransportBar::EnableMeterMonitoring(BOOL on)
{
    const BOOL wasRunning = meterTimer_ != 0;
    if (on && !meterTimer_)
        meterTimer_ = SetTimer(kMeterTimer, kMeterPeriodMs, nullptr);
    else if (!on && meterTimer_) {
        KillTimer(kMeterTimer);
        meterTimer_ = 0;
    }
    if (CWaveOperationController* controller = Controller())
        controller->RegisterMonitorWindow(m_hWnd, on);
    return wasRunning;
}

// The bar's own visibility, not its frame's: the frame restores its bars
// before it is shown itself.
void CQVTTransportBar::UpdateMonitoring()
{
    EnableMeterMonitoring(m_hWnd && (GetStyle() & WS_VISIBLE) != 0);
}

void CQVTTransportBar::ReadLevels()
{
    QVTFLOATMETER input{0, 0}, output{0, 0};
    if (CWaveOperationController* controller = Controller()) {
        if (!controller->GetOutputOperation() && !controller->IsMidiPlaying())
            controller->GetInputMeter(&input);
        controller->GetOutputMeter(&output);
    }
    // The engine's meters are linear with 1.0 as full scale.
    leftLevel_ = output.left + input.left;
    rightLevel_ = output.right + input.right;
}

void CQVTTransportBar::MeterTick()
{
    if (IsCdBurnInProgress() || IsCdRipInProgress())
        return;
    ReadLevels();
    if (peakHold_) {
        leftPeak_ = std::max(leftPeak_, leftLevel_);
        rightPeak_ = std::max(rightPeak_, rightLevel_);
    }
    DrawLevelMeter();
}

void CQVTTransportBar::OnMonitorState(WPARAM code, LPARAM source)
{
    if (source != 1)
        return;
    if (code == 3 && !meterTimer_) {
        meterTimer_ = SetTimer(kMeterTimer, kMeterPeriodMs, nullptr);
    } else if ((code == 4 || code == 5) && meterTimer_) {
        KillTimer(kMeterTimer);
        meterTimer_ = 0;
        leftLevel_ = rightLevel_ = 0;
        DrawLevelMeter();
    }
}

std::array<int, 4> CQVTTransportBar::MeterPicture() const
{
    const double levels[2] = {leftLevel_, rightLevel_};
    const double peaks[2] = {leftPeak_, rightPeak_};
    std::array<int, 4> picture{};
    for (int row = 0; row < 2; ++row) {
        picture[row] = MeterWidthForLevel(levels[row]);
        picture[2 + row] = peakHold_ ? PeakMarkLeft(MeterWidthForLevel(peaks[row])) : -1;
    }
    return picture;
}

void CQVTTransportBar::PaintMeter(CDC& dc)
{
    CDC strip;
    strip.CreateCompatibleDC(&dc);
    CBitmap* old = strip.SelectObject(&meterStrip_);
    CBitmap off;
    off.CreateCompatibleBitmap(&dc, kMeterWidth, kMeterHeight);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* oldMemory = memory.SelectObject(&off);
    memory.BitBlt(0, 0, kMeterWidth, kMeterHeight, &strip, 0, 0, SRCCOPY);
    const std::array<int, 4> picture = MeterPicture();
    const int tops[2] = {0, kRightRowTop};
    for (int row = 0; row < 2; ++row) {
        if (picture[row] > 0)
            memory.BitBlt(0, tops[row], picture[row], kRowHeight, &strip, 0, kLitRowTop, SRCCOPY);
        if (picture[2 + row] >= 0)
            memory.BitBlt(picture[2 + row], tops[row], 4, kRowHeight, &strip, 839, 0, SRCCOPY);
    }
    meterShown_ = picture;
    dc.BitBlt(0, 0, kShownWidth, kMeterHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldMemory);
    strip.SelectObject(old);
}

void CQVTTransportBar::DrawLevelMeter()
{
    if (!laidOut_ || !m_hWnd || MeterPicture() == meterShown_)
        return;
    CClientDC dc(this);
    dc.SetViewportOrg(kMeterLeft, kMeterTop);
    PaintMeter(dc);
}
