// The controller's life, stop and report, monitoring, state queries and its
// live effect slots.
#include "playback/WaveOperationController.h"

#include "playback/ActiveDocument.h"
#include "playback/LibraryFilter.h"
#include "playback/LoadMonitor.h"
#include "playback/SequencerFilterManager.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDuplexStream.h"
#include "playbackdevices/DeviceSettings.h"

#include "playback/FFTDataMonitor.h"

#include "document/WaveDocument.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveFile.h"
#include "shell/SettingsStore.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"
#include "winui/WinApp.h"
#include "winui/WinUser.h"

#include "resource_playback.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<ActiveDocumentFunction> g_activeDocument{nullptr};

int ClampInputLevel(int value)
{
    if (value > 255)
        return 255;
    if (value < 0)
        return 204;
    return value;
}

void DestroySlot(CLibraryFilter*& slot)
{
    if (!slot)
        return;
    slot->Release();
    delete slot;
    slot = nullptr;
}

} // namespace

void SetActiveDocumentFunction(ActiveDocumentFunction function)
{
    g_activeDocument = function;
}

WaveDocument* GetActiveDocument()
{
    const ActiveDocumentFunction function = g_activeDocument;
    return function ? function() : nullptr;
}

CWaveOperationController::CWaveOperationController()
    : asioStream_(std::make_unique<CAsioDuplexStream>()), sequencer_(new CQVTSeqFilterManager50(this))
{
    const int left = ReadIntSetting("Settings", "LeftInputLevelFader", 204, kSettingsFileName, TRUE);
    const int right = ReadIntSetting("Settings", "RightInputLevelFader", 204, kSettingsFileName, TRUE);
    SetInputLevels(ClampInputLevel(left), ClampInputLevel(right));
}

CWaveOperationController::~CWaveOperationController()
{
    for (int slot = 0; slot < 2; ++slot)
        StopAndDeleteOperation(slot);
    DestroySlot(mainEffect_);
    DestroySlot(playlistEffect_);
    DestroySlot(rateScaler_);
    DestroySlot(timeScaler_);
    int left = 204;
    int right = 204;
    sequencer_->GetInputFaders(&left, &right);
    char text[16];
    std::snprintf(text, sizeof text, "%d", left);
    WriteStringSetting("Settings", "LeftInputLevelFader", text, kSettingsFileName, TRUE);
    std::snprintf(text, sizeof text, "%d", right);
    WriteStringSetting("Settings", "RightInputLevelFader", text, kSettingsFileName, TRUE);
    delete sequencer_;
}

void CWaveOperationController::DeleteOperation(int slot)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    CQVTNewImmWaveOperation* operation = operations_[slot];
    operations_[slot] = nullptr;
    delete operation;
}

CQVTNewImmWaveOperation* CWaveOperationController::PlaceNewOperation(int slot)
{
    auto* operation = new CQVTNewImmWaveOperation(this);
    operations_[slot] = operation;
    return operation;
}

int CWaveOperationController::FailStart(int slot, int code)
{
    DeleteOperation(slot);
    return code;
}

void CWaveOperationController::HaltOperation(CQVTNewImmWaveOperation* operation)
{
    operation->StopDevices();
    operation->StopWorker();
    operation->CloseSources();
    operation->NewStop();
    if (operation->IsDeviceOperation())
        SetOutputOverrun(FALSE);
    else if (operation->IsInputOperation())
        SetInputOverrun(FALSE);
}

void CWaveOperationController::RetireOperation(int slot)
{
    CQVTNewImmWaveOperation* operation = operations_[slot];
    operation->FlushPluginHost();
    operation->FreeMeters();
    DeleteOperation(slot);
}

int CWaveOperationController::StopAndDeleteOperation(int slot)
{
    CQVTNewImmWaveOperation* operation = operations_[slot];
    if (!operation)
        return 1;
    HaltOperation(operation);
    RetireOperation(slot);
    return 1;
}

int CWaveOperationController::StopOperation(int slot)
{
    if (slot != kOutputSlot && slot != kInputSlot)
        return 0;
    return StopAndDeleteOperation(slot);
}

