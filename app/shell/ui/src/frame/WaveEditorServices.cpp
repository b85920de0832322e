#include "shellui/WaveEditor.h"

#include "resource_app.h"
#include "shellui/MainFrame.h"

#include <cstring>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CQVTWaveEditMan, CQVTMDIChildWindow)

namespace {

WaveEditorMaker editorMaker = nullptr;
std::string lastEditorFileFolder;

} // namespace

void SetWaveEditorMaker(WaveEditorMaker maker)
{
    editorMaker = maker;
}

CQVTWaveEditMan* MakeWaveEditor()
{
    return editorMaker ? editorMaker() : nullptr;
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

const std::string& GetLastEditorFileFolder()
{
    return lastEditorFileFolder;
}

void SetLastEditorFileFolder(const std::string& folder)
{
    lastEditorFileFolder = folder;
}

void ShowErrorWithText(UINT stringId, LPCSTR text)
{
    CString message;
    message.Format(stringId, text ? text : "");
    AfxMessageBox(message.GetString(), MB_OK | MB_ICONERROR);
}

void ShowOpenFailed(LPCSTR path)
{
    struct stat info {};
    UINT message = IDS_FILE_NOT_FOUND;
    if (path && ::stat(path, &info) == 0 && !S_ISREG(info.st_mode))
        message = S_ISDIR(info.st_mode) ? IDS_OPEN_FOLDER : IDS_OPEN_NOT_A_FILE;
    ShowErrorWithText(message, path);
}

BOOL PathFitsOrTell(LPCSTR path)
{
    if (path && std::strlen(path) >= MAX_PATH) {
        ShowErrorWithText(IDS_OPEN_PATH_TOO_LONG, path);
        return FALSE;
    }
    return TRUE;
}
