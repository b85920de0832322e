// Starting an input operation: monitoring (no target) or recording to a file
// or a memory buffer, from the input device.
#include "playback/WaveOperationController.h"

#include "DeviceFrames.h"
#include "playback/BufferSettings.h"
#include "playback/FallbackFormat.h"
#include "playback/LibraryFilter.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/DeviceSettings.h"

#include "document/WaveDocument.h"

#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

WAVEFORMATEX Promoted(WAVEFORMATEX format)
{
    // Devices record at least 16-bit stereo; the target takes what was asked.
    if (format.nChannels == 1)
        format.nChannels = 2;
    if (format.wBitsPerSample == 8)
        format.wBitsPerSample = 16;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}

} // namespace

int CWaveOperationController::StartDsdInput(int slot, CQVTNewImmWaveOperation* op,
                                            const WAVEOPERATIONREQUESTSTRUCT* request)
{
    auto fail = [this, slot](int code) { return FailStart(slot, code); };
    // A DSD-native document records one-bit audio into the memory target's
    // DSF file, or only meters it; a file target has no one-bit writer.
    if (op->file_)
        return fail(kOperationInputFormat);
    const WaveDocument& document = *request->document;
    op->dsdInput_ = true;
    op->dsdDocumentRate_ = static_cast<int>(document.GetRate());
    op->sourceFormat_.nSamplesPerSec = static_cast<DWORD>(document.Dsd().dsdRate);
    op->memoryTarget_ = op->memory_ ? request->memoryTarget : nullptr;
    op->paused_ = false;
    op->previousPaused_ = false;
    if (const int code = op->OpenAsioInput())
        return fail(code);
    if (const int code = op->PrepareAsioDsdInput())
        return fail(code);
    SetInputOverrun(FALSE);
    // The meters run at the PCM rate the one-bit input is converted to.
    const int rate = op->DsdMeterRate();
    op->floatFormat_ = FloatPairFormat(static_cast<DWORD>(rate));
    op->ResetSpectrumMonitor();
    op->InitMeters(rate, 4, 2, nullptr, std::min({256, rate * 256 / 44100, op->DsdMeterFrames()}));
    if (op->StartWorker() != 1)
        return fail(kOperationError);
    return kOperationStarted;
}

