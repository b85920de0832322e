// Saving a wave editor's document under a chosen name, and the question
// before a modified document closes.
#include "editorwindow/WaveEditorFrame.h"

#include "editorwindow/SaveAsDialog.h"
#include "editorwindow/SaveFormats.h"
#include "editorwindow/SaveProgressHost.h"

#include "document/DocumentWriter.h"
#include "document/FileKinds.h"
#include "document/WorkFileNames.h"
#include "editor/FileReplacement.h"
#include "editor/StaleSaveCopies.h"
#include "editor/TagFileWrite.h"
#include "resource_editor_window.h"
#include "resource_tags.h"
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/errors.h"
#include "winui/FileDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void TellSaveFailed(const char* path)
{
    CString message;
    message.Format(IDS_EDITOR_SAVE_FAILED, path);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

// A failure with its cause: a full disk in plain words, else the system's text.
void TellSaveFailedBecause(int error, const char* path, const std::string& rescued)
{
    CString message;
    if (!rescued.empty())
        message.Format(IDS_EDITOR_SAVE_RESCUED, std::strerror(error), path, rescued.c_str());
    else if (error == ENOSPC)
        message.Format(IDS_EDITOR_SAVE_DISK_FULL, path);
    else
        message.Format(IDS_EDITOR_SAVE_FAILED_BECAUSE, std::strerror(error), path);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

// The work file that keeps a replaced file's old contents. Its extension
// tells the readers the kind, as the target's did: the big-endian kinds keep
// theirs, every other file opens as wave. Empty when no work-file name is free.
std::string KeptWorkFileFor(const std::string& target)
{
    char name[MAX_PATH];
    if (MakeWorkTempFileName(name, 0xFFFFFFFF) == 0xFFFFFFFF)
        return {};
    switch (wvGetAudioFileKind(target.c_str(), 0)) {
    case AUDIOFILE_AIFF:
        return name + std::string(".aif");
    case AUDIOFILE_AU:
        return name + std::string(".au");
    default:
        return name + std::string(".wav");
    }
}

} // namespace

bool CQVTWaveEditFrame::TellSaveRefused(const std::string& target) const
{
    UINT refusal = 0;
    // Another editor holds the file: what it shows would be lost under it.
    if (!sourceLock_.Covers(target) && LockedByAnother(target))
        refusal = IDS_EDITOR_SAVE_HELD;
    else if (!TargetWritable(target))
        refusal = IDS_EDITOR_SAVE_WRITE_PROTECTED;
    if (refusal == 0)
        return false;
    CString message;
    message.Format(refusal, target.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CQVTWaveEditFrame::TakeOverSavedFile(const std::string& path)
{
    // Leaving another file: the lock on it goes to an editor still reading it.
    if (model_.workPath != path)
        HandOverSourceLock();
    sourceLock_.Release();
    model_.workPath = path;
    model_.sourcePath = path;
    sourceLock_.Acquire(path);
    SetDocumentTitle(path);
}

int CQVTWaveEditFrame::SaveDocumentAs(const char* path, bool selectionOnly, int formatIndex)
{
    if (!path || !*path)
        return 0;
    // The encoder takes only the MPEG rates: say so rather than fail without a reason.
    const int rate = static_cast<int>(model_.Document().GetRate());
    if (SaveFormatAt(formatIndex).fileKind == EDFILE_MP3 && !IsMp3SamplingRate(rate)) {
        CString message;
        message.Format(IDS_EDITOR_SAVE_MP3_RATE, rate, path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    std::int64_t from = 0, to = model_.GetLength();
    if (selectionOnly) {
        int channel = 0;
        model_.GetSelection(&from, &to, &channel);
        if (from < 0 || to <= from)
            return 0;
    }
    DocumentWriteSource source;
    source.document = &model_.Document();
    source.tags = model_.Tags().info;
    source.markers = &model_.Markers();
    source.acid = &model_.Acid();
    if (editPane_) {
        source.view.framesPerPixel = edit_.framesPerPixel();
        source.view.firstVisibleFrame = edit_.firstVisibleFrame();
    }
    source.view.cursorFrame = model_.GetCursorFrame();
    SaveProgressHost progress;
    source.host = &progress;
    source.cancel = &progress.cancel;
    DWORD writeError = 0;
    source.writeError = &writeError;
    const SaveFormat& format = SaveFormatAt(formatIndex);
    source.outputKind = format.outputKind;
    source.rf64 = format.rf64;
    // Through a symbolic link to the file itself, which keeps the link.
    const std::string target = ResolveSaveTarget(path);
    if (TellSaveRefused(target))
        return -1;
    RemoveStaleCopiesBeside(target);
    // A temporary name in the target's folder, so the rename never crosses file systems.
    const std::string temporary = SavingTemporaryName(target);
    const SaveCopyRecord record(SaveCopyRecordsFolder(), temporary);
    const int written =
        FlattenDocumentToFile(source, temporary.c_str(), from, to, 100.0, 0, 0, format.mode64, -1, -1, 1, 1);
    if (written != 1) {
        std::remove(temporary.c_str());
        if (written == FLATTEN_FAILED && (writeError == ERROR_DISK_FULL || writeError == ERROR_HANDLE_DISK_FULL)) {
            TellSaveFailedBecause(ENOSPC, path, std::string());
            return -1;
        }
        return written;
    }
    // The writer puts no ID3 tag into an MP3: the document's tags go into the
    // copy, before it takes the file's place.
    if (format.fileKind == EDFILE_MP3 &&
        WriteTagsToFile(EDFILE_MP3, model_.Tags(), temporary.c_str()) != TAG_WRITE_DONE) {
        CString message;
        message.Format(IDS_TAG_WRITE_FAILED, path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    // What still reads the old contents (the clipboard, other editors, the
    // history) goes on reading them from a work file.
    const std::vector<std::string> readers = PathsReadingFile(target);
    const std::string kept = readers.empty() ? std::string() : KeptWorkFileFor(target);
    if (!readers.empty() && kept.empty()) {
        std::remove(temporary.c_str());
        return 0;
    }
    const FileReplaceResult replaced = ReplaceFileWith(temporary, target, kept, SaveCopyRecordsFolder());
    if (!kept.empty() && (replaced.error == 0 || !replaced.rescued.empty()))
        MoveReadersTo(readers, kept);
    if (replaced.error != 0) {
        if (replaced.rescued.empty())
            std::remove(temporary.c_str());
        TellSaveFailedBecause(replaced.error, path, replaced.rescued);
        return -1;
    }
    if (selectionOnly)
        return 1;
    TakeOverSavedFile(path);
    model_.fileKind = format.fileKind;
    model_.modified = false;
    // The history stays: Undo goes back past the save, to what the kept file holds.
    model_.Undo().MarkSaved();
    return 1;
}

bool CQVTWaveEditFrame::SaveWithDialog(bool selectionOnly)
{
    CString filter;
    filter.LoadString(IDS_EDITOR_SAVE_FILTER);
    // The dialog starts on the kind the document was opened as, where the writer makes it.
    const int current = std::max(0, SaveFormatForFile(model_.sourcePath.c_str(), model_.fileKind));
    const SaveFormat& initial = SaveFormatAt(current);
    const PathParts parts = SplitPathParts(model_.sourcePath.c_str());
    const std::string name = parts.name.empty() ? std::string() : parts.name + "." + initial.extension;
    CSaveAsDialog dialog(name.c_str(), current, filter.GetString(), this);
    // A document of a file is saved beside it unless the user goes elsewhere.
    const std::string folder = parts.folder;
    if (!folder.empty())
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = dialog.GetPathName();
    if (chosen.GetLength() >= MAX_PATH) {
        TellSaveFailed(chosen.GetString());
        return false;
    }
    BeginWaitCursor();
    const int result = SaveDocumentAs(chosen.GetString(), selectionOnly, dialog.ChosenFormat());
    EndWaitCursor();
    if (result == 1)
        return true;
    if (result == 0)
        TellSaveFailed(chosen.GetString());
    return false;
}

bool CQVTWaveEditFrame::CanSaveInPlace() const
{
    return !model_.nativeDsd && !model_.IsDocumentEmpty() &&
           SaveFormatForFile(model_.sourcePath.c_str(), model_.fileKind) >= 0 &&
           !model_.sourcePath.empty() && model_.sourcePath.size() < MAX_PATH;
}

void CQVTWaveEditFrame::OnSave()
{
    if (!CanSaveInPlace())
        return;
    const std::string path = model_.sourcePath;
    BeginWaitCursor();
    const int result = SaveDocumentAs(path.c_str(), false, SaveFormatForFile(path.c_str(), model_.fileKind));
    EndWaitCursor();
    if (result == 0)
        TellSaveFailed(path.c_str());
}

void CQVTWaveEditFrame::OnSaveAs()
{
    if (!model_.nativeDsd && !model_.IsDocumentEmpty())
        SaveWithDialog(false);
}

void CQVTWaveEditFrame::OnSaveSelectionAs()
{
    if (!model_.nativeDsd && model_.HasSelection())
        SaveWithDialog(true);
}

BOOL CQVTWaveEditFrame::CanCloseWindow()
{
    // A recording runs into an editor: nothing closes until it stops.
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && frame->m_bRecording)
        return FALSE;
    if (model_.modified) {
        std::string title;
        GetWindowText(title);
        CString question;
        question.Format(IDS_EDITOR_SAVE_CHANGES, title.c_str());
        switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            if (!SaveWithDialog(false))
                return FALSE;
            break;
        case IDNO:
            break;
        default:
            return FALSE;
        }
    }
    // Answered once: the close that follows does not ask again.
    model_.modified = false;
    return TRUE;
}

void CQVTWaveEditFrame::OnClose()
{
    if (!CanCloseWindow())
        return;
    CQVTWaveEditMan::OnClose();
}
