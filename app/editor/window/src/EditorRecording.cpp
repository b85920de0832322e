// Record in the wave editor: the recording into the document started from
// the frame, and the main frame's recording indicator with the status bar's
// remaining recordable time while it runs.
#include "editorwindow/RecordingStatus.h"
#include "editorwindow/WaveEditorFrame.h"

#include "editor/RecordCommands.h"
#include "editor/WaveEditorModel.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/StartupSettings.h"
#include "shellui/AutoStopDialog.h"
#include "shellui/GeneralSettingsPages.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"

#include <algorithm>

BOOL EditorRecordingStatus::GetRecordingFormat(WAVEFORMATEX* format)
{
    if (!model_.recording || !format)
        return FALSE;
    const WaveDocument& document = model_.Document();
    *format = {};
    format->wFormatTag = WAVE_FORMAT_PCM;
    format->nChannels = document.GetChannels();
    format->nSamplesPerSec = document.GetRate();
    format->wBitsPerSample = document.GetBits();
    format->nBlockAlign = static_cast<WORD>(format->nChannels * format->wBitsPerSample / 8);
    format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
    return TRUE;
}

LONGLONG EditorRecordingStatus::GetInputPosition()
{
    CQVTNewImmWaveOperation* input = controller_ ? controller_->GetRecordingOperation() : nullptr;
    return input ? controller_->GetInputFramesReceived(input) : 0;
}

LONGLONG EditorRecordingStatus::GetRecordingEndFrame()
{
    return recording_.FrameLimit();
}

LONGLONG EditorRecordingStatus::GetRecordingReservedFrames()
{
    return std::max<LONGLONG>(0, GetRecordingEndFrame() - GetInputPosition());
}

BOOL EditorRecordingStatus::GetActiveDocumentRates(DWORD* sampleRate, DWORD* dsdRate)
{
    if (sampleRate)
        *sampleRate = model_.Document().GetRate();
    if (dsdRate)
        *dsdRate = 0; // a native DSD document does not record here
    return TRUE;
}

void CQVTWaveEditFrame::OnRecord()
{
    CWaveOperationController* controller = Controller();
    if (!controller || controller->IsAudioBusy() || (model_.nativeDsd && !model_.IsDocumentEmpty()))
        return;
    const StartupSettings& options = OptionsStartupSettings();
    RecordSettings settings;
    settings.overRecord = options.OverRec != 0;
    settings.preRecordMilliseconds = options.RecPauseMilliSec;
    settings.inputDevice = GetInputDeviceId();
    settings.autoStopMilliseconds = RecordAutoStopTime; // the auto-stop settings' length, 0 for none
    if (recording_.Start(model_, *controller, settings, m_hWnd) != 1)
        return;
    StartCursorTimer();
    ShowRecordingState();
}

void CQVTWaveEditFrame::OnUpdateRecord(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(controller && !controller->IsAudioBusy() && !(model_.nativeDsd && !model_.IsDocumentEmpty()));
}

bool CQVTWaveEditFrame::IsDrawingRecording() const
{
    return model_.recording && GetDrawWaveAtRec() != 0;
}

bool CQVTWaveEditFrame::RecordsOverwriting() const
{
    return model_.recording && (OptionsStartupSettings().OverRec != 0 || model_.HasSelection());
}

void CQVTWaveEditFrame::ShowRecordingState()
{
    const bool on = model_.recording;
    if (on == recordingShown_)
        return;
    recordingShown_ = on;
    recordingStatus_.SetController(Controller());
    if (on) {
        SetStatusRecordingSource(&recordingStatus_);
    } else if (StatusRecordingSource* previous = SetStatusRecordingSource(nullptr); previous != &recordingStatus_) {
        SetStatusRecordingSource(previous); // another editor's recording
    }
    if (CQVTMDIFrame* frame = GetMainFrame()) {
        frame->m_bRecording = on ? TRUE : FALSE;
        frame->GetStatusState().recordingFlag = on ? 1 : 0;
        frame->RefreshStatusPanes();
    }
}
