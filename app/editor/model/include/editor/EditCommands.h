// The Edit menu's audio operations of a wave editor: the order in which they
// push undo records, splice the segment lists, move markers and leave the
// selection. They answer true when they changed something. While the
// model's envelope edit flag is set they leave the audio alone (the
// automation lane takes the commands) and answer false.
#pragma once

#include <cstdint>

class EditClipboard;
class WaveEditorModel;

// The one clipboard that every editor's Cut, Copy and Paste share.
EditClipboard& GetEditorClipboard();

bool CutSelection(WaveEditorModel& model);
// Keeps the selection, drops the rest.
bool TrimSelection(WaveEditorModel& model);
// Silence in place of the selection.
bool EraseSelection(WaveEditorModel& model);
// Leaves document, undo stack and modified flag alone.
bool CopySelection(WaveEditorModel& model);
// The selection with its markers into a clipboard of the caller's own (a
// selection dragged out into a new editor); the selection stays.
bool CopySelectionInto(const WaveEditorModel& model, EditClipboard* target);
// Over the selection, or at the cursor; overwrite without a selection
// replaces clipboard-length frames after the cursor.
bool PasteClipboard(WaveEditorModel& model, bool overwrite);
// What every paste settles first: the cursor, the rate question (string
// 21134), and in overwrite mode without a selection a selection of the
// clip's length after the cursor. False when the paste is off.
struct PasteStart {
    bool wasEmpty = false;
    std::int64_t cursor = 0;
    std::int64_t selectionStart = -1;
    std::int64_t selectionEnd = -1;
    int channel = 3;
    std::int64_t clipLength = 0;
    bool HasSelection() const
    {
        return selectionStart != -1 && selectionEnd != -1 && selectionStart != selectionEnd;
    }
};
bool BeginPaste(WaveEditorModel& model, bool overwrite, PasteStart* start);
// count + 1 steps; the records left on the undo stack.
int UndoEdits(WaveEditorModel& model, int count);
void RedoEdits(WaveEditorModel& model, int count);
// The undo record "Insert Silence" of the current selection.
void PushInsertSilenceUndo(WaveEditorModel& model);