int CWaveOperationController::StartInput(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int retry)
{
    if (request->deviceIndex < 0)
        return kOperationNoInputDevice;
    const WAVEFORMATEX* asked = request->recordFormat ? request->recordFormat : request->format;
    if (!asked || asked->nBlockAlign == 0)
        return kOperationInputFormat;

    CQVTNewImmWaveOperation* op = PlaceNewOperation(slot);
    auto fail = [this, slot](int code) { return FailStart(slot, code); };
    op->output_ = false;
    op->file_ = request->targetFile != nullptr;
    op->memory_ = !op->file_ && request->memoryTarget != nullptr;
    op->notifyWindow_ = request->notifyWindow;
    op->notifyWParam_ = operations_[kOutputSlot] ? kEndOfOutput : kEndOfLoneInput;
    op->recordLimit_ = request->recordLimit;
    op->paused_ = request->startPaused != 0;
    op->previousPaused_ = op->paused_;
    op->rangeStart_ = request->rangeStart;
    op->rangeEnd_ = request->rangeEnd;
    // An input asks for a live effect as an output does; the scalers stay
    // free, since only playback runs them and monitoring hardly ever stops.
    if (request->useMainEffect) {
        op->SetLibraryEffect(mainEffect_);
    } else if (request->usePlaylistEffect) {
        op->SetLibraryEffect(playlistEffect_);
        op->liveEffectIsPlaylist_ = true;
    }

    // The device records the asked format, promoted, or the fallback of the retry.
    if (retry > 0)
        MakeFallbackFormat(&op->sourceFormat_, retry, kFallbackInput);
    else
        op->sourceFormat_ = Promoted(*asked);
    // Without a record format the target is what the device records.
    op->targetFormat_ = request->recordFormat || retry == 0 ? *asked : op->sourceFormat_;
    op->targetFormat_.cbSize = 0;
    // On the low-latency stream the input arrives as float pairs at the driver's rate.
    op->asio_ = IsAsioOutputSelected() != FALSE;
    if (op->asio_ && request->isDsd && request->document)
        return StartDsdInput(slot, op, request);
    if (op->asio_) {
        if (const int code = op->OpenAsioInput())
            return fail(code);
        if (const int code = op->AllocateAsioInputRing())
            return fail(code);
    }
    op->floatFormat_ = op->sourceFormat_;
    op->floatFormat_.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    op->floatFormat_.nChannels = 2;
    op->floatFormat_.wBitsPerSample = 32;
    op->floatFormat_.nBlockAlign = 8;
    op->floatFormat_.nAvgBytesPerSec = op->floatFormat_.nSamplesPerSec * 8;
    if (op->liveEffect_)
        op->liveEffect_->Prepare(op->floatFormat_);

    const int frames = op->asio_ ? op->blockFrames_ : DeviceBlockFrames(op->sourceFormat_);
    op->blockFrames_ = frames;
    op->sourceBlockBytes_ = frames * op->sourceFormat_.nBlockAlign;
    try {
        op->sourceBuffer_.assign(static_cast<std::size_t>(op->sourceBlockBytes_) + 32, 0);
        for (int c = 0; c < 2; ++c) {
            op->planes_[c].assign(static_cast<std::size_t>(frames), 0.0f);
            op->effectPlanes_[c].assign(static_cast<std::size_t>(frames), 0.0f);
        }
        op->interleaved_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    } catch (const std::bad_alloc&) {
        return fail(kOperationNoMemory);
    }

    op->negotiatorConverts_ = op->targetNegotiator_.Start(&op->floatFormat_, &op->targetFormat_, frames, 0,
                                                          QVTWFN_MODE_FIXED_BLOCK, 1, 0, 0) != 0;
    op->targetCapacity_ = static_cast<int>(op->targetNegotiator_.ConvertByteSize(frames * 8)) +
                          op->targetNegotiator_.GetDstExtraByte() + 64 * op->targetFormat_.nBlockAlign;
    op->targetBuffer_.assign(static_cast<std::size_t>(op->targetCapacity_) + 32, 0);

    // Pre-record ring: whole processed blocks covering the asked time.
    if ((op->file_ || op->memory_) && request->preRecordMs > 0) {
        const double ratio = static_cast<double>(op->targetFormat_.nSamplesPerSec) / op->sourceFormat_.nSamplesPerSec;
        const int blockTargetFrames = static_cast<int>(frames * ratio);
        op->ringEntryBytes_ = (blockTargetFrames + 1) * op->targetFormat_.nBlockAlign + 4;
        op->ringEntries_ = static_cast<int>(std::ceil(static_cast<double>(request->preRecordMs) *
                                                      op->targetFormat_.nAvgBytesPerSec / 1000.0 / op->ringEntryBytes_));
        op->ring_.assign(static_cast<std::size_t>(op->ringEntries_) * op->ringEntryBytes_, 0);
    }

    if (op->file_) {
        op->targetPath_ = request->targetFile;
        const char* dot = std::strrchr(request->targetFile, '.');
        op->rf64_ = dot && ::strcasecmp(dot, ".rf6") == 0;
        unsigned char ds64[28] = {};
        if (!wvCreateEmptyMultiFile_D(&op->writer_, request->targetFile, &op->targetFormat_, 0x11012, TRUE,
                                      request->wideFile, QVTAMFIO_WAVE, 0x10000, 0, op->rf64_,
                                      op->rf64_ ? ds64 : nullptr))
            return fail(kOperationFileFailed);
        op->writerOpen_ = true;
    } else if (op->memory_) {
        op->memoryTarget_ = request->memoryTarget;
        // PCM input, also of a DSD-native document off the low-latency
        // driver, is held as PCM: only one-bit input goes to a DSF file.
        op->memoryTarget_->m_bDSD = 0;
    }

    SetInputOverrun(FALSE);
    if (!op->asio_) {
        if (const int code = op->OpenWaveIn(*request))
            return fail(code);
    }

    op->ResetSpectrumMonitor();
    op->InitMeters(static_cast<int>(op->sourceFormat_.nSamplesPerSec), 4, 2, nullptr,
                   std::min<DWORD>(256, op->sourceFormat_.nSamplesPerSec * 256 / 44100));
    if (op->StartWorker() != 1)
        return fail(kOperationError);
    return kOperationStarted;
}
