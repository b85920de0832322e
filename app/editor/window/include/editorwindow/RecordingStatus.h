// What the main frame's status bar reads of a recording that a wave editor
// runs: its format, the frames it may still take, and how far it is.
#pragma once

#include "shellui/StatusPanes.h"

class CWaveOperationController;
class DocumentRecording;
class WaveEditorModel;

class EditorRecordingStatus : public StatusRecordingSource {
public:
    EditorRecordingStatus(const WaveEditorModel& model, const DocumentRecording& recording)
        : model_(model), recording_(recording)
    {
    }
    void SetController(const CWaveOperationController* controller) { controller_ = controller; }

    BOOL GetRecordingFormat(WAVEFORMATEX* format) override;
    // The frames between the present position and the recording's limit.
    LONGLONG GetRecordingReservedFrames() override;
    LONGLONG GetRecordingEndFrame() override;
    LONGLONG GetInputPosition() override;
    BOOL GetActiveDocumentRates(DWORD* sampleRate, DWORD* dsdRate) override;

private:
    const WaveEditorModel& model_;
    const DocumentRecording& recording_;
    const CWaveOperationController* controller_ = nullptr;
};
