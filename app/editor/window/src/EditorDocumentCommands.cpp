// The editor's commands that bring audio in or choose what is edited:
// Merge, Insert Audio File and Select Range, each through its dialog, and
// the selection dragged out into an editor of its own.
#include "editorwindow/WaveEditorFrame.h"

#include "shellui/AudioOpenDialog.h"
#include "dialogs/MergePasteDialog.h"
#include "dialogs/SetRangeDialog.h"
#include "document/EditClipboard.h"
#include "document/ImportFileFilters.h"
#include "editor/DocumentCommands.h"
#include "editor/EditCommands.h"
#include "editor/SelectionCommands.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shellui/MainFrame.h"
#include "shellui/FrameDialogs.h"

#include <vector>

void CQVTWaveEditFrame::OnMerge()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().Paste(model_.GetCursorFrame());
    CWaveOperationController* controller = Controller();
    const EditClipboard& clip = GetEditorClipboard();
    if (!controller || EditingLocked() || clip.IsEmpty())
        return;
    int left = 204, right = 204;
    CQVTMergePasteDialog dialog(this, &left, &right, model_.GetCursorFrame(), &model_.Document(), clip,
                                model_.GetSelectionChannel());
    if (dialog.DoModal() != IDOK)
        return;
    if (MergeClipboard(model_, *controller, clip, left, right) == 1)
        AfterEdit(true);
    AttachDocumentToViews(FALSE);
}

void CQVTWaveEditFrame::OnUpdateMerge(CCmdUI* pCmdUI)
{
    if (EnvelopeTakesEdits())
        return pCmdUI->Enable(!model_.nativeDsd && EnvelopeEditor::CanPaste());
    pCmdUI->Enable(!EditingLocked() && !GetEditorClipboard().IsEmpty());
}

void CQVTWaveEditFrame::OnInsertAudioFile()
{
    if (!ProcessAllowed())
        return;
    CWvImmFileDlg dialog("wav", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                         GetOpenFileFilter(), this);
    dialog.SetPreviewOutput(GetOutputDeviceId(), Controller());
    dialog.m_ofn.lpstrInitialDir = GetWaveFileFolderPath();
    std::vector<char> name(520, '\0');
    dialog.m_ofn.lpstrFile = name.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(name.size());
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty() || !PathFitsOrTell(path.GetString()))
        return;
    AfterProcess(InsertAudioFile(model_, path.GetString()), false);
}

void CQVTWaveEditFrame::OnSelectRange()
{
    if (IsPlaying() || IsRecording() || model_.previewing)
        return;
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model_.GetSelection(&start, &end, &channel);
    const int initial = channel == SELECT_LEFT ? 1 : channel == SELECT_RIGHT ? 2 : 0;
    CQVTWaveSetRangeDialog dialog(this, &start, &end, model_.Markers(), model_.GetCursorFrame(),
                                  &model_.Document(), model_.Document().GetChannels() == 2, initial);
    if (dialog.DoModal() != IDOK)
        return;
    if (start == -1 || end == -1)
        model_.ClearSelection();
    else
        ApplySelectRange(model_, start, end, dialog.ChannelResult());
}

void CQVTWaveEditFrame::OnUpdateSelectRange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsPlaying() && !IsRecording() && !model_.previewing);
}

void CQVTWaveEditFrame::OpenSelectionInNewEditor()
{
    EditClipboard clip;
    if (!CopySelectionInto(model_, &clip))
        return;
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->OpenWaveEditor(nullptr, FALSE, 0, &clip);
}
