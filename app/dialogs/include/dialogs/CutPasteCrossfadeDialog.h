// The modeless Cut or Paste with Cross Fade window: the length and shape of
// the cross-fade that the editor's cut and paste with cross-fade use, and
// buttons that send those two commands to the main frame.
#pragma once

#include "shellui/CutPasteCrossfadeWindow.h"

class CWaveCutPasteCrossfadeDlg : public CutPasteCrossfadeWindow {
public:
    CWaveCutPasteCrossfadeDlg();

    BOOL CreateWindowFor(CWnd* parent) override;
    void EnableCutButton(BOOL enable) override;
    void EnablePasteButton(BOOL enable) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The typed time limited to 0..2000 ms (empty or below 1 is 0).
    static int LimitTime(const char* text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTypeClicked(UINT id);
    afx_msg void OnTimeKillFocus();
    afx_msg void OnCut();
    afx_msg void OnPaste();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void CommitTime();
    void DrawPicture(CDC& dc, int beside, bool curve);

    CWnd* owner_ = nullptr;
};

// Registers the window's maker with the main frame.
void RegisterCutPasteCrossfadeWindow();
