// Dialog bars: a control bar whose contents come from a dialog template; its
// controls' commands go to the frame, and they are enabled through CCmdUI.
#pragma once

#include "winui/ControlBar.h"

class WINUI_API CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeDefault; // the template's size in pixels
};