int CWaveOperationController::StopOutputOperation(BOOL restartMonitoring)
{
    int result = 1;
    if (songRenderWindow_)
        songRenderWindow_ = nullptr;
    else
        result = StopOperation(kOutputSlot);
    if (restartMonitoring)
        SetMonitoring(TRUE, 0, 0);
    return result;
}

int CWaveOperationController::StopInputOperation(BOOL restartMonitoring)
{
    if (!restartMonitoring && operations_[kInputSlot] && inputMode_ != 0)
        return 1;
    StopOperation(kInputSlot);
    inputMode_ = 0;
    if (restartMonitoring)
        SetMonitoring(TRUE, 0, 0);
    return 1;
}

int CWaveOperationController::StopOperationAndReport(int warnOnWriteError, int slot, int* writeOk)
{
    if (songRenderWindow_) {
        if (IsWindow(songRenderWindow_))
            PostMessage(songRenderWindow_, kWaveOperationEndMessage, kEndOfOutput, 0);
        songRenderWindow_ = nullptr;
    } else if ((slot == kOutputSlot || slot == kInputSlot) && operations_[slot]) {
        CQVTNewImmWaveOperation* operation = operations_[slot];
        HaltOperation(operation);
        if (operation->IsFileOperation()) {
            int ok = 1;
            operation->GetWriteError(&ok);
            if (!ok && !operation->IsOffline()) {
                const char* path = operation->targetPath_.c_str();
                if (!warnOnWriteError) {
                    DeleteFileA(path);
                } else {
                    std::int64_t frames = 0;
                    const int status = GetWaveAttr_D(path, nullptr, nullptr, nullptr, &frames, nullptr, nullptr, nullptr);
                    if (status == WAVEEDOPEN_OK && frames == 0)
                        DeleteFileA(path);
                    else if (status == WAVEEDOPEN_OK)
                        ok = 1;
                    ShowWorkDriveMessage(IDS_RECORD_WRITE_FAILED, MB_OK | MB_ICONEXCLAMATION);
                }
            }
            if (writeOk)
                *writeOk = ok;
        } else if (writeOk) {
            operation->GetWriteError(writeOk);
        }
        RetireOperation(slot);
    }
    SetMonitoring(TRUE, 0, 0);
    return 1;
}

BOOL CWaveOperationController::IsCurrentOperation(int slot, LPARAM serial) const
{
    if (slot != kOutputSlot && slot != kInputSlot)
        return FALSE;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const CQVTNewImmWaveOperation* operation = operations_[slot];
    return operation && static_cast<LPARAM>(operation->Serial()) == serial;
}

void CWaveOperationController::RegisterMonitorWindow(HWND window, BOOL on)
{
    if (on) {
        monitorWindow_ = window;
        SetMonitoring(TRUE, 0, 0);
    } else {
        SetMonitoring(FALSE, 0, 0);
        monitorWindow_ = nullptr;
    }
}

