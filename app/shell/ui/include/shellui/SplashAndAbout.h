// The splash window shown while the frame starts and the plug-ins are
// scanned, and the About box of the Help menu.
#pragma once

#include "winui/afxwin.h"

#include <string>

class CQVTOpeningDialog : public CWnd {
public:
    CQVTOpeningDialog();
    ~CQVTOpeningDialog() override;

    using CWnd::Create;
    // A pop-up the size of its picture, centred on the screen and shown.
    BOOL Create(CWnd* pOwner, LPCSTR title = nullptr);
    // An empty first line empties the second too.
    void SetStatusText(LPCSTR first, LPCSTR second);
    const std::string& FirstLine() const { return first_; }
    const std::string& SecondLine() const { return second_; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSize TextSize(const std::string& text);

    CBitmap picture_;
    CSize size_{0, 0};
    CFont font_;
    bool dragging_ = false;
    CPoint last_{0, 0};
    std::string first_, second_;
};

class CQVTAboutDialog : public CDialog {
public:
    explicit CQVTAboutDialog(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // With Ctrl held, flips the dialog colours of the dialogs opened afterwards.
    void OnOK() override;
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap picture_;
    CBrush grey_;
};
