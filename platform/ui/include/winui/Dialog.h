// CDialog: dialogs built from templates, modal (DoModal) or modeless (Create).
#pragma once

#include "winui/Resources.h"
#include "winui/Wnd.h"

class WINUI_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    using CWnd::Create;
    // A modeless dialog from the template.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const winui::res::Dialog* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // A modal dialog from a template in memory rather than a resource.
    BOOL InitModalIndirect(const winui::res::Dialog* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog with its owner disabled until EndDialog; the value given
    // to EndDialog, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    // Dialog units of this dialog's font to pixels.
    BOOL MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The help context; the template's id to begin with.
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFrom(const winui::res::Dialog* tpl, CWnd* pParentWnd);

    UINT m_nIDTemplate = 0;
    const winui::res::Dialog* m_lpDialogTemplate = nullptr;
    bool m_bModal = false;
    bool m_bEnded = false;
    int m_nModalResult = -1;
    SIZE m_baseUnits{0, 0};
};
