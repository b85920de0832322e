// The transport and information bar docked under the MDI client: transport
// buttons, play options, the position display, the jog dial, the realtime
// effect selector and the two-row level meter. It plays nothing itself: the
// active wave editor and the audio controller do, and an idle task mirrors
// their state into the controls.
#pragma once

#include <array>

#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "shellui/TransportPanel.h"
#include "transportbar/EffectSelector.h"
#include "transportbar/JogDial.h"
#include "transportbar/PositionDisplay.h"

#include <cstdint>

class CQVTTransportBar : public CQVTDialogBar {
public:
    enum : UINT {
        kGoToStart = 33051,
        kRewind = 33052,
        kFastForward = 33053,
        kRecord = 33054,
        kStop = 33055,
        kPlay = 33056,
        kPositionDisplay = 33057,
        kEffectSelector = 33058,
        kJogDial = 33059,
        kGoToEnd = 33060,
        kPauseRecord = 33061,
        kPeakHold = 33062,
        kStopReturn = 33064,
        kInputMonitor = 33065,
        kLoop = 32945,
        kSelectPlay = 32946,
        kRecordOver = 32947,
    };
    static constexpr UINT_PTR kMeterTimer = 203;
    static constexpr UINT kMeterPeriodMs = 25;
    static constexpr UINT kMonitorStateMessage = 0x742;
    static constexpr int kMeterLeft = 24;
    static constexpr int kMeterTop = 102;

    CQVTTransportBar();
    ~CQVTTransportBar() override;

    BOOL CreatePanel(CFrameWnd* frame) override;
    int GetBackgroundWidth() const override;
    void UpdatePlayOptionSwitches() override;
    void UpdateMonitoring() override;
    void RefreshPositionDisplay() override;
    void InvalidatePositionDisplay() override;
    void SetTimerRecordingMark(BOOL on) override { position_.SetTimerIndicator(on); }
    void SelectEffect(UINT id) override { effect_.OnSelectEffect(id); }
    void ResetEffectToNone() override { effect_.ResetToNoEffect(); }
    int GetSelectedEffect() const override { return effect_.GetSelectedIndex(); }
    void SyncMixerSwitch(BOOL shown) override { effect_.SetMixerSwitch(shown); }
    void SyncMediaBrowserSwitch(BOOL shown) override { effect_.SetMediaBrowserSwitch(shown); }

    // Starts or stops the meter timer and input monitoring; TRUE when the timer ran before.
    BOOL EnableMeterMonitoring(BOOL on);
    BOOL IsMeterRunning() const { return meterTimer_ != 0; }
    // The timer's work: levels read, peaks raised, meter drawn.
    void MeterTick();
    // The meter as it would be drawn now, into dc at (0, 0), 839 x 17.
    void PaintMeter(CDC& dc);
    double GetLeftLevel() const { return leftLevel_; }
    double GetRightLevel() const { return rightLevel_; }
    double GetLeftPeak() const { return leftPeak_; }
    double GetRightPeak() const { return rightPeak_; }

    // The idle task's work: the controls follow the editor and the controller.
    void UpdateTransportState();

    CWaveInfoWnd& GetPositionDisplay() { return position_; }
    CJogDialWnd& GetJogDial() { return jog_; }
    CWaveEffectWnd& GetEffectSelector() { return effect_; }
    CQVTBitmapSwitch2& GetSwitch(UINT id);
    CQVTBitmapButton256& GetButton(UINT id);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateChildren();
    void RepositionChildren();
    void PaintBackground(CDC& dc);
    void OnTransportButton(UINT id, LPARAM phase);
    void Cue(int sign, LPARAM phase);
    void OnSwitchChanged(UINT id, int state);
    void OnMonitorState(WPARAM code, LPARAM source);
    void ReadLevels();
    void DrawLevelMeter();
    std::array<int, 4> MeterPicture() const;
    static void OnIdleTask();

    CQVTBitmap meterStrip_, tile_, leftEnd_, rightEnd_;
    CQVTBitmap playOff_, playOn_, playDis_, recordOff_, recordOn_, recordDis_, pauseOff_, pauseOn_, pauseDis_;
    CQVTBitmap loopOff_, loopOn_, loopDis_, overOff_, overOn_, optionDis_, selOff_, selOn_;
    CQVTBitmap peakOff_, peakOn_, monitorOff_, monitorOn_, monitorDis_;
    CQVTBitmapSwitch2 play_, record_, pause_;
    CQVTBitmapButton256 goToStart_, rewind_, fastForward_, goToEnd_, stop_, stopReturn_;
    CWaveInfoWnd position_;
    float savedRate_ = 1.0f;
    BOOL rateSaved_ = FALSE;
    UINT_PTR meterTimer_ = 0;
    double rightLevel_ = 0, leftLevel_ = 0, leftPeak_ = 0, rightPeak_ = 0;
    // The lit widths and peak marks (left, right) the meter shows; a tick that
    // would show the same draws nothing.
    std::array<int, 4> meterShown_{-1, -1, -1, -1};
    BOOL peakHold_ = TRUE;
    CQVTBitmapSwitch2 peakHoldSwitch_, inputMonitor_, recordOver_, loop_, selectPlay_;
    BOOL laidOut_ = FALSE;
    std::uint16_t stateCache_ = 0xFFFF;
    int cachedRate_ = 44100;
    int cachedBits_ = 16;
    int cachedChannels_ = 1;
    BOOL noEditor_ = FALSE;
    CWaveEffectWnd effect_;
    CJogDialWnd jog_;
    // Whether the editor played when this press of a cue button began.
    BOOL cueWasPlaying_ = FALSE;
    BOOL idleTaskAdded_ = FALSE;
};

// The bar the frame made, or null.
CQVTTransportBar* GetTransportBar();
// Registers the bar's maker with the frame.
void RegisterTransportBar();
