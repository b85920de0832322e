// The "General Settings" and "Recording/Playback" pages of the options sheet.
// Each copies the process-wide values when it is made and writes them back to
// "Settings" of the settings file on Apply.
#pragma once

#include "shellui/DialogBases.h"

#include "shell/StartupSettings.h"

class CQVTGeneralSettingPage : public CQVTPropertyPage {
public:
    CQVTGeneralSettingPage();

    BOOL OnInitDialog() override;
    BOOL ApplyPage() override;

protected:
    afx_msg void OnControlClicked(UINT nID);
    afx_msg void OnDeleteFileHistory();
    DECLARE_MESSAGE_MAP()

private:
    int playScrollMode_, zoomBase_, newFileSkip_, toolTipText_, noDisplaySleep_, noMakeSes_;
};

class CQVTRecModeSettingPage : public CQVTPropertyPage {
public:
    CQVTRecModeSettingPage();

    BOOL OnInitDialog() override;
    BOOL ApplyPage() override;

protected:
    afx_msg void OnControlClicked(UINT nID);
    afx_msg void OnChanged();
    DECLARE_MESSAGE_MAP()

private:
    int drawWaveAtRec_, preRollSeconds_, selectLoopPlay_, selectStartPlay_, saveBackground_;
};

// The DrawWaveAtRec value the peak cache and the editor's drawing read.
int GetDrawWaveAtRec();

// Deletes the recent-file commands 57617 up to 57616 + capacity - 1 from the
// first submenu; the first one stays as the list's placeholder.
void RemoveRecentFileMenuItems(HMENU menu, int capacity);
