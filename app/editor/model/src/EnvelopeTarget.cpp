#include "editor/EnvelopeTarget.h"

#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"

EnvelopeCommandTarget* EnvelopeCommandsTarget(const WaveEditorModel& model)
{
    return model.envelopeEditing ? model.EnvelopeTarget() : nullptr;
}

void PushEnvelopeUndo(WaveEditorModel& model, unsigned textId, const char* laneName)
{
    CaptureMixerState(model);
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model.GetSelection(&start, &end, &channel);
    const std::vector<unsigned char>& blob = model.MixerBlob();
    PushUndoRecord(&model.Undo(), &model.Document(), &model.Markers(), start, end, static_cast<DWORD>(channel),
                   blob.empty() ? nullptr : blob.data(), static_cast<int>(blob.size()), &model.Automation(), textId,
                   laneName ? laneName : "");
}
