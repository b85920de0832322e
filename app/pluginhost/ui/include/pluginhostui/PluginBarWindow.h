// A window with the plug-in header bar on top, as the slot editor window and
// the effect dialog are: the bar's clicks, renaming, program commands,
// switches and painting are handled here; the window adds its own switches.
#pragma once

#include "pluginhostui/HeaderBar.h"
#include "winui/afxwin.h"

class CPluginBarWindow : public CWnd {
public:
    // Both windows' rename edits send this command on Enter.
    static constexpr UINT kRenameCommand = 202;

    virtual void RefreshProgramName() = 0;
    int GetBarWidth() const { return bar_.Width(); }
    int GetBarHeight() const { return bar_.Height(); }
    const std::string& ProgramName() const { return bar_.ProgramName(); }

protected:
    // A switch that is not the bar's.
    virtual void OnOwnSwitch(UINT id) = 0;
    // While true the file and preset switches do nothing.
    virtual bool FilesRefused() const { return false; }

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRenameEnd();
    afx_msg void OnProgramCommand(UINT id);
    afx_msg LRESULT OnSwitch(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    PluginHeaderBar bar_;
};
