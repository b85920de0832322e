// The CD playlist window's equaliser settings: one modeless dialog at a time
// holding the effect panel's graphic-equaliser page, and the entry points
// through which the playlist window opens it, stores it, sets its switch and
// runs its clip LED while the playlist plays.
#pragma once

#include "effectpanels/WaveEffectDialog.h"

class CQVTPlaylistEffectDialog : public CQVTWaveEffectDialog {
public:
    static constexpr UINT_PTR kMeterTimer = 100;
    static constexpr UINT kMeterPeriodMs = 50;

    CQVTPlaylistEffectDialog(int effectIndex, int programIndex);

    BOOL OnInitDialog() override;
    // Enter: the dialog has nothing to process.
    void OnOK() override {}
    void OnCancel() override;
    void PanelParameterChanged(int kind, int index, int value) override;
    bool MeterRunning() const { return meterRunning_; }
    void StartMeter();
    void StopMeter();

protected:
    void PostNcDestroy() override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool meterRunning_ = false;
};

// The open dialog, null while none is open.
CQVTPlaylistEffectDialog* ActivePlaylistEffectDialog();

// Opens the dialog owned by parent and centred on it; 1 when it is open
// (also when it already was), 0 when its window could not be made.
int OpenPlaylistEffectDialog(int effectIndex, int programIndex, CWnd* parent);
// The page's program, parameters and modified mark to "PlaylistEffect.ini".
void SavePlaylistEffectParameters(CQVTPlaylistEffectDialog* dialog);
// The page's power switch; with notify the change reaches the engine.
void SetPlaylistEffectPowerSwitch(CQVTPlaylistEffectDialog* dialog, int state, int notify);
// The playlist started or stopped playing: the open dialog's clip LED
// follows the engine while it plays, and a dialog opened later starts so.
void StartPlaylistEffectMeter();
void StopPlaylistEffectMeter();

// Told of every parameter the panel sends to the playlist effect (the CD
// playlist window follows the power switch).
using PlaylistEffectParameterListener = void (*)(int kind, int index, int value);
void SetPlaylistEffectParameterListener(PlaylistEffectParameterListener listener);
