#include "shellui/neighbours/WaveEditorWindow.h"

#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"

#include <cstdio>
#include <cstring>
#include <string>

char LastEditorFileFolder[260] = "";

namespace {
WaveEditorMaker editorMaker = nullptr;
}

void SetWaveEditorMaker(WaveEditorMaker maker)
{
    editorMaker = maker;
}

CQVTWaveEditMan* MakeWaveEditor()
{
    return editorMaker ? editorMaker() : new CQVTWaveEditMan;
}

IMPLEMENT_DYNAMIC(CQVTWaveEditMan, CQVTMDIChildWindow)

BEGIN_MESSAGE_MAP(CQVTWaveEditMan, CQVTMDIChildWindow)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTWaveEditMan::CQVTWaveEditMan() = default;
CQVTWaveEditMan::~CQVTWaveEditMan() = default;

BOOL CQVTWaveEditMan::CreateEditorWindow(CQVTMDIFrame* frame, LPCSTR title, const RECT& rect, LPCSTR path,
                                         BOOL addToRecent, BOOL maximised, const void* initialContent)
{
    // A path cut to the buffers would name another file.
    if (path && std::strlen(path) >= MAX_PATH)
        return FALSE;
    m_path = path ? path : "";
    m_bAddToRecent = addToRecent;
    m_initialContent = initialContent;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
    if (maximised)
        style |= WS_MAXIMIZE;
    m_creating = true;
    const BOOL created = Create(nullptr, title, style, rect, frame);
    m_creating = false;
    return created;
}

void CQVTWaveEditMan::PostNcDestroy()
{
    if (!m_creating)
        CQVTMDIChildWindow::PostNcDestroy();
}

void CQVTWaveEditMan::SetViewMode(int mode)
{
    if (mode >= 0 && mode <= 2)
        m_viewMode = mode;
}

BOOL CQVTWaveEditMan::LoadInitialContent()
{
    if (m_path.empty())
        return TRUE;
    FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file)
        return FALSE;
    std::fclose(file);
    const PathParts parts = SplitPathParts(m_path.c_str());
    SetWindowText((parts.name + parts.extension).c_str());
    std::snprintf(LastEditorFileFolder, sizeof LastEditorFileFolder, "%s%s", parts.drive.c_str(),
                  parts.folder.c_str());
    if (m_bAddToRecent)
        AfxGetApp()->AddToRecentFileList(m_path.c_str());
    return TRUE;
}

int CQVTWaveEditMan::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTMDIChildWindow::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        app->GetIdleTaskList()->AddWindow(this);
    return 0;
}

void CQVTWaveEditMan::OnDestroy()
{
    WriteIntSetting("WindowSettings", "MAXIMIZED", IsZoomed() ? 1 : 0, kSettingsFileName, TRUE);
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        app->GetIdleTaskList()->RemoveWindow(this);
    CQVTMDIChildWindow::OnDestroy();
    // A window that never finished its creation was never counted.
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && !m_creating) {
        frame->OnWaveEditorDestroyed();
        frame->UpdateCutPasteCrossfadeWindow();
    }
}

BOOL CanCloseAllWaveEditors()
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame)
        return TRUE;
    for (CQVTWaveEditMan* editor = frame->FindBottomWaveEditor(); editor;
         editor = frame->FindPreviousWaveEditor(editor))
        if (!editor->CanCloseWindow())
            return FALSE;
    return TRUE;
}

void ShowErrorWithText(UINT stringId, LPCSTR text)
{
    CString message;
    message.Format(stringId, text ? text : "");
    AfxMessageBox(message.GetString(), MB_OK | MB_ICONERROR);
}
