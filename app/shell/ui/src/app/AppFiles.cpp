// Opening files: from the command line, from the recent-file list, and by
// the class library's document route.
#include "shellui/AppObject.h"

#include "frame/FrameFolders.h"
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"
#include "shellui/RecentFileMenu.h"
#include "shellui/WaveEditor.h"

#include "document/FileKinds.h"
#include "resource_app.h"

#include <cstring>

CDocument* CQVTMDIApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    // There are no short names here, so a path is its own long form. It is
    // never cut to the song path's buffer: a cut path could name another file.
    const std::string path = lpszFileName ? lpszFileName : "";
    if (!PathFitsOrTell(path.c_str()))
        return nullptr;
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame && frame->OpenFile(path.c_str(), TRUE) != 0) {
        char* song = CurrentSongPathBuffer();
        std::memcpy(song, path.c_str(), path.size() + 1);
        RememberFileFolder(song);
    } else {
        ShowOpenFailed(path.c_str());
    }
    return nullptr;
}

void CQVTMDIApp::OpenCommandLineFiles()
{
    for (const std::string& path : commandLinePaths_) {
        if (CheckFileSizeForOpen(path.c_str(), -1))
            OpenDocumentFile(path.c_str());
        else
            ShowErrorWithText(IDS_FILE_TOO_BIG, path.c_str());
    }
}

void CQVTMDIApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    UpdateRecentFileMenu(*m_pRecentFileList, pCmdUI, GetLastEditorFileFolder().c_str(), IsPlayerBusy());
}

BOOL CQVTMDIApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    const int index = static_cast<int>(nID - kRecentFileFirstCommand);
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return FALSE;
    if (!PathFitsOrTell(path))
        return TRUE;
    if (!CheckFileSizeForOpen(path, -1)) {
        ShowErrorWithText(IDS_FILE_TOO_BIG, path);
        return TRUE;
    }
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame && frame->OpenFile(path, TRUE) == 0) {
        ShowErrorWithText(IDS_RECENT_FILE_MISSING, path);
        m_pRecentFileList->Remove(index);
    }
    return TRUE;
}
