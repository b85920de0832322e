// The bases of the program's dialogs, property sheets and pages: the grey
// dialog colours (unless the system's are chosen), the sheets' UI font, the
// pages' modified flag and apply step; F1 and the context menu on OK,
// Cancel or a control with a context-help id open its help; and
// ShowMessageBox.
#pragma once

#include "winui/afxwin.h"

#include <string>

class CQVTDialog : public CDialog {
    DECLARE_DYNAMIC(CQVTDialog)
public:
    CQVTDialog();
    explicit CQVTDialog(UINT nIDTemplate, CWnd* pParent = nullptr);

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenuHelp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    // Opens the help for the control with an HTML Help command.
    virtual BOOL OpenHelp(HWND control, UINT command);

    CBrush grey_;
    CBrush white_;
};

class CQVTPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CQVTPropertyPage)
public:
    explicit CQVTPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // Stores the flag and tells the sheet, while changes are reported.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return modified_; }
    BOOL OnApply() override;
    // The page's apply step; by default its OnOK.
    virtual BOOL ApplyPage();

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CBrush grey_;
    CBrush white_;
    BOOL modified_ = FALSE;
    BOOL reportModified_ = TRUE;
};

class CQVTPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CQVTPropertySheet)
public:
    explicit CQVTPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    INT_PTR DoModal() override;
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0) override;

    // The face and size every sheet and page of the program shows.
    static const std::string& SheetFontFace();
    static WORD SheetFontSize();

protected:
    void BuildPropPageArray() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void InstallSheetFont();

    CBrush grey_;
};

// text is a string id when below 65536, else the text itself. The box
// belongs to the main window and carries the application's title; the owner
// and caption arguments are not used.
void ShowMessageBox(CWnd* pOwner, LPCSTR text, UINT nIDCaption, UINT nType);
inline void ShowMessageBox(CWnd* pOwner, UINT nIDText, UINT nIDCaption, UINT nType)
{
    ShowMessageBox(pOwner, MAKEINTRESOURCE(nIDText), nIDCaption, nType);
}
