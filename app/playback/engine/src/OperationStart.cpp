// Turning one request into a running operation in a slot of the controller:
// classification, the space check, formats, buffers, sources, the target and
// the worker, and the modal wait of renders that ask for it.
#include "playback/WaveOperationController.h"

#include "playback/DsdBlockReader.h"
#include "playback/LevelCurves.h"
#include "playback/LibraryFilter.h"
#include "playback/OperationPluginHost.h"
#include "playback/OperationProgressDisplay.h"
#include "playback/OperationSongRenderer.h"
#include "playback/WaveOperation.h"
#include "playback/WorkDriveSpace.h"

#include "DocumentSource.h"
#include "SongSource.h"
#include "playback/BufferSettings.h"
#include "playback/FallbackFormat.h"
#include "playback/LoadMonitor.h"
#include "playbackdevices/DeviceSettings.h"
#include "document/AutomationPlayer.h"
#include "document/WaveDocument.h"

#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/RecordingBuffer.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "winui/WinUser.h"

#include "resource_playback.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kOfflineBlockFrames = 10240;
constexpr int kPassThroughBlockBytes = 1 << 20;

bool IsInput(const WAVEOPERATIONREQUESTSTRUCT& request)
{
    return request.isInput && !request.sourceFile && !request.playlist && !request.renderSong;
}

const char* ExtensionOf(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    return dot && (!slash || dot > slash) ? dot + 1 : "";
}

// The writer kind by the target's extension; rf64 set for ".rf6".
int TargetKind(const char* path, bool* rf64)
{
    const char* ext = ExtensionOf(path);
    *rf64 = ::strcasecmp(ext, "rf6") == 0;
    if (::strcasecmp(ext, "mp3") == 0)
        return QVTAMFIO_MP3;
    if (::strcasecmp(ext, "aif") == 0 || ::strcasecmp(ext, "aiff") == 0)
        return QVTAMFIO_AIFF;
    if (::strcasecmp(ext, "au") == 0 || ::strcasecmp(ext, "snd") == 0)
        return QVTAMFIO_AU;
    return QVTAMFIO_WAVE;
}

WAVEFORMATEX PcmFormat(int channels, DWORD rate, int bits, bool isFloat)
{
    WAVEFORMATEX format{};
    format.wFormatTag = isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

} // namespace

