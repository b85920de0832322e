// CFileDialog: the record of the class library's file dialogs, the paths it
// hands back, and the notifications its window sends.
#include "FileDialogWindow.h"

#include "../Session.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace winui::detail {
namespace {

std::mutex responderMutex;
FileDialogResponder responder;
thread_local DWORD lastError = 0;

} // namespace

void SetFileDialogError(DWORD error)
{
    lastError = error;
}

FileDialogResponder CurrentFileDialogResponder()
{
    std::lock_guard lock(responderMutex);
    return responder;
}

} // namespace winui::detail

namespace winui {

FileDialogResponder SetFileDialogResponder(FileDialogResponder next)
{
    std::lock_guard lock(detail::responderMutex);
    return std::exchange(detail::responder, std::move(next));
}

} // namespace winui

DWORD CommDlgExtendedError()
{
    return winui::detail::lastError;
}

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), fileBuffer_(260, '\0'), defExt_(lpszDefExt ? lpszDefExt : "")
{
    m_pParentWnd = pParentWnd;
    if (lpszFileName)
        std::strncpy(fileBuffer_.data(), lpszFileName, fileBuffer_.size() - 1);
    // "Text|*.x||": the bars become NULs, the double bar the end.
    if (lpszFilter) {
        filter_ = lpszFilter;
        for (char& c : filter_)
            if (c == '|')
                c = '\0';
        filter_.push_back('\0');
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFilter = lpszFilter ? filter_.c_str() : nullptr;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = fileBuffer_.data();
    m_ofn.nMaxFile = static_cast<DWORD>(fileBuffer_.size());
    m_ofn.lpstrDefExt = lpszDefExt ? defExt_.c_str() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
}

INT_PTR CFileDialog::DoModal()
{
    if (winui::detail::Headless() && !winui::detail::CurrentFileDialogResponder()) {
        std::fprintf(stderr, "file dialog without a display: cancelled\n");
        winui::detail::SetFileDialogError(0);
        return IDCANCEL;
    }
    winui::detail::FileDialogWindow window(*this, m_bOpenFileDialog != FALSE, m_pParentWnd);
    const INT_PTR result = window.DoModal();
    return result == IDOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    return path.Mid(path.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd)
        if (auto* window = dynamic_cast<winui::detail::FileDialogWindow*>(GetParent()))
            return CString(window->Folder());
    const CString path = GetPathName();
    const int slash = path.ReverseFind('/');
    return slash <= 0 ? CString(slash == 0 ? "/" : "") : path.Left(slash);
}

BOOL CFileDialog::GetReadOnlyPref() const
{
    return (m_ofn.Flags & OFN_READONLY) != 0;
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* buffer = m_ofn.lpstrFile;
    const char* at = reinterpret_cast<const char*>(pos);
    if (!at || !buffer) {
        pos = nullptr;
        return CString();
    }
    const size_t first = std::strlen(buffer);
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || (at == buffer && buffer[first + 1] == '\0')) {
        pos = nullptr; // one path alone
        return CString(buffer);
    }
    if (at == buffer)
        at = buffer + first + 1;
    const CString name(at);
    const char* next = at + std::strlen(at) + 1;
    pos = *next ? reinterpret_cast<POSITION>(const_cast<char*>(next)) : nullptr;
    CString folder(buffer);
    return folder == "/" ? "/" + name : folder + "/" + name;
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    if (CWnd* window = GetParent())
        window->SetDlgItemText(nID, lpsz);
}

BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

void CFileDialog::OnInitDone() {}

void CFileDialog::OnFileNameChange() {}

void CFileDialog::OnFolderChange() {}

void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        break;
    case CDN_SELCHANGE:
        OnFileNameChange();
        break;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        break;
    case CDN_TYPECHANGE:
        OnTypeChange();
        break;
    case CDN_FILEOK:
        *pResult = OnFileNameOK();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}
