// Opening files from the frame: by path, by drop and by hand-over from a
// second instance; all reach OpenFile.
#include "shellui/MainFrame.h"

#include "FrameFolders.h"
#include "midi/SmfImport.h"
#include "midi/SongRegistry.h"
#include "midi/SongToDocument.h"
#include "document/EditClipboard.h"
#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"
#include "document/FileKinds.h"
#include "resource_app.h"
#include "resource_editing_dialogs.h"
#include "resource_frame.h"
#include "shell/HandOver.h"
#include "shell/SettingsStore.h"
#include "shellui/MidiOpenDialog.h"
#include "shellui/PathParts.h"
#include "shellui/FrameWindows.h"
#include "shellui/WaveEditor.h"
#include "winui/DragDrop.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsSongExtension(const std::string& extension)
{
    for (const char* song : {".qv3", ".qv2", ".qvt", ".mid"})
        if (::strcasecmp(extension.c_str(), song) == 0)
            return true;
    return false;
}

// Only a regular file: a named pipe or a device could hold its reader for good.
bool IsRegularFile(const char* path)
{
    struct stat info{};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// A path that would not fit the 260-byte buffers is refused whole: a cut
// path names another file.
bool FitsPathBuffer(const std::string& path)
{
    return path.size() < MAX_PATH;
}

} // namespace

int CQVTMDIFrame::OpenFile(LPCSTR path, BOOL addToRecent)
{
    // Nothing opens while a recording runs.
    if (m_bRecording)
        return 1;
    // Not found, as the caller tells: never the other file a cut path names.
    if (path && !FitsPathBuffer(path))
        return 0;
    char copy[MAX_PATH];
    std::snprintf(copy, sizeof copy, "%s", path ? path : "");
    if (IsSongExtension(SplitPathParts(copy).extension)) {
        std::memcpy(CurrentSongPathBuffer(), copy, sizeof copy);
        RememberFileFolder(CurrentSongPathBuffer());
        // The song goes into the first song container; what cannot be read
        // leaves the song as it was and says why.
        // What was read is heard as a new document.
        std::string error;
        if (SongContainer* song = GetSongContainer()) {
            if (ImportSongFile(*song, copy, &error) != kSmfImported)
                AfxMessageBox(error.c_str(), MB_OK | MB_ICONEXCLAMATION);
            else
                OpenRenderedSong();
        }
        RepaintTransportPanel();
        return 1;
    }
    if (!IsRegularFile(copy))
        return 0;
    if (OpenWaveEditor(copy, addToRecent, 0, nullptr) == nullptr)
        return -1;
    RepaintTransportPanel();
    return 1;
}

void CQVTMDIFrame::OnFileImportMidi()
{
    CString title;
    CString filter;
    if (!title.LoadString(IDS_LOAD_SONG) || !filter.LoadString(IDS_SONG_FILTER))
        return;
    CQVTMidiOpenDialog dialog("mid", nullptr, 0, filter.GetString(), this);
    dialog.m_ofn.lpstrTitle = title.GetString();
    dialog.m_ofn.lpstrInitialDir = GetSongFileFolderPath();
    dialog.rateChoice = SongRenderRateChoice();
    if (dialog.DoModal() == IDOK)
        OpenFile(dialog.GetPathName().GetString(), FALSE);
}

