// Property sheets: pages from dialog templates under a row of tabs, with OK,
// Cancel and Apply. The sheet talks to its pages with PSN_ notifications
// (WM_NOTIFY with a PSHNOTIFY), which CPropertyPage turns into its virtuals;
// pages tell the sheet of changes with PSM_CHANGED / PSM_UNCHANGED, which
// enable and disable Apply.
#pragma once

#include "winui/CString.h"
#include "winui/DialogTemplate.h"
#include "winui/Dialog.h"
#include "winui/TabCtrl.h"

#include <memory>
#include <vector>

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// PSN_APPLY answers.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSBTN_OK 1
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5

#define ID_APPLY_NOW 0x3021
#define IDHELP 9

// Sheet header flags.
#define PSH_DEFAULT 0x00000000
#define PSH_HASHELP 0x00000200
#define PSH_USECALLBACK 0x00000100
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_WIZARD 0x00000020
#define PSH_WIZARD97 0x01000000
#define PSH_MODELESS 0x00000400

// The sheet's callback: PSCB_PRECREATE hands it the sheet's own template
// (a winui::res::Dialog*, writable) before the window is made.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2
using PFNPROPSHEETCALLBACK = int (*)(HWND hwndDlg, UINT uMsg, LPARAM lParam);

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    UINT nIDTemplate;
    // With PSP_DLGINDIRECT the page is built from this template.
    winui::res::Dialog* pResource;
    LPCSTR pszTitle;
    LPARAM lParam;
};

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
    PROPSHEETPAGE* ppsp; // filled by BuildPropPageArray
    PFNPROPSHEETCALLBACK pfnCallback;
};

class CPropertySheet;

class WINUI_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // Tells the sheet that the page changed (Apply enabled) or not.
    void SetModified(BOOL bChanged = TRUE);

    // TRUE accepts the activation.
    virtual BOOL OnSetActive();
    // FALSE keeps the page (its data are not valid).
    virtual BOOL OnKillActive();
    // Called for every page made when OK or Apply is chosen; FALSE keeps
    // the sheet open on this page. The default calls OnOK.
    virtual BOOL OnApply();
    // When the sheet is cancelled; the default calls OnCancel.
    virtual void OnReset();
    // FALSE refuses the Cancel.
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGE m_psp{};
    CString m_strCaption;

protected:
    // The sheet holding the page, while it is in one.
    CPropertySheet* GetSheet() const;
    friend class CPropertySheet;

private:
    CPropertySheet* sheet_ = nullptr;
    std::unique_ptr<CDialogTemplate> template_;
};

class WINUI_API CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption = 0, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // As choosing its tab: FALSE when the page left refuses or the index is wrong.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
    // PSBTN_OK, PSBTN_APPLYNOW, PSBTN_CANCEL as if the button was chosen.
    BOOL PressButton(int nButton);
    void EndDialog(int nEndID);

    INT_PTR DoModal() override;
    // A modeless sheet.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh{};

protected:
    // Fills m_psh.ppsp with one record per page, each with a writable copy
    // of its template (PSP_DLGINDIRECT), before the pages are made.
    virtual void BuildPropPageArray();
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnUnchanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTabControl(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Init(UINT iSelectPage, CWnd* pParentWnd);
    BOOL Prepare();
    bool MakePage(int index);
    bool Activate(int index);
    bool LeaveActive();
    // Every page made, after the active one agreed to leave; closing: OK rather than Apply.
    bool ApplyAll(bool closing);
    void DoOk();
    void DoCancel();
    void UpdateApply();
    SIZE PageSize(int index) const;

    std::vector<CPropertyPage*> pages_;
    std::vector<PROPSHEETPAGE> records_;
    std::vector<bool> changed_;
    CTabCtrl tab_;
    std::vector<std::unique_ptr<CWnd>> buttons_;
    int active_ = -1;
    CString caption_;
    winui::res::Dialog sheetTemplate_{};
    bool modeless_ = false;
};
