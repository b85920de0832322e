// Saving a wave editor's document under a chosen name, and the question
// before a modified document closes.
#include "editorwindow/WaveEditorFrame.h"

#include "editorwindow/SaveFormats.h"
#include "editorwindow/SaveProcessDialog.h"

#include "document/DocumentWriter.h"
#include "document/EditClipboard.h"
#include "document/FileKinds.h"
#include "editor/EditCommands.h"
#include "editor/OpenFile.h"
#include "editor/TagFileWrite.h"
#include "resource_editor_window.h"
#include "resource_tags.h"
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"
#include "shellui/StatusProgress.h"
#include "winui/FileDialog.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// A temporary name in the target's folder, so the rename never crosses file systems.
std::string TemporaryBeside(const std::string& target)
{
    return target + ".saving-" + std::to_string(::getpid());
}

void TellSaveFailed(const char* path)
{
    CString message;
    message.Format(IDS_EDITOR_SAVE_FAILED, path);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

// The save's progress in the status bar and its dialog with Cancel, which
// stops the writer at its next pump.
class SaveProgressHost : public DocumentWriterHost {
public:
    ~SaveProgressHost() override { DestroyProgressDialog(); }

    std::atomic<int> cancel{0};

    void BeginProgress(unsigned captionId, std::int64_t total) override
    {
        CString caption;
        caption.LoadString(captionId);
        BeginStatusProgress(0, total, 0, caption.GetString());
    }
    void SetProgressPos(std::int64_t position) override { SetStatusProgressPos(position); }
    void EndProgress() override { EndStatusProgress(); }
    void ShowProgressDialog(unsigned messageId) override
    {
        dialog_ = new CQVTSaveProcessDialog(nullptr, TRUE);
        if (!dialog_->Create(kSaveProcessDialogTemplate, nullptr)) {
            DestroyProgressDialog();
            return;
        }
        dialog_->CenterWindow();
        if (messageId != 0) {
            CString text;
            text.LoadString(messageId);
            dialog_->SetMessageText(text.GetString());
        }
        dialog_->SetCancelCallback([](void* flag) { static_cast<std::atomic<int>*>(flag)->store(1); }, &cancel);
        dialog_->ShowWindow(SW_SHOW);
        dialog_->Invalidate(TRUE);
        dialog_->UpdateWindow();
    }
    void PumpProgressDialog() override
    {
        if (dialog_)
            PumpWaitMessages(dialog_);
    }
    void DestroyProgressDialog() override
    {
        delete dialog_;
        dialog_ = nullptr;
    }

private:
    CQVTSaveProcessDialog* dialog_ = nullptr;
};

bool ListReads(const WaveSegment* list, const std::string& path)
{
    for (; list; list = list->next)
        if (SameFile(list->path, path))
            return true;
    return false;
}

} // namespace

bool CQVTWaveEditFrame::ReadElsewhere(const std::string& path) const
{
    const EditClipboard& clipboard = GetEditorClipboard();
    if (ListReads(clipboard.GetList(DOC_CHANNEL_LEFT), path) || ListReads(clipboard.GetList(DOC_CHANNEL_RIGHT), path))
        return true;
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    for (CQVTWaveEditMan* other = frame->FindBottomWaveEditor(); other; other = frame->FindPreviousWaveEditor(other)) {
        const auto* editor = dynamic_cast<CQVTWaveEditFrame*>(other);
        if (!editor || editor == this)
            continue;
        const WaveDocument& document = editor->model_.Document();
        if (ListReads(document.GetList(DOC_CHANNEL_LEFT), path) || ListReads(document.GetList(DOC_CHANNEL_RIGHT), path))
            return true;
    }
    return false;
}

int CQVTWaveEditFrame::SaveDocumentAs(const char* path, bool selectionOnly, int formatIndex)
{
    if (!path || !*path)
        return 0;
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
    const SaveFormat& format = SaveFormatAt(formatIndex);
    source.outputKind = format.outputKind;
    source.rf64 = format.rf64;
    const std::string target = path;
    // A file that others still read keeps its samples: it is saved under another name.
    if (ReadElsewhere(target)) {
        CString message;
        message.Format(IDS_EDITOR_SOURCE_IN_USE, path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    const std::string temporary = TemporaryBeside(target);
    const int written =
        FlattenDocumentToFile(source, temporary.c_str(), from, to, 100.0, 0, 0, format.mode64, -1, -1, 1, 1);
    if (written != 1) {
        std::remove(temporary.c_str());
        return written;
    }
    // The document may read from the file being replaced: it reads the new
    // file from here on, so the old one can go.
    const bool replacesSource =
        !selectionOnly && (SameFile(target, model_.workPath) || SameFile(target, model_.sourcePath));
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    // The writer puts no ID3 tag into an MP3: the document's tags go in after.
    if (format.fileKind == EDFILE_MP3 && WriteTagsToFile(EDFILE_MP3, model_.Tags(), target.c_str()) != TAG_WRITE_DONE) {
        CString message;
        message.Format(IDS_TAG_WRITE_FAILED, path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    if (selectionOnly)
        return 1;
    if (replacesSource) {
        OpenOptions options;
        options.secondary = true;
        // Reading the new file would put its tags over the records of every
        // other format: they are kept as the user left them.
        model_.Tags().SnapshotTags();
        const int reopened = OpenFileInEditor(model_, target.c_str(), options);
        model_.Tags().RestoreTags();
        if (reopened != 1)
            return 0;
        sourceLock_.Acquire(model_.workPath);
    }
    model_.sourcePath = target;
    model_.fileKind = format.fileKind;
    model_.modified = false;
    SetDocumentTitle(target);
    if (replacesSource)
        AttachDocumentToViews(FALSE);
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
    CFileDialog dialog(FALSE, initial.extension, name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.GetString(), this);
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(current + 1);
    if (dialog.DoModal() != IDOK)
        return false;
    const int chosenFormat = static_cast<int>(dialog.m_ofn.nFilterIndex) - 1;
    const CString chosen = dialog.GetPathName();
    if (chosen.GetLength() >= MAX_PATH) {
        TellSaveFailed(chosen.GetString());
        return false;
    }
    BeginWaitCursor();
    const int result = SaveDocumentAs(chosen.GetString(), selectionOnly, chosenFormat);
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
