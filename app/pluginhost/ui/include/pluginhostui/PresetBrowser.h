// The small pop-up that lists a VST 3 plug-in's preset files as a tree and
// loads the one picked; it closes itself when another window becomes active.
#pragma once

#include "shellui/DialogBases.h"
#include "shellui/PopupTreeWnd.h"

class VSTHandle;

class CVST3PresetBrowser : public CQVTDialog {
public:
    // Tree items carry this plus the preset's index in the handle's list.
    static constexpr DWORD_PTR kFirstItemData = 100;

    // Opens at the rectangle's top-left corner (screen coordinates).
    CVST3PresetBrowser(VSTHandle* handle, const CRect& at);

    // Modeless, without a parent; deletes itself when it closes.
    BOOL CreateBrowser();
    CPopupTreeWnd& Tree() { return tree_; }

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void OnOK() override {}
    void OnCancel() override { CloseOnce(); }
    afx_msg LRESULT OnPresetChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void CloseOnce();

    VSTHandle* handle_;
    CPoint at_;
    CPopupTreeWnd tree_;
    bool open_ = false;
};

// The browser on screen; null when none is.
CVST3PresetBrowser* ShownPresetBrowser();
// Opens a browser for the handle at the rectangle, closing one still shown;
// null when it cannot.
CVST3PresetBrowser* OpenPresetBrowser(VSTHandle* handle, const CRect& screenRect);
