// The recent-file list: entries in the profile, and their menu items.
#include "winui/CmdTarget.h"
#include "winui/Menu.h"
#include "winui/RecentFileList.h"
#include "winui/WinApp.h"

#include <algorithm>
#include <unistd.h>

namespace {

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash);
}

// The path shortened to at most max characters: the root, "...", and as many
// trailing folders as fit; the file name is kept whole.
CString Abbreviate(const CString& path, int max)
{
    if (max <= 0 || path.GetLength() <= max)
        return path;
    const int cut = path.ReverseFind('/');
    const CString name = path.Mid(cut + 1);
    const CString head = path.Left(1) == "/" ? "/..." : "...";
    CString tail = "/" + name;
    CString rest = cut < 0 ? CString() : path.Left(cut);
    for (int slash; (slash = rest.ReverseFind('/')) >= 0; rest = rest.Left(slash)) {
        const CString folder = rest.Mid(slash);
        if (head.GetLength() + folder.GetLength() + tail.GetLength() > max)
            break;
        tail = folder + tail;
    }
    return head.GetLength() + tail.GetLength() <= max ? head + tail : name;
}

CString EscapeAmpersands(CString text)
{
    text.Replace("&", "&&");
    return text;
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::max(nSize, 0)),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<size_t>(std::max(nSize, 0)))
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nSize ? m_arrNames[static_cast<size_t>(nIndex)] : CString();
}

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    const CString path(lpszPathName);
    auto same = std::find(m_arrNames.begin(), m_arrNames.end(), path);
    if (same == m_arrNames.end())
        same = m_arrNames.end() - 1; // the oldest goes
    std::rotate(m_arrNames.begin(), same, same + 1);
    m_arrNames.front() = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    const CString path = (*this)[nIndex];
    if (path.IsEmpty())
        return FALSE;
    const CString current = CString(lpszCurDir, std::max(nCurDir, 0));
    if (!current.IsEmpty() && FolderOf(path) == current)
        strName = path.Mid(current.GetLength() + 1);
    else if (m_nMaxDisplayLength > 0)
        strName = Abbreviate(path, m_nMaxDisplayLength);
    else
        strName = path;
    if (!bAtLeastName && strName.GetLength() > m_nMaxDisplayLength && m_nMaxDisplayLength > 0)
        strName.Empty();
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (m_strOriginal.IsEmpty() && menu) {
        std::string text;
        menu->GetMenuString(pCmdUI->m_nIndex, text, MF_BYPOSITION);
        m_strOriginal = text.c_str();
    }
    if (m_arrNames.empty() || m_arrNames.front().IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!menu)
        return;
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);

    char cwd[4096];
    const char* dir = getcwd(cwd, sizeof cwd);
    const int dirLength = dir ? static_cast<int>(std::char_traits<char>::length(dir)) : 0;
    int added = 0;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, dir, dirLength))
            break;
        CString text;
        // "&1".."&9", then "1&0", then plain numbers.
        const int n = i + 1;
        if (n < 10)
            text.Format("&%d %s", n, static_cast<LPCSTR>(EscapeAmpersands(name)));
        else if (n == 10)
            text.Format("1&0 %s", static_cast<LPCSTR>(EscapeAmpersands(name)));
        else
            text.Format("%d %s", n, static_cast<LPCSTR>(EscapeAmpersands(name)));
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(added), MF_STRING | MF_BYPOSITION,
                         pCmdUI->m_nID + static_cast<UINT>(i), text);
        ++added;
    }
    // The menu's update continues after the last item added.
    pCmdUI->m_nIndex += static_cast<UINT>(added - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[static_cast<size_t>(i)] = app->GetProfileString(m_strSectionName, entry, "");
    }
    // Gaps left by hand-edited profiles close up.
    std::stable_partition(m_arrNames.begin(), m_arrNames.end(), [](const CString& s) { return !s.IsEmpty(); });
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        const CString& name = m_arrNames[static_cast<size_t>(i)];
        if (name.IsEmpty())
            break;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        app->WriteProfileString(m_strSectionName, entry, name);
    }
}
