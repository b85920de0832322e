// The controller's start entry points and the wrappers that fill a request.
#include "playback/WaveOperationController.h"

#include "playback/OperationPluginHost.h"

#include "document/WaveDocument.h"
#include "playback/FallbackFormat.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cstring>

void InitOperationRequest(WAVEOPERATIONREQUESTSTRUCT* request)
{
    std::memset(request, 0, sizeof *request);
    request->levels = kUnityLevels;
    request->playEnd = kOpenEnd;
    request->checkSpaceFirst = 1;
    request->dsdChannels = 2;
}

namespace {

void CopyDocumentDsd(WAVEOPERATIONREQUESTSTRUCT* request)
{
    if (!request->document)
        return;
    const WaveDocumentDsd& dsd = request->document->Dsd();
    request->isDsd = dsd.dsdRate != 0;
    request->dsdBlockSize = request->isDsd ? static_cast<std::int32_t>(dsd.blockSize) : 0;
    request->dsdChannels = static_cast<std::int32_t>(dsd.channelCount);
}

void FillFileRender(WAVEOPERATIONREQUESTSTRUCT* r, const char* target, const WAVEFORMATEX* format, int wait,
                    std::int64_t start, std::int64_t end, int leftLevel, int rightLevel, int wideFile,
                    WaveProgressFunction progress, WaveProgressContext* context, const WaveBlockCallback* block,
                    int showProgress, int hostChain)
{
    InitOperationRequest(r);
    r->targetFile = target;
    r->format = format;
    r->waitUntilDone = wait;
    r->rangeStart = start;
    r->rangeEnd = end;
    r->levels = PackLevels(leftLevel, rightLevel);
    r->wideFile = wideFile;
    r->progressCallback = progress;
    r->progressContext = context;
    r->blockCallback = block;
    r->showProgress = showProgress;
    r->hostChain = hostChain;
    r->deviceIndex = kNoDevice;
    r->loopCount = 1;
}

} // namespace

bool IsOfflineRequest(const WAVEOPERATIONREQUESTSTRUCT& request)
{
    return request.deviceIndex == kNoDevice &&
           (request.targetFile || request.memoryTarget || (request.blockCallback && request.blockCallback->function));
}

bool CWaveOperationController::RetryEnds(int result)
{
    // Without a device no other format can help either.
    return result > 0 || result == kOperationNoMemory || result == kOperationNoInputDevice ||
           result == kOperationNoOutputDevice || result == kOperationNoSongRenderer || result == kOperationNoSynthesizer;
}

int CWaveOperationController::TryFallbackFormats(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int kind,
                                                 int result)
{
    const int count = MakeFallbackFormat(nullptr, kFallbackCountQuery, kind);
    for (int retry = 1; retry < count && !RetryEnds(result); ++retry) {
        result = StartOperation(slot, request, retry);
        // A DSD stream has no other format to fall back on.
        if (kind == kFallbackInput && request->isDsd && result <= 0 && result != kOperationSlotBusy)
            return kOperationOutputFormat;
    }
    return result;
}

void CWaveOperationController::StopMonitoringForStart()
{
    if (operations_[kInputSlot])
        SetMonitoring(FALSE, 0, 0);
}

int CWaveOperationController::StartOutputOperation(WAVEOPERATIONREQUESTSTRUCT* request, int)
{
    if (!request)
        return kOperationError;
    CopyDocumentDsd(request);
    const bool offline = IsOfflineRequest(*request);
    if (OperationPluginHost* host = GetOperationPluginHost())
        host->StartRack();
    // Playback on the wave-out device does not share it with input monitoring;
    // the low-latency stream carries both.
    const bool asio = !offline && IsAsioOutputSelected();
    const CQVTNewImmWaveOperation* input = operations_[kInputSlot];
    if (!offline && !asio && input &&
        (input->GetState() == CQVTBaseFilterManager::StateRunning ||
         input->GetState() == CQVTBaseFilterManager::StatePaused))
        StopMonitoringForStart();
    request->rangeStart = std::max<std::int64_t>(request->rangeStart, 0);
    // An offline render has no device to refuse its format.
    if (offline)
        return StartOperation(kOutputSlot, request, 1);
    int result = StartOperation(kOutputSlot, request, 0);
    // A driver that does not load has no format to fall back on.
    if (asio && result <= 0 && IsAsioDriverFailed())
        return kOperationAsioFailed;
    if (RetryEnds(result) || request->isDsd || result == kOperationSlotBusy)
        return result;
    result = TryFallbackFormats(kOutputSlot, request, kFallbackOutput, result);
    if (RetryEnds(result))
        return result;
    StopMonitoringForStart();
    return TryFallbackFormats(kOutputSlot, request, kFallbackOutput, kOperationError);
}