CQVTWaveEditMan* CQVTMDIFrame::OpenRenderedSong()
{
    CWaveOperationController* controller = AppAudioController();
    if (!controller)
        return nullptr;
    EditClipboard clip;
    const int result = RenderSongToClipboard(*controller, SongRenderRate(*SongRenderRateChoice()), &clip);
    if (result != kOperationStarted) {
        char text[512] = {};
        controller->GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return OpenWaveEditor(nullptr, FALSE, 0, &clip);
}

CQVTWaveEditMan* CQVTMDIFrame::OpenWaveEditor(LPCSTR path, BOOL addToRecent, int viewMode, const void* initialContent)
{
    BOOL maximised = FALSE;
    if (MDIGetActive(&maximised) == nullptr) {
        char text[100];
        ReadStringSetting("WindowSettings", "MAXIMIZED", "0", text, sizeof text, kSettingsFileName, TRUE);
        maximised = std::atoi(text) != 0;
    }
    CString title;
    if (!title.LoadString(IDS_WAVE_EDITOR_TITLE))
        return nullptr;
    CQVTWaveEditMan* editor = MakeWaveEditor();
    if (!editor)
        return nullptr; // no editor registered (tests of the frame alone)
    editor->SetViewMode(viewMode);
    if (!editor->CreateEditorWindow(this, title.Left(63).GetString(), rectDefault, path, addToRecent, maximised,
                                    initialContent)) {
        delete editor;
        return nullptr;
    }
    if (!editor->LoadInitialContent()) {
        // Its window reports its end as it goes: count it first, or the
        // count of the editors still open would drop by one.
        ++m_waveEditorCount;
        editor->DestroyWindow();
        return nullptr;
    }
    editor->UpdateWindow();
    ++m_waveEditorCount;
    return editor;
}

void CQVTMDIFrame::OnWaveEditorDestroyed()
{
    if (m_waveEditorCount != 0)
        --m_waveEditorCount;
    if (m_waveEditorCount == 0)
        ApplyFxChainData(m_pMixer, nullptr, 0, 44100);
}

LRESULT CQVTMDIFrame::OnDropFiles(WPARAM wParam, LPARAM)
{
    const HDROP drop = reinterpret_cast<HDROP>(wParam);
    const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    if (count > 0 && !IsPlayerBusy()) {
        for (UINT i = 0; i < count; ++i) {
            const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
            if (length == 0)
                continue;
            std::string name(length + 1, '\0');
            ::DragQueryFile(drop, i, name.data(), length + 1);
            name.resize(length);
            if (!PathFitsOrTell(name.c_str()))
                continue;
            const char* path = name.c_str();
            if (!CheckFileSizeForOpen(path, -1)) {
                ShowErrorWithText(IDS_FILE_TOO_BIG, path);
                continue;
            }
            const int result = OpenFile(path, TRUE);
            if (result == 0)
                ShowOpenFailed(path);
            else if (result == -1)
                break;
        }
    }
    ::DragFinish(drop);
    return 0;
}

void CQVTMDIFrame::OnHandOver()
{
    ReceiveHandOver();
}

void CQVTMDIFrame::ReceiveHandOver()
{
    if (m_bRecording)
        return;
    // The mapping's text is taken only with its NUL inside the mapping.
    const std::string path = ReadHandOverPath();
    if (path.empty())
        return;
    m_handedOverPaths.push_back(path);
    PostMessage(WM_QA_OPEN_HANDED_OVER);
}

LRESULT CQVTMDIFrame::OnOpenHandedOver(WPARAM, LPARAM)
{
    if (m_handedOverPaths.empty())
        return 0;
    const std::string path = m_handedOverPaths.front();
    m_handedOverPaths.erase(m_handedOverPaths.begin());
    OpenHandedOverPath(path);
    return 0;
}

void CQVTMDIFrame::OpenHandedOverPath(const std::string& path)
{
    if (m_bRecording || !PathFitsOrTell(path.c_str()))
        return;
    if (!CheckFileSizeForOpen(path.c_str(), -1)) {
        ShowErrorWithText(IDS_FILE_TOO_BIG, path.c_str());
        return;
    }
    if (OpenFile(path.c_str(), FALSE) == 0)
        ShowOpenFailed(path.c_str());
}

int OpenFileOrReport(LPCSTR path)
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame)
        return 0;
    const int result = frame->OpenFile(path, TRUE);
    if (result == 0)
        ShowOpenFailed(path);
    return result;
}
