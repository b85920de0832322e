// The undo record of an edit of the automation envelope (the overview's
// lane editor asks for it before it changes the track).
#pragma once

class WaveEditorModel;

// The description of textId formatted with the lane's name, the automation
// track with the record.
void PushEnvelopeUndo(WaveEditorModel& model, unsigned textId, const char* laneName);
