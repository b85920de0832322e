// The transport and information bar under the MDI client, as the frame and
// the editors know it. The transport library builds the bar and the program
// registers its maker, so the shell never links the bar's windows.
#pragma once

#include "winui/afxext.h"

constexpr UINT TransportPanelId = 134;

class CQVTDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CQVTDialogBar)
public:
    // Made from template 209, at the bottom with a top border, id 134.
    virtual BOOL CreatePanel(CFrameWnd* frame) = 0;
    // The width of the bar's left picture: the frame's least width.
    virtual int GetBackgroundWidth() const = 0;
    // Loop playback and Play selected range take their settings again.
    virtual void UpdatePlayOptionSwitches() = 0;
    // Input monitoring and the meter run exactly while the bar is visible.
    virtual void UpdateMonitoring() = 0;
    // The editor's information line repainted: the position digits follow.
    virtual void RefreshPositionDisplay() = 0;
    virtual void InvalidatePositionDisplay() = 0;
    // The information display's timer-recording mark, shown while on.
    virtual void SetTimerRecordingMark(BOOL on) = 0;
    // The effect selector: an Effects menu command (38000 + list entry), or -1 for none.
    virtual void SelectEffect(UINT id) = 0;
    // The plug-in list or the mixer changed: the selector shows "No Effect".
    virtual void ResetEffectToNone() = 0;
    // The list entry of the chosen realtime effect, -1 for none.
    virtual int GetSelectedEffect() const = 0;
    // The mixer window was shown or hidden.
    virtual void SyncMixerSwitch(BOOL shown) = 0;
    virtual void SyncMediaBrowserSwitch(BOOL shown) = 0;

    // Set while the panel's own preview plays.
    BOOL m_bPreviewPlaying = FALSE;
};

using TransportBarMaker = CQVTDialogBar* (*)();
void SetTransportBarMaker(TransportBarMaker maker);
// Null when no maker is registered: the frame then has no transport bar.
CQVTDialogBar* MakeTransportBar();