int CWaveOperationController::SetMonitoring(BOOL on, int rate, int tag)
{
    if (!monitorWindow_)
        return 1;
    if (!on) {
        if (operations_[kInputSlot])
            StopInputOperation(FALSE);
        monitoring_ = FALSE;
        PostMessage(monitorWindow_, kMonitorStateMessage, 5, tag);
        return 1;
    }
    if (operations_[kInputSlot])
        return 1;
    // The input device at the input settings, at the active document's rate
    // unless one is given; a DSD-native document sets the DSD format.
    WaveDocument* active = GetActiveDocument();
    if (rate == 0)
        rate = active ? static_cast<int>(active->GetRate()) : 44100;
    const WAVEFORMATEX format = CQVTWAVEFORMATEX(static_cast<WORD>(GetInputChannelsSetting()), static_cast<DWORD>(rate),
                                                 static_cast<WORD>(GetInputBitsSetting()), 0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.rangeStart = 0;
    request.rangeEnd = kOpenEnd;
    request.recordLimit = kOpenEnd;
    request.isInput = 1;
    request.loopCount = 1;
    request.deviceIndex = GetInputDeviceId();
    request.format = &format;
    request.document = active && active->Dsd().dsdRate != 0 ? active : nullptr;
    const int result = StartInputOperation(&request, 0);
    if (result > 0) {
        monitoring_ = TRUE;
        PostMessage(monitorWindow_, kMonitorStateMessage, 3, tag);
    } else {
        PostMessage(monitorWindow_, kMonitorStateMessage, result == kOperationNoInputDevice ? 3 : 4, tag);
    }
    return result;
}

void CWaveOperationController::SuspendMonitoring()
{
    if (suspendCount_++ == 0)
        SetMonitoring(FALSE, 0, 1);
}

void CWaveOperationController::ResumeMonitoring()
{
    if (suspendCount_ <= 0)
        return;
    if (suspendCount_ == 1) {
        SetMonitoring(TRUE, 0, 1);
        suspendCount_ = 0;
        return;
    }
    --suspendCount_;
}

CQVTNewImmWaveOperation* CWaveOperationController::GetRecordingOperation() const
{
    CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    if (!input || (monitorWindow_ && monitoring_))
        return nullptr;
    return input;
}

BOOL CWaveOperationController::IsAudioBusy() const
{
    return songRenderWindow_ || operations_[kOutputSlot] || GetRecordingOperation() ? TRUE : FALSE;
}

BOOL IsAudioBusy(const CWaveOperationController* controller)
{
    return controller && controller->IsAudioBusy();
}

LONGLONG CWaveOperationController::GetPosition(CQVTNewImmWaveOperation* operation) const
{
    return operation ? operation->GetDevicePosition(nullptr, 0, 0, 0) : 0;
}

LONGLONG CWaveOperationController::GetSequencerTick() const
{
    return sequencer_->GetCurrentTick();
}

LONGLONG CWaveOperationController::GetSourcePosition(CQVTNewImmWaveOperation* operation) const
{
    return operation ? operation->GetSourcePosition(nullptr, 0, 0) : 0;
}

int CWaveOperationController::GetPlaylistTrack(BOOL* inPause) const
{
    if (inPause)
        *inPause = FALSE;
    CQVTNewImmWaveOperation* output = operations_[kOutputSlot];
    const std::int64_t passed = output ? output->PlaylistStartsPassed() : -1;
    if (passed < 0)
        return 0;
    if (inPause)
        *inPause = passed % 2 != 0 ? TRUE : FALSE;
    return static_cast<int>((passed + 1) / 2 + 1);
}

int CWaveOperationController::GetPlaylistTrackOffset(BOOL* transition) const
{
    const int track = GetPlaylistTrack(transition);
    return track > 0 ? track - 1 : 0;
}

void CWaveOperationController::UpdatePlayRange(std::int64_t start, std::int64_t end, BOOL immediate)
{
    if (CQVTNewImmWaveOperation* output = operations_[kOutputSlot])
        output->SetPlayRange(start, end, immediate);
}

BOOL CWaveOperationController::GetPlayRange(std::int64_t* start, std::int64_t* end) const
{
    CQVTNewImmWaveOperation* output = operations_[kOutputSlot];
    if (!output)
        return FALSE;
    output->GetCursorRange(start, end);
    return TRUE;
}

BOOL CWaveOperationController::GetOperationMeter(QVTFLOATMETER* meter, CQVTNewImmWaveOperation* operation,
                                                 int mode) const
{
    if (meter)
        *meter = QVTFLOATMETER{0.0f, 0.0f};
    if (!operation)
        return FALSE;
    const auto state = static_cast<FMMeterState>(mode);
    if (state == FMPlayback && operation->IsOffline())
        return FALSE;
    // The ring counts every frame that went through it, so its positions are
    // the raw ones: no loop wraps, no pause taken out.
    const std::int64_t position = operation->GetDevicePosition(nullptr, 0, 1, 0);
    // Past the source's end the device plays out its queue of silence.
    if (state == FMPlayback && !operation->PlaysInsideItsSource())
        return TRUE;
    int valid = 0;
    const QVTFLOATMETER levels = operation->_GetFloatMeter64(operation->GetTransStructPtr(), position, &valid, state);
    if (meter)
        *meter = levels;
    return TRUE;
}

BOOL CWaveOperationController::GetOutputMeter(QVTFLOATMETER* meter) const
{
    return GetOperationMeter(meter, operations_[kOutputSlot], FMPlayback);
}

BOOL CWaveOperationController::GetInputMeter(QVTFLOATMETER* meter) const
{
    CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    // The low-latency input is metered per driver buffer as it arrives; the
    // device input up to the frames the worker has taken in.
    return GetOperationMeter(meter, input, input && input->UsesAsioStream() ? FMLatest : FMRecording);
}

namespace {

BOOL MonitorFormat(const CQVTNewImmWaveOperation* operation, WAVEFORMATEX* format)
{
    if (!operation)
        return FALSE;
    operation->GetSpectrumMonitor()->GetFormat(format);
    return TRUE;
}

BOOL MonitorRead(const CQVTNewImmWaveOperation* operation, std::int64_t position, int count, float* left,
                 float* right)
{
    if (!operation || !left || !right)
        return FALSE;
    operation->GetSpectrumMonitor()->ReadSamples(position, count, {left, right});
    return TRUE;
}

} // namespace

BOOL CWaveOperationController::GetOutputFormat(WAVEFORMATEX* format) const
{
    return MonitorFormat(operations_[kOutputSlot], format);
}

BOOL CWaveOperationController::GetInputFormat(WAVEFORMATEX* format) const
{
    return MonitorFormat(operations_[kInputSlot], format);
}

BOOL CWaveOperationController::ReadOutputAnalysisSamples(std::int64_t position, int count, float* left,
                                                         float* right) const
{
    return MonitorRead(operations_[kOutputSlot], position, count, left, right);
}

BOOL CWaveOperationController::ReadInputAnalysisSamples(std::int64_t position, int count, float* left,
                                                        float* right) const
{
    return MonitorRead(operations_[kInputSlot], position, count, left, right);
}

int CWaveOperationController::FeedSpectrum(const float* left, const float* right, int frames)
{
    CQVTNewImmWaveOperation* output = operations_[kOutputSlot];
    if (!output || !left || !right)
        return 0;
    output->GetSpectrumMonitor()->AddBlock({left, right}, frames);
    return 1;
}

bool CWaveOperationController::SlotHeldByOperation(const CLibraryFilter* slot) const
{
    if (!slot)
        return false;
    for (const CQVTNewImmWaveOperation* operation : operations_) {
        if (operation && (operation->GetLiveEffect() == slot || operation->GetRateScalerSlot() == slot ||
                          operation->GetTimeScalerSlot() == slot))
            return true;
    }
    return false;
}

void CWaveOperationController::ReplaceEffect(CLibraryFilter** slot, GUID* identifier, const GUID& wanted)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Refused while any operation runs or holds the slot (input operations too).
    const CQVTNewImmWaveOperation* output = operations_[kOutputSlot];
    if ((output && output->GetState() != CQVTBaseFilterManager::StateStopped) || SlotHeldByOperation(*slot))
        return;
    DestroySlot(*slot);
    *identifier = wanted;
    auto* created = new CLibraryFilter;
    created->CreateByIdentifier(wanted);
    *slot = created;
}

