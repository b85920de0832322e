#include "editor/EditCommands.h"

#include "document/EditClipboard.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

#include <algorithm>

EditClipboard& GetEditorClipboard()
{
    static EditClipboard clipboard;
    return clipboard;
}

namespace {

// While the envelope edit flag is set the commands belong to the automation
// lane (the frame hands them to the lane's envelope editor when a lane is
// shown); the audio is left alone either way.
bool EnvelopeTakesCommands(const WaveEditorModel& model)
{
    return model.envelopeEditing;
}

// The undo point of every changing command.
void BeginEdit(WaveEditorModel& model, unsigned textId)
{
    CaptureMixerState(model);
    model.PushUndo(textId);
}

} // namespace

bool CutSelection(WaveEditorModel& model)
{
    if (EnvelopeTakesCommands(model))
        return false;
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    model.modified = true;
    BeginEdit(model, IDS_UNDO_CUT);
    MarkInfoAry travelling;
    model.CopyMarkersInRange(s, e - 1, &travelling);
    const bool done = GetEditorClipboard().Cut(model.Document(), &travelling, model.EditsBothChannels(), s, e,
                                               model.EditChannel());
    if (model.EditsBothChannels())
        model.RemoveMarkersInRange(s, e - 1);
    model.ClearSelection();
    model.NotifyDocumentChanged(false);
    return done;
}

bool TrimSelection(WaveEditorModel& model)
{
    if (EnvelopeTakesCommands(model))
        return false;
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    const std::int64_t length = model.GetLength();
    model.modified = true;
    BeginEdit(model, IDS_UNDO_TRIM);
    MarkInfoAry travelling;
    model.CopyMarkersInRange(s, e - 1, &travelling);
    const bool done = GetEditorClipboard().Trim(model.Document(), &travelling, model.EditsBothChannels(), s, e,
                                                model.EditChannel());
    if (model.EditsBothChannels()) {
        model.RemoveMarkersInRange(e, length);
        model.RemoveMarkersInRange(0, s - 1);
    }
    model.ClearSelection();
    model.NotifyDocumentChanged(false);
    return done;
}

bool EraseSelection(WaveEditorModel& model)
{
    if (EnvelopeTakesCommands(model))
        return false;
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    model.modified = true;
    BeginEdit(model, IDS_UNDO_ERASE);
    const bool done = EraseDocumentRange(&model.Document(), s, e, model.EditChannel());
    model.ClearSelection();
    model.NotifyDocumentChanged(false);
    return done;
}

bool CopySelection(WaveEditorModel& model)
{
    if (EnvelopeTakesCommands(model))
        return false;
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    MarkInfoAry travelling;
    model.CopyMarkersInRange(s, e - 1, &travelling);
    const bool done = GetEditorClipboard().Copy(model.Document(), &travelling, model.EditsBothChannels(), s, e,
                                                model.EditChannel());
    model.ClearSelection();
    return done;
}

bool CopySelectionInto(const WaveEditorModel& model, EditClipboard* target)
{
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    MarkInfoAry travelling;
    model.CopyMarkersInRange(s, e - 1, &travelling);
    return target->Copy(model.Document(), &travelling, true, s, e, model.EditChannel());
}

bool BeginPaste(WaveEditorModel& model, bool overwrite, PasteStart* start)
{
    const EditClipboard& clip = GetEditorClipboard();
    start->cursor = model.GetCursorFrame();
    if (clip.IsEmpty() || start->cursor < 0)
        return false;
    start->wasEmpty = model.GetLength() == 0;
    if (clip.GetRate() != model.GetSampleRate() &&
        AfxMessageBox(IDS_EDIT_PASTE_RATE_DIFFERS, MB_OKCANCEL) != IDOK)
        return false;
    model.GetSelection(&start->selectionStart, &start->selectionEnd, &start->channel);
    start->clipLength = clip.GetLength();
    if (overwrite && (start->selectionStart == -1 || start->selectionStart == start->selectionEnd)) {
        model.SetSelection(start->cursor, start->cursor + start->clipLength, start->channel);
        model.GetSelection(&start->selectionStart, &start->selectionEnd, nullptr);
    }
    return true;
}

bool PasteClipboard(WaveEditorModel& model, bool overwrite)
{
    if (EnvelopeTakesCommands(model))
        return false;
    EditClipboard& clip = GetEditorClipboard();
    PasteStart start;
    if (!BeginPaste(model, overwrite, &start))
        return false;
    const bool wasEmpty = start.wasEmpty;
    const std::int64_t cursor = start.cursor;
    const std::int64_t s = start.selectionStart, e = start.selectionEnd;
    const int channel = start.channel;
    const std::int64_t clipLength = start.clipLength;
    CaptureMixerState(model);
    // Refused (message shown): nothing may be removed without an undo record.
    if (!model.Document().CanGrowBy(clipLength))
        return false;
    model.PushUndo(IDS_UNDO_PASTE);
    model.modified = true;
    const bool both = model.EditsBothChannels();
    const int editChannel = model.EditChannel();
    MarkInfoAry pasted;
    bool done = false;
    if (s != -1 && e != -1 && s != e) {
        if (both)
            model.RemoveMarkersInRange(s, e - 1);
        DeleteDocumentRange(&model.Document(), s, e, editChannel);
        done = clip.Paste(model.Document(), &pasted, both, s, editChannel);
        if (both)
            model.InsertMarkersAt(s, clipLength, pasted);
        model.SetSelection(s, s + clipLength, channel);
    } else {
        done = clip.Paste(model.Document(), &pasted, both, cursor, editChannel);
        if (both)
            model.InsertMarkersAt(cursor, clipLength, pasted);
    }
    model.NotifyDocumentChanged(wasEmpty);
    return done;
}

namespace {

template <typename Step>
void StepHistory(WaveEditorModel& model, int count, Step step)
{
    std::int64_t s = 0, e = 0;
    int channel = SELECT_BOTH;
    model.GetSelection(&s, &e, &channel);
    DWORD selection = static_cast<DWORD>(channel);
    CaptureMixerState(model);
    const std::vector<unsigned char> current = model.MixerBlob();
    const void* restored = nullptr;
    int restoredSize = 0;
    step(&model.Undo(), &model.Document(), &model.Markers(), &s, &e, &selection,
         current.empty() ? nullptr : current.data(), static_cast<int>(current.size()), &restored, &restoredSize,
         &model.Automation(), count);
    model.SetSelection(s, e, static_cast<int>(selection));
    model.SetMixerBlob(restored, restoredSize);
    ApplyMixerState(model);
    model.NotifyDocumentChanged(false);
    model.NotifyMarkersChanged();
}

} // namespace

int UndoEdits(WaveEditorModel& model, int count)
{
    // The base record ("Open") is never undone.
    if (!model.Undo().CanUndo())
        return model.Undo().GetUndoCount();
    count = std::min(count, model.Undo().GetUndoCount() - 2);
    StepHistory(model, count, UndoStep);
    // Back at what the file holds, or away from it (a Save marks that state).
    model.modified = !model.Undo().AtSavedState();
    return model.Undo().GetUndoCount();
}

void RedoEdits(WaveEditorModel& model, int count)
{
    if (!model.Undo().CanRedo())
        return;
    StepHistory(model, count, RedoStep);
    model.modified = !model.Undo().AtSavedState();
}

void PushInsertSilenceUndo(WaveEditorModel& model)
{
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_INSERT_SILENCE);
}
