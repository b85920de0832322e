#include "editor/EnvelopeUndo.h"

#include "editor/WaveEditorModel.h"

void PushEnvelopeUndo(WaveEditorModel& model, unsigned textId, const char* laneName)
{
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model.GetSelection(&start, &end, &channel);
    const std::vector<unsigned char>& blob = model.MixerBlob();
    PushUndoRecord(&model.Undo(), &model.Document(), &model.Markers(), start, end, static_cast<DWORD>(channel),
                   blob.empty() ? nullptr : blob.data(), static_cast<int>(blob.size()), &model.Automation(), textId,
                   laneName ? laneName : "");
}