void CWaveOperationController::SetMainEffect(const GUID& identifier)
{
    ReplaceEffect(&mainEffect_, &mainEffectId_, identifier);
}

void CWaveOperationController::SetPlaylistEffect(const GUID& identifier)
{
    ReplaceEffect(&playlistEffect_, &playlistEffectId_, identifier);
}

int CWaveOperationController::GetMainEffectId(GUID* identifier) const
{
    if (identifier)
        *identifier = mainEffectId_;
    return 1;
}

int CWaveOperationController::GetPlaylistEffectId(GUID* identifier) const
{
    if (identifier)
        *identifier = playlistEffectId_;
    return 1;
}

CQVTBaseSeqFilterManager* CWaveOperationController::Sequencer() const
{
    return sequencer_;
}

void CWaveOperationController::EnableRateScaler(BOOL on)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (on) {
        if (!rateScaler_) {
            rateScaler_ = new CLibraryFilter;
            rateScaler_->CreateByKind(FILTERKIND_RATE_SCALER);
        }
    } else if (!SlotHeldByOperation(rateScaler_)) {
        DestroySlot(rateScaler_);
    }
}

void CWaveOperationController::EnableTimeScaler(BOOL on)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (on) {
        if (!timeScaler_) {
            timeScaler_ = new CLibraryFilter;
            timeScaler_->CreateByKind(FILTERKIND_TIME_SCALER);
        }
    } else if (!SlotHeldByOperation(timeScaler_)) {
        DestroySlot(timeScaler_);
    }
}

