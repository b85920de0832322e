// The program's file dialogs: the base gives the dialog's boxes, labels and
// buttons the application's UI font; the view-memory dialog opens its file
// list in the view the user chose last under a settings key and keeps the
// one the user leaves it in.
#pragma once

#include "winui/FileDialog.h"
#include "winui/afxwin.h"

#include <string>
#include <vector>

class CQVTFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CQVTFileDialog)
public:
    explicit CQVTFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                            DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                            CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void ApplyUiFont();

    bool fontPending_ = false;
};

// Watches the view commands that reach the dialog's file list.
class CSHELLDLL_DefViewSubClass : public CWnd {
public:
    UINT GetViewMode() const { return viewMode_; }
    void SetViewMode(UINT mode) { viewMode_ = mode; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT viewMode_ = FCIDM_SHVIEW_LIST;
};

class CQVTSpecialListViewFileDialog : public CQVTFileDialog {
    DECLARE_DYNAMIC(CQVTSpecialListViewFileDialog)
public:
    explicit CQVTSpecialListViewFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                                           LPCSTR lpszFileName = nullptr,
                                           DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                           LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CQVTSpecialListViewFileDialog() override;

    // The mode the list opens in without a remembered one, and where the
    // mode is remembered; a null text empties the section or the key, and
    // with either empty nothing is read or written.
    void SetViewModeKey(UINT defaultMode, LPCSTR section, LPCSTR key);
    UINT GetViewMode() const { return listView_.GetViewMode(); }
    // The dialog's own controls whose F1 opens their help.
    void SetHelpControls(std::vector<int> ids) { helpIds_ = std::move(ids); }

protected:
    BOOL OnInitDialog() override;
    // Opens the help for the control with an HTML Help command.
    virtual BOOL OpenHelp(HWND control, UINT command);
    afx_msg LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenuHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowViewMode(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool Remembers() const { return !section_.empty() && !key_.empty(); }

    std::vector<int> helpIds_;
    CSHELLDLL_DefViewSubClass listView_;
    UINT defaultMode_ = FCIDM_SHVIEW_LIST;
    std::string section_;
    std::string key_;
    BOOL xpOrLater_ = FALSE;
};
