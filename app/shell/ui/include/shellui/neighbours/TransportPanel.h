// The transport panel under the MDI client. Stands in until the mixer and
// transport subsystem exists: a plain dialog bar from template 209 with no
// switches, meters or effect selector behind it.
#pragma once

#include "winui/afxext.h"

constexpr UINT TransportPanelId = 134;

// Stands in for the panel's effect selector until the transport subsystem
// exists: it keeps the chosen entry of the plug-in list, without a display.
class CWaveEffectWnd {
public:
    void ResetToNoEffect() { selected_ = -1; }
    // An Effects menu command: entry id - 38000 becomes the current effect
    // and the active wave editor applies it to its selection; a missing or
    // failed entry, or an editor that refuses, leaves "No Effect" (-1).
    void OnSelectEffect(UINT id);
    int GetSelectedEntry() const { return selected_; }

private:
    int selected_ = -1;
};

class CQVTDialogBar : public CDialogBar {
    DECLARE_DYNAMIC(CQVTDialogBar)
public:
    // Shown from template 209, at the bottom with a top border, id 134.
    BOOL CreatePanel(CFrameWnd* frame);
    // The panel's background width: the template's width while there is no picture.
    int GetBackgroundWidth() const { return m_sizeDefault.cx; }
    void UpdatePlayOptionSwitches() {}
    void UpdateMonitoring() {}
    CWaveEffectWnd& GetEffectWnd() { return m_effect; }

    // Set while the panel's own preview plays.
    BOOL m_bPreviewPlaying = FALSE;

private:
    CWaveEffectWnd m_effect;
};