int CWaveOperationController::StartOperation(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int retry)
{
    if (operations_[slot])
        return kOperationSlotBusy;
    const bool input = IsInput(*request);
    const bool offline = IsOfflineRequest(*request);
    if (input)
        return StartInput(slot, request, retry);

    // Source length and rate for the space check.
    std::int64_t sourceLength = 0;
    DWORD sourceRate = 44100;
    if (request->document) {
        sourceLength = request->document->GetLength();
        sourceRate = request->document->GetRate();
    } else if (request->sourceFile) {
        DWORD rate = 0;
        std::int64_t frames = 0;
        if (GetWaveAttr_D(request->sourceFile, &rate, nullptr, nullptr, &frames, nullptr, nullptr, nullptr) ==
            WAVEEDOPEN_OK) {
            sourceRate = rate;
            sourceLength = frames;
        }
    }
    if (offline && request->checkSpaceFirst && request->targetFile && request->format) {
        const std::int64_t end = request->rangeEnd == kOpenEnd ? sourceLength : request->rangeEnd;
        const double need = static_cast<double>(end - request->rangeStart) * request->format->nSamplesPerSec *
                            request->format->nBlockAlign / std::max<DWORD>(sourceRate, 1);
        const double reserve = static_cast<double>(sourceLength) * request->format->nBlockAlign;
        if (static_cast<double>(WorkDriveFreeBytes()) - (need + reserve) <= 0.0)
            return kOperationNoSpace;
    }
    if (!offline && request->deviceIndex < 0)
        return kOperationNoOutputDevice;

    CQVTNewImmWaveOperation* op = PlaceNewOperation(slot);
    auto fail = [this, slot](int code) { return FailStart(slot, code); };

    op->output_ = true;
    op->offline_ = offline;
    op->device_ = !offline;
    op->rangeStart_ = std::max<std::int64_t>(request->rangeStart, 0);
    op->rangeEnd_ = request->rawFormat ? request->playEnd : request->rangeEnd;
    if (request->rawFormat)
        op->rangeStart_ = std::max<std::int64_t>(request->playStart, 0);
    op->deviceWrap_ = op->sourceWrap_ = {op->rangeStart_, op->rangeEnd_, 0};
    op->document_ = request->document;
    op->documentLength_ = request->document ? request->document->GetLength() : kOpenEnd;
    op->loopCount_ = request->loopCount;
    op->continuePastEnd_ = request->continuePastEnd != 0;
    op->waitForCompletion_ = request->waitUntilDone != 0;
    op->notifyGuard_ = op->waitForCompletion_;
    op->notifyWindow_ = request->notifyWindow;
    op->notifyWParam_ = kEndOfOutput;
    if (request->blockCallback && request->blockCallback->function)
        op->blockCallback_ = *request->blockCallback;

    // Live effect.
    if (request->useMainEffect) {
        op->SetLibraryEffect(mainEffect_);
    } else if (request->usePlaylistEffect) {
        op->SetLibraryEffect(playlistEffect_);
        op->liveEffectIsPlaylist_ = true;
    } else {
        op->SetEngineScalers(rateScaler_, timeScaler_);
    }
    ComputeLevelMatrix(&op->levels_, static_cast<int>(request->levels & 0xFFFF),
                       static_cast<int>(request->levels >> 16), kCentrePanPosition, true);

    // Target kind.
    if (!offline)
        ;
    else if (request->targetFile)
        op->file_ = true;
    else if (request->memoryTarget)
        op->memory_ = true;
    else
        op->callback_ = true;

    // Source format.
    op->movie_ = request->isMovie != 0;
    if (request->sourceFile) {
        if (!op->OpenSourceFile(request->sourceFile, false))
            return fail(kOperationFileFailed);
        op->rangeEnd_ = op->GetRangeEnd();
    } else if (request->document) {
        const WaveDocument& document = *request->document;
        op->sourceFormat_ = PcmFormat(document.GetChannels() == 2 ? 2 : 1, document.GetRate(),
                                      document.GetBits() ? document.GetBits() : 16, false);
        op->sourceLength_ = document.GetLength();
    } else if (request->renderSong) {
        op->sourceFormat_ = PcmFormat(2, static_cast<DWORD>(request->songRate), 16, false);
        op->sourceLength_ = kOpenEnd;
        op->song_ = std::make_unique<SongSource>();
    } else if (request->playlist && request->format) {
        const WAVEFORMATEX& f = *request->format;
        op->sourceFormat_ = PcmFormat(f.nChannels, f.nSamplesPerSec, f.wBitsPerSample, false);
        op->playlistHead_ = request->playlist;
        WavePlaylistItem* item = request->playlist;
        for (int i = 0; i < request->playlistStartIndex && item; ++i)
            item = item->next;
        op->playlistItem_ = item;
        op->playlistRepeat_ = request->playlistLoopMode;
        op->playlistItemStart_ = std::max<std::int64_t>(request->rangeStart, 0);
        op->trackStarts_.assign(199, kOpenEnd);
        op->trackStarts_[0] = 0;
        if (!item || !op->OpenSourceFile(item->path, true))
            return fail(kOperationFileFailed);
    } else {
        return fail(kOperationFileFailed);
    }

    // Output format: offline the request's, else the source's; a device gets
    // the request's only with a live effect, else the source made stereo; a
    // retry the fallback format of its index.
    const bool effectFormat = (request->useMainEffect || request->usePlaylistEffect) && request->format;
    if (offline || (effectFormat && retry == 0)) {
        op->targetFormat_ = request->format ? *request->format : op->sourceFormat_;
    } else if (retry > 0) {
        MakeFallbackFormat(&op->targetFormat_, retry, kFallbackOutput);
        if (request->fallbackRate != 0) {
            op->targetFormat_.nSamplesPerSec = static_cast<DWORD>(request->fallbackRate);
            op->targetFormat_.nAvgBytesPerSec = op->targetFormat_.nSamplesPerSec * op->targetFormat_.nBlockAlign;
        }
    } else {
        op->targetFormat_ = op->sourceFormat_;
        op->targetFormat_.nChannels = 2;
        op->targetFormat_.nBlockAlign = static_cast<WORD>(2 * op->sourceFormat_.wBitsPerSample / 8);
        op->targetFormat_.nAvgBytesPerSec = op->targetFormat_.nSamplesPerSec * op->targetFormat_.nBlockAlign;
    }
    if (op->targetFormat_.wFormatTag != WAVE_FORMAT_IEEE_FLOAT)
        op->targetFormat_.wFormatTag = WAVE_FORMAT_PCM;
    op->targetFormat_.cbSize = 0;
    // The low-latency stream takes float pairs at the driver's rate, one
    // driver buffer per block, or a DSD-native document's one-bit samples as
    // they are (known before the stream opens).
    if (!offline && IsAsioOutputSelected()) {
        op->asio_ = true;
        if (request->isDsd && request->document) {
            op->dsdBlocks_ = std::make_unique<DsdBlockReader>();
            if (!op->dsdBlocks_->Open(*request->document, op->rangeStart_, op->rangeEnd_, op->loopCount_))
                op->dsdBlocks_.reset();
            else
                op->dsdBlocks_->SetReverse(op->reverse_);
        }
        if (const int code = op->OpenAsioOutput(*request))
            return fail(code);
    }
    op->floatFormat_ = PcmFormat(2, op->sourceFormat_.nSamplesPerSec, 32, true);

    // Buffers, all here: the pipeline allocates nothing per block.
    // Offline blocks of 10240 frames; devices whole 1024-frame units of the buffer time.
    int frames = kOfflineBlockFrames;
    if (!offline)
        frames = op->asio_ ? op->asioBufferFrames_ : DeviceBlockFrames(op->sourceFormat_);
    op->blockFrames_ = frames;
    op->sourceBlockBytes_ = frames * op->sourceFormat_.nBlockAlign;
    try {
        op->sourceBuffer_.assign(static_cast<std::size_t>(op->sourceBlockBytes_) + 32, 0);
        for (auto& buffer : op->channelBuffers_)
            buffer.assign(static_cast<std::size_t>(frames) * 4 + 32, 0);
        // The rate scaler may give up to ten times the frames it takes.
        const std::size_t planeFrames = static_cast<std::size_t>(frames) * 10;
        for (int c = 0; c < 2; ++c) {
            op->planes_[c].assign(planeFrames, 0.0f);
            op->effectPlanes_[c].assign(planeFrames, 0.0f);
        }
        op->interleaved_.assign(planeFrames * 2, 0.0f);
        if (op->blockCallback_.function)
            op->chunkBuffer_.assign(static_cast<std::size_t>(std::max(op->blockCallback_.framesPerCall, 1)) * 2, 0.0f);
    } catch (const std::bad_alloc&) {
        return fail(kOperationNoMemory);
    }

    // Sources.
    // Without the song subsystem there is no renderer; a renderer that
    // cannot start had no synthesizer (or no song) to play.
    if (op->song_ && !op->song_->Open(GetOperationSongRenderer(), request->songRate))
        return fail(GetOperationSongRenderer() ? kOperationNoSynthesizer : kOperationNoSongRenderer);
    if (request->document) {
        op->overlay_ = request->overlay;
        op->overlayOffset_ = request->overlayOffset;
        if (request->overlay) {
            op->overlayMixMode_ = request->overlayMixMode;
            SetMergePasteLevels(static_cast<int>(request->overlayLevels & 0xFFFF),
                                static_cast<int>(request->overlayLevels >> 16));
            op->overlayGains_[0] = MergePasteGain(0);
            op->overlayGains_[1] = MergePasteGain(1);
        }
        if (!op->OpenSources())
            return fail(kOperationNoMemory);
        // With an overlay the document plays for as long as the overlay does.
        const std::int64_t documentLength = request->document->GetLength();
        std::int64_t end = op->rangeEnd_ == kOpenEnd ? kOpenEnd : std::min(op->rangeEnd_, documentLength);
        if (request->overlay)
            end = op->rangeStart_ + request->overlay->length + request->overlayOffset;
        op->sourceLength_ = request->overlay ? end : documentLength;
        op->rangeEnd_ = end;
        for (int i = 0; i < 4; ++i)
            if (op->slots_[i]->IsActive())
                op->slots_[i]->SetRange(i < 2 ? op->rangeStart_ : 0, i < 2 ? end : kOpenEnd);
    }

    // The volume and pan automation: always while playing, offline when asked.
    op->automation_ = !request->isDsd && (!offline || request->applyAutomation || request->applyAutomation2);
    if (op->automation_)
        GetAutomationPlayer().BeginPlayback(op->rangeStart_, op->rangeEnd_);

    // Progress title.
    if (request->progressTitleId == 0)
        request->progressTitleId = kDefaultProgressTitleId;

    // Live effect preparation with the float working format.
    if (op->liveEffect_)
        op->liveEffect_->Prepare(op->floatFormat_);
    // The speed units make nothing before they know the format.
    for (CLibraryFilter* scaler : {op->rateScaler_, op->timeScaler_})
        if (scaler)
            scaler->Prepare(op->floatFormat_);

    // Plug-in host: not for waiting file renders that ask for no effect.
    OperationPluginHost* host = GetOperationPluginHost();
    const bool noHost = offline && request->waitUntilDone && request->targetFile && !request->useMainEffect &&
                        !op->liveEffect_ && request->hostChain == 0;
    if (host && !noHost) {
        op->chainMode_ = request->hostChain;
        op->useRack_ = op->chainMode_ != 0 ? !offline : (op->liveEffect_ != nullptr || (op->rateScaler_ && !offline));
        if (op->chainMode_ != 0 || op->useRack_) {
            op->pluginHost_ = host;
            const int chain = op->chainMode_ == 1 ? kPluginPreviewSlot : kPluginRestorationChain;
            if (op->useRack_) {
                host->Prepare(kPluginRack, op->floatFormat_, 1024);
                op->hostLatency_ += host->Latency(kPluginRack);
            }
            if (op->chainMode_ != 0) {
                host->Prepare(chain, op->floatFormat_, 1024);
                op->hostLatency_ += host->Latency(chain);
            }
            if (op->chainMode_ == 1 && offline && host->PreviewProcessesOffline()) {
                // The length in 64 bits, from a range end that may be open.
                const std::int64_t length = std::min(op->rangeEnd_, op->sourceLength_) - op->rangeStart_;
                if (request->checkSpaceFirst && request->targetFile && op->sourceLength_ > 0x7FFFFFFF) {
                    ShowWorkDriveMessage(IDS_RENDER_TOO_LONG_FOR_EFFECT, MB_OK | MB_ICONEXCLAMATION);
                    return fail(kOperationTooLongForEffect);
                }
                host->Reset(kPluginPreviewSlot);
                host->SetPreviewLength(length);
            }
        }
    }

    // Target converter and buffer.
    // Rounding to the target width, without the dithering bit convertor, so
    // an unprocessed render gives back the document's samples exactly.
    op->negotiatorConverts_ =
        op->targetNegotiator_.Start(&op->floatFormat_, &op->targetFormat_, frames, 0, QVTWFN_MODE_FIXED_BLOCK, 1, 0, 0) != 0;
    const bool floatStereoTarget = op->targetFormat_.wFormatTag == WAVE_FORMAT_IEEE_FLOAT &&
                                   op->targetFormat_.nChannels == 2 && op->targetFormat_.wBitsPerSample == 32 &&
                                   op->targetFormat_.nSamplesPerSec == op->floatFormat_.nSamplesPerSec;
    if (!op->negotiatorConverts_ && !floatStereoTarget)
        return fail(kOperationOutputFormat);
    const int floatBytes = frames * 10 * op->floatFormat_.nBlockAlign;
    op->targetCapacity_ = static_cast<int>(op->targetNegotiator_.ConvertByteSize(floatBytes)) +
                          op->targetNegotiator_.GetDstExtraByte() + 64 * op->targetFormat_.nBlockAlign;
    op->targetCapacity_ = std::max(op->targetCapacity_, floatBytes);
    try {
        op->targetBuffer_.assign(static_cast<std::size_t>(op->targetCapacity_) + 32, 0);
    } catch (const std::bad_alloc&) {
        return fail(kOperationNoMemory);
    }

    // Target.
    if (op->file_) {
        op->targetPath_ = request->targetFile;
        const int kind = TargetKind(request->targetFile, &op->rf64_);
        unsigned char ds64[28] = {};
        if (!wvCreateEmptyMultiFile_D(&op->writer_, request->targetFile, &op->targetFormat_, 0x11012, TRUE,
                                      request->wideFile, kind, 0x10000, 0, op->rf64_, op->rf64_ ? ds64 : nullptr))
            return fail(kOperationFileFailed);
        op->writerOpen_ = true;
        op->compressedTarget_ = op->writer_.IsCompressedAudio() != 0;
    } else if (op->memory_) {
        op->memoryTarget_ = request->memoryTarget;
    } else if (op->device_) {
        SetOutputOverrun(FALSE);
        if (const int code = op->asio_ ? op->AllocateAsioOutputRing() : op->OpenWaveOut(*request))
            return fail(code);
        op->openEnded_ = !request->renderSong && request->loopCount == 0;
    }

    op->ResetSpectrumMonitor();
    op->InitMeters(static_cast<int>(op->targetFormat_.nSamplesPerSec), 4, 2, nullptr,
                   std::min<DWORD>(256, op->targetFormat_.nSamplesPerSec * 256 / 44100));

    // Unity levels, no effect, host, callback or reverse, the source's own format.
    const LevelMatrix& m = op->levels_;
    const bool unity = m.currentA == 1.0f && m.currentD == 1.0f && m.currentB == 0.0f && m.currentC == 0.0f;
    const WAVEFORMATEX& from = op->sourceFormat_;
    const WAVEFORMATEX& to = op->targetFormat_;
    op->passThrough_ = offline && unity && !op->automation_ && !op->pluginHost_ && !op->blockCallback_.function &&
                       !op->reverse_ &&
                       !(op->liveEffect_ && op->liveEffect_->GetKind() != 0) && from.wFormatTag == WAVE_FORMAT_PCM &&
                       to.wFormatTag == WAVE_FORMAT_PCM && from.nChannels == to.nChannels &&
                       from.nSamplesPerSec == to.nSamplesPerSec && from.wBitsPerSample == to.wBitsPerSample;
    // Unchanged bytes go from file to file in large blocks: few system calls.
    if (op->passThrough_ && !op->EnlargeSourceBlock(std::max(kPassThroughBlockBytes / from.nBlockAlign, op->blockFrames_)))
        return fail(kOperationNoMemory);

    const int started = op->StartWorker();
    if (started != 1)
        return fail(kOperationError);
    if (!op->waitForCompletion_)
        return kOperationStarted;

    // Modal wait: progress every 100 ms until the end or a cancel.
    OperationProgressDisplay* display = request->showProgress ? GetOperationProgressDisplay() : nullptr;
    const std::int64_t end = op->rangeEnd_ == kOpenEnd ? op->sourceLength_ : op->rangeEnd_;
    const std::int64_t total = request->overlay ? request->overlay->length : end - op->rangeStart_;
    if (display)
        display->Begin(request->progressTitleId, total);
    while (!op->WaitForCompletion(100)) {
        const std::int64_t position = op->GetDevicePosition(nullptr, 0, 0, 0);
        if (request->progressContext)
            request->progressContext->OnProgress(position, op->rangeEnd_);
        // A progress function answers 0 to stop the render.
        if (request->progressCallback && request->progressCallback(position, total, request->progressContext) == 0 &&
            op->CancelState() == 0)
            op->Cancel(1);
        if (display && op->CancelState() == 0 && !display->Update(position))
            op->Cancel(1);
        if (!request->checkSpaceFirst && request->targetFile && WorkDriveFreeBytes() <= 0)
            op->Cancel(2);
    }
    if (display)
        display->End();
    const int cancel = op->CancelState();
    const bool sourceFailed = op->SourceFailed();
    int writeOk = 1;
    StopOperationAndReport(0, slot, &writeOk);
    if (sourceFailed)
        return kOperationFileFailed;
    if (!writeOk)
        return kOperationWriteFailed;
    if (cancel == 1)
        return kOperationCancelled;
    if (cancel == 2)
        return kOperationNoSpace;
    return kOperationStarted;
}
