// Tool bars: a row of buttons with images from an image list, each sending
// its command to the frame when clicked, greyed and checked by the commands'
// CCmdUI handlers, with tool tips and prompts from the string table.
#pragma once

#include "winui/ControlBar.h"
#include "winui/ImageList.h"

#include <vector>

#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10

// Button styles of CToolBar: the control's style in the low word, its state
// in the high word (TBBS_DISABLED is the enabled state inverted).
#define TBBS_BUTTON 0x00000000u
#define TBBS_SEPARATOR 0x00000001u
#define TBBS_CHECKBOX 0x00000002u
#define TBBS_GROUP 0x00000004u
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x00010000u
#define TBBS_PRESSED 0x00020000u
#define TBBS_DISABLED 0x00040000u
#define TBBS_HIDDEN 0x00080000u
#define TBBS_INDETERMINATE 0x00100000u

class CToolBar;

// The tool-bar control inside a CToolBar: the same window, seen through the
// control's own calls.
class WINUI_API CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    // The bar keeps a copy of the list, so the caller's list may go; there is
    // no earlier list object to hand back, so the result is null.
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* SetDisabledImageList(CImageList* pImageList);
    HIMAGELIST GetImageList() const;
    HIMAGELIST GetDisabledImageList() const;
    // The index of the button under the point (client coordinates); negative
    // for a separator (-1 - index) or for no button (-1 - count).
    int HitTest(LPPOINT ppt) const;
    int GetButtonCount() const;
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL PressButton(int nID, BOOL bPress = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    BOOL IsButtonPressed(int nID) const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;

private:
    CToolBar* Bar() const;
};

class WINUI_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // Buttons for the ids in order; ID_SEPARATOR makes a separator. The
    // buttons take the images 0, 1, 2... in order. A null array makes
    // nIDCount buttons without ids.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // Button 25 by 23 with images 18 by 17, for example; the image must fit the button.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    CToolBarCtrl& GetToolBarCtrl() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, CRect* pRect) const override;

protected:
    void DoPaint(CDC* pDC) override;
    // The bar's buttons from its left (or top) edge, for the orientation.
    void LayoutButtons(BOOL bHorz);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id;
        UINT style; // TBBS_ style and state bits
        int image;
        CRect rect;
    };
    int ButtonAt(CPoint point) const;
    void SetState(int nIndex, UINT nStateBit, bool on);

    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    HIMAGELIST m_hImages = nullptr;
    HIMAGELIST m_hDisabledImages = nullptr;
    int m_nPressed = -1; // the button held down with the mouse
    bool m_bLayoutHorz = true;
    mutable CToolBarCtrl m_ctrl;
    friend class CToolBarCtrl;
};
