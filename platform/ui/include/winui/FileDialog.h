// File dialogs of our own (open and save), drawn with the layer's controls.
// As the class library's explorer-style dialogs do, the CFileDialog object
// is a child dialog inside the visible dialog window: its OnInitDialog, its
// message map and the CDN_ notifications reach it there, and GetParent()
// is the window with the standard controls (the file list is control 1121,
// the name edit 1152, the type combo 1136). Without a display a test scripts
// the user's answer; with neither display nor script the dialog cancels.
#pragma once

#include "winui/CString.h"
#include "winui/Dialog.h"

#include <functional>
#include <string>
#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// Notifications to the CFileDialog window (WM_NOTIFY with an OFNOTIFY).
#define CDN_FIRST (0U - 601U)
#define CDN_INITDONE (CDN_FIRST - 0)
#define CDN_SELCHANGE (CDN_FIRST - 1)
#define CDN_FOLDERCHANGE (CDN_FIRST - 2)
#define CDN_FILEOK (CDN_FIRST - 4)
#define CDN_TYPECHANGE (CDN_FIRST - 5)

// Ids of the visible dialog's controls. The file list (WC_FILEVIEW) holds a
// list view of the entries (IDC_FILEDLG_ITEMS) whose notifications it passes
// on to the dialog; the view box sends the list the view commands.
#define WC_FILEVIEW "SHELLDLL_DefView"
#define IDC_FILEDLG_LIST 1121 // lst2
#define IDC_FILEDLG_ITEMS 1
#define IDC_FILEDLG_VIEW 1139
#define IDC_FILEDLG_NAME 1152 // edt1
#define IDC_FILEDLG_TYPE 1136 // cmb1
#define IDC_FILEDLG_FOLDER 1137 // cmb2
#define IDC_FILEDLG_READONLY 1040 // chx1
#define IDC_FILEDLG_UP 1141
#define IDC_FILEDLG_HOME 1142

// View commands (WM_COMMAND, lParam 0) to the file list. Thumbnails are
// large icons that show each picture file (PNG, JPEG, GIF) scaled down;
// tiles show as large icons. The list keeps the command as its mode.
#define FCIDM_SHVIEW_LARGEICON 28713
#define FCIDM_SHVIEW_SMALLICON 28714
#define FCIDM_SHVIEW_LIST 28715
#define FCIDM_SHVIEW_REPORT 28716
#define FCIDM_SHVIEW_THUMBNAIL 28717
#define FCIDM_SHVIEW_TILE 28718
// Ours: the file list answers with the view command it shows (28715, the
// list, at first).
#define FDM_GETVIEWMODE (WM_USER + 0x320)
// Ours: the notification code of the WM_COMMAND that the file list sends
// its parent after each view command.
#define FDN_VIEWCHANGED 0x7F21

// CommDlgExtendedError values.
#define FNERR_BUFFERTOOSMALL 0x3003
#define FNERR_INVALIDFILENAME 0x3002

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of NUL-ended texts, an empty text ends them
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // from 1
    // In: the initial name; out: the path, or with several files the folder,
    // then each name, each NUL-ended, then one more NUL.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

struct OFNOTIFY {
    NMHDR hdr;
    LPOPENFILENAME lpOFN;
    LPSTR pszFile;
};

using POSITION = struct POSITION__*;

// The error of the last file dialog of this thread that failed; 0 after one
// that ended normally (also by Cancel).
WINUI_API DWORD CommDlgExtendedError();

class WINUI_API CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Wave (*.wav)|*.wav|All files (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = FALSE);

    OPENFILENAME m_ofn{};
    BOOL m_bOpenFileDialog;

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;

    // After OK: the chosen file; with several files their folder (walk them
    // with GetStartPosition and GetNextPathName).
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const;
    // The chosen paths in order.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // While the dialog is open: the folder shown and the name typed.
    void SetControlText(int nID, LPCSTR lpsz);

protected:
    // Nonzero refuses the chosen names (the dialog stays open).
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    std::string fileBuffer_;
    std::string filter_;
    std::string defExt_;
};

namespace winui {

struct FileDialogRequest {
    HWND dialog; // the visible dialog window, already initialised
    bool open;
    std::string title;
    std::string folder;
    std::string fileName;
    std::vector<std::pair<std::string, std::string>> filters; // description, patterns
    int filterIndex; // from 1
    DWORD flags;
};

struct FileDialogAnswer {
    int result = IDCANCEL; // IDOK chooses the names as if typed and confirmed
    std::string folder;    // empty: the folder shown
    std::vector<std::string> names; // relative to the folder, or absolute
    int filterIndex = 0;   // 0: unchanged
};

// Answers file and folder dialogs instead of the user; returns the one it
// replaces. An answer the dialog refuses (a file that must exist and does
// not) cancels it, so a script never hangs the dialog.
using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogRequest&)>;
WINUI_API FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

} // namespace winui