void CWaveOperationController::SetRateScale(double factor)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    rateFactor_ = factor;
}

void CWaveOperationController::SetTimeScale(double factor)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    timeFactor_ = factor;
}

void CWaveOperationController::SetInputLevels(int left, int right)
{
    sequencer_->SetInputFaders(left, right);
}

void CWaveOperationController::GetInputLevels(int* left, int* right) const
{
    sequencer_->GetInputFaders(left, right);
}

int CWaveOperationController::SetRecordPause(BOOL pause)
{
    CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    if (!input || input->paused_ == (pause != 0))
        return 0;
    CQVTAutoLock hold(&input->lock_);
    // Positions freeze while paused and leave the paused time out afterwards.
    const std::int64_t remembered = input->pauseOffset_;
    input->pauseOffset_ = 0;
    input->paused_ = false;
    const std::int64_t position = input->GetDevicePosition(nullptr, 0, 0, 0);
    input->pauseOffset_ = position - remembered;
    input->paused_ = pause != 0;
    return 1;
}

BOOL CWaveOperationController::IsRecordPaused() const
{
    const CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    return input && input->paused_ ? TRUE : FALSE;
}

std::int64_t CWaveOperationController::GetInputFramesReceived(CQVTNewImmWaveOperation* operation) const
{
    return operation && !operation->IsOutputOperation() ? operation->GetInputFramesReceived() : 0;
}

std::int64_t CWaveOperationController::GetRecordingEndFrame() const
{
    const CQVTNewImmWaveOperation* recording = GetRecordingOperation();
    return recording ? recording->recordLimit_ : 0;
}

BOOL CWaveOperationController::GetRecordingFormat(WAVEFORMATEX* format) const
{
    const CQVTNewImmWaveOperation* recording = GetRecordingOperation();
    if (!recording)
        return FALSE;
    recording->GetTargetFormat(format);
    return TRUE;
}

int CWaveOperationController::GetOperationErrorText(int code, char* buffer, int size) const
{
    return FormatWorkDriveText(static_cast<UINT>(kOperationErrorStringBase - code), buffer, size);
}

int CWaveOperationController::FormatWorkDriveText(UINT id, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    char format[1024] = {};
    LoadString(nullptr, id, format, sizeof format);
    const std::string folder = AppWorkFolder().Path();
    const char drive = folder.empty() ? '/' : folder[0];
    std::snprintf(buffer, static_cast<std::size_t>(size), format, drive);
    return static_cast<int>(std::strlen(buffer));
}

BOOL CWaveOperationController::ServiceAsioReset()
{
    if (!IsAsioResetPending())
        return FALSE;
    CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    if (input && input->UsesAsioStream() && !GetRecordingOperation())
        StopOperation(kInputSlot);
    bool waiting = false;
    for (CQVTNewImmWaveOperation* operation : operations_) {
        if (operation && operation->UsesAsioStream()) {
            operation->PostEndMessage();
            waiting = true;
        }
    }
    // The buffers change only once nothing plays or records on them.
    if (waiting || !ServiceAsioResetRequest())
        return FALSE;
    SetMonitoring(TRUE, 0, 0);
    return TRUE;
}

void CWaveOperationController::ShowWorkDriveMessage(UINT id, UINT type)
{
    char text[1024] = {};
    FormatWorkDriveText(id, text, sizeof text);
    AfxMessageBox(text, type, id);
}