int CWaveOperationController::StartInputOperation(WAVEOPERATIONREQUESTSTRUCT* request, int mode)
{
    if (!request)
        return kOperationError;
    CopyDocumentDsd(request);
    int result = kOperationError;
    bool monitorStopped = false;
    for (int pass = 0; pass < 2 && !RetryEnds(result); ++pass) {
        if (pass == 1) {
            const bool monitored = operations_[kInputSlot] != nullptr;
            StopMonitoringForStart();
            monitorStopped = monitored && !operations_[kInputSlot];
        }
        result = StartOperation(kInputSlot, request, 0);
        if (result <= 0 && IsAsioInputSelected() && IsAsioDriverFailed())
            return kOperationAsioFailed;
        if (result == kOperationSlotBusy) {
            // Plain monitoring gives the slot up on the second pass; a recording keeps it.
            if (GetRecordingOperation())
                return result;
            continue;
        }
        if (!RetryEnds(result))
            result = TryFallbackFormats(kInputSlot, request, kFallbackInput, result);
        if (request->isDsd)
            break;
    }
    if (result > 0) {
        inputMode_ = mode;
        if (request->format)
            inputFormat_ = *request->format;
    } else if (monitorStopped) {
        // A refused start leaves the input as it found it.
        SetMonitoring(TRUE, 0, 0);
    }
    return result;
}

int CWaveOperationController::PlayFileThrough(std::int32_t WAVEOPERATIONREQUESTSTRUCT::*effect, const char* target,
                                              const WAVEFORMATEX* format, const char* source, int useEffect,
                                              int wait, std::int64_t start, std::int64_t end, int leftLevel,
                                              int rightLevel, int wideFile, WaveProgressFunction progress,
                                              WaveProgressContext* context, const WaveBlockCallback* block,
                                              int showProgress, int hostChain)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    FillFileRender(&request, target, format, wait, start, end, leftLevel, rightLevel, wideFile, progress, context,
                   block, showProgress, hostChain);
    request.sourceFile = source;
    request.*effect = useEffect;
    return StartOutputOperation(&request, 0);
}

int CWaveOperationController::RenderDocument(const char* target, const WAVEFORMATEX* format, WaveDocument* document,
                                             int useMainEffect, int wait, std::int64_t start, std::int64_t end,
                                             int leftLevel, int rightLevel, const WaveOverlayPair* overlay,
                                             int overlayLeft, int overlayRight, int overlayMixMode, int wideFile,
                                             WaveProgressFunction progress, WaveProgressContext* context,
                                             const WaveBlockCallback* block, int showProgress, int, int hostChain,
                                             int automation, int automation2)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    FillFileRender(&request, target, format, wait, start, end, leftLevel, rightLevel, wideFile, progress, context,
                   block, showProgress, hostChain);
    request.document = document;
    request.useMainEffect = useMainEffect;
    request.overlay = overlay;
    request.overlayLevels = PackLevels(overlayLeft, overlayRight);
    request.overlayMixMode = overlayMixMode;
    request.applyAutomation = automation;
    request.applyAutomation2 = automation2;
    return StartOutputOperation(&request, 0);
}

int CWaveOperationController::RenderThroughCallback(WaveBlockFunction function, void* user, WaveDocument* document,
                                                    int framesPerCall, std::int64_t start, std::int64_t end)
{
    const WaveBlockCallback block{function, user, framesPerCall};
    return RenderDocument(nullptr, nullptr, document, 0, 1, start, end, 204, 204, nullptr, 204, 204, 2, 0, nullptr,
                          nullptr, &block, 1, 0, 0, 0, 0);
}

int CWaveOperationController::StartScrubPlayback(int device, const WAVEFORMATEX* format, WaveDocument* document,
                                                 int useMainEffect, int playOnce, std::int64_t start,
                                                 std::int64_t end, int, int hostChain)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.deviceIndex = device;
    request.format = format;
    request.document = document;
    request.useMainEffect = useMainEffect;
    request.loopCount = playOnce ? 1 : 0;
    request.rangeStart = start;
    request.rangeEnd = end;
    request.hostChain = hostChain;
    request.continuePastEnd = 1;
    return StartOutputOperation(&request, 0);
}

int CWaveOperationController::StartPlaylistPlayback(int device, const WAVEFORMATEX* format,
                                                    WavePlaylistItem* playlist, int startIndex,
                                                    int usePlaylistEffect, std::int64_t start, HWND notifyWindow,
                                                    int hostChain)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.deviceIndex = device;
    request.format = format;
    request.playlist = playlist;
    request.playlistStartIndex = startIndex;
    request.playlistLoopMode = &playlistLoopMode_;
    request.usePlaylistEffect = usePlaylistEffect;
    request.rangeStart = start;
    request.rangeEnd = kOpenEnd;
    request.notifyWindow = notifyWindow;
    request.hostChain = hostChain;
    request.loopCount = 1;
    return StartOutputOperation(&request, 0);
}

int CWaveOperationController::StartRecording(CQVTAudioMemoryBufferManager* memoryTarget, int device,
                                             const WAVEFORMATEX* format, std::int64_t recordLimit,
                                             WaveDocument* document, std::int64_t start, std::int64_t end,
                                             HWND notifyWindow, int startPaused, int preRecordMs)
{
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.memoryTarget = memoryTarget;
    request.recordFormat = memoryTarget ? memoryTarget->GetWaveFormatPtr() : nullptr;
    request.wideFile = memoryTarget ? memoryTarget->GetOutput64BitMode() : 0;
    request.deviceIndex = device;
    request.format = format;
    request.recordLimit = recordLimit;
    request.document = document;
    request.loopCount = document ? 1 : 0;
    request.rangeStart = start;
    request.rangeEnd = end;
    request.notifyWindow = notifyWindow;
    request.startPaused = startPaused;
    request.preRecordMs = preRecordMs;
    request.isInput = 1;
    if (memoryTarget && document && document->Dsd().dsdRate != 0)
        memoryTarget->m_bDSD = 1;
    return StartInputOperation(&request, 1);
}
