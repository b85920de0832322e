// The device side of an operation: the wave-out and wave-in objects on MME,
// the low-latency stream's sides and input ring, and their start and stop.
#include "playback/WaveOperation.h"

#include "DeviceFrames.h"
#include "playback/BufferSettings.h"
#include "playback/LevelMatrix.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDuplexStream.h"
#include "playbackdevices/AsioInputRing.h"
#include "playbackdevices/DeviceSettings.h"
#include "playbackdevices/WaveInDevice.h"
#include "playbackdevices/WaveOutDevice.h"

#include "VxWaveCore/FaderPan.h"
#include "win32/sync.h"

#include <algorithm>

namespace {

constexpr int kWaveInBufferCount = 5;

} // namespace

WAVEFORMATEX FloatPairFormat(DWORD rate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 32;
    format.nBlockAlign = 8;
    format.nAvgBytesPerSec = rate * 8;
    return format;
}

void NameAsioDriver()
{
    char name[100] = {};
    GetOutputDeviceName(name, sizeof name);
    SetAsioOutputDeviceName(name);
}

std::int64_t ToDeviceFrames(std::int64_t frames, const WAVEFORMATEX& source, const WAVEFORMATEX& target)
{
    if (frames == kOpenEnd || source.nSamplesPerSec == 0 || source.nSamplesPerSec == target.nSamplesPerSec)
        return frames;
    return static_cast<std::int64_t>(static_cast<double>(frames) * target.nSamplesPerSec / source.nSamplesPerSec);
}

int CQVTNewImmWaveOperation::OpenWaveOut(const WAVEOPERATIONREQUESTSTRUCT& request)
{
    waveOut_ = std::make_unique<CWaveOutDevice>();
    if (!waveOut_->AllocateBlocks(GetWaveBufferCount(), targetCapacity_))
        return kOperationNoMemory;
    BOOL badFormat = FALSE;
    const std::int64_t start = ToDeviceFrames(rangeStart_, sourceFormat_, targetFormat_);
    const std::int64_t end = ToDeviceFrames(documentLength_, sourceFormat_, targetFormat_);
    if (!waveOut_->Open(static_cast<UINT>(request.deviceIndex), &targetFormat_, blockEvent_, &badFormat, start, end,
                        request.rangeEnd != kOpenEnd)) {
        waveOut_.reset();
        return badFormat ? kOperationOutputFormat : kOperationOutputBusy;
    }
    // Paused until the worker's pre-fill is queued.
    waveOut_->Pause();
    waveOut_->ClearCounts();
    SetEvent(blockEvent_);
    return 0;
}

int CQVTNewImmWaveOperation::OpenWaveIn(const WAVEOPERATIONREQUESTSTRUCT& request)
{
    waveIn_ = std::make_unique<CWaveInDevice>();
    if (!waveIn_->AllocateBlocks(kWaveInBufferCount, sourceBlockBytes_))
        return kOperationNoMemory;
    BOOL badFormat = FALSE;
    if (!waveIn_->Open(static_cast<UINT>(request.deviceIndex), &sourceFormat_, blockEvent_, &badFormat)) {
        waveIn_.reset();
        return badFormat ? kOperationInputFormat : kOperationInputBusy;
    }
    return 0;
}

int CQVTNewImmWaveOperation::OpenAsioInput()
{
    asioStream_ = controller_ ? controller_->AsioStream() : nullptr;
    if (!asioStream_)
        return kOperationAsioFailed;
    NameAsioDriver();
    WAVEFORMATEX format = FloatPairFormat(sourceFormat_.nSamplesPerSec);
    if (!asioStream_->OpenInput(&format, &AsioInputCallback, this, 1, dsdInput_ ? 1 : 0))
        return kOperationAsioFailed;
    // The driver may run at another rate than asked: the recording follows it.
    sourceFormat_ = FloatPairFormat(asioStream_->GetStreamFormat().nSamplesPerSec);
    asioBufferFrames_ = asioStream_->GetBufferFrames();
    return asioBufferFrames_ > 0 ? 0 : kOperationAsioFailed;
}

int CQVTNewImmWaveOperation::AllocateAsioInputRing()
{
    // Two fifths of a second per worker read, in whole groups of eight buffers.
    const int group = 8 * asioBufferFrames_;
    const int length = (2 * static_cast<int>(sourceFormat_.nAvgBytesPerSec) / 5 + group - 1) / group * group;
    const int threshold = length / (8 * asioBufferFrames_);
    asioInput_ = std::make_unique<CAsioInputRing>();
    if (!asioInput_->Allocate(5 * threshold, threshold, 8 * asioBufferFrames_, asioBufferFrames_, blockEvent_))
        return kOperationNoMemory;
    asioMeterScratch_.assign(static_cast<std::size_t>(asioBufferFrames_) * 2, 0.0f);
    blockFrames_ = length / 8;
    sourceBlockBytes_ = length;
    return 0;
}

void CQVTNewImmWaveOperation::AsioInputCallback(void* left, void* right, void* context)
{
    auto* self = static_cast<CQVTNewImmWaveOperation*>(context);
    if (self->stopRequested_ || !self->asioInput_)
        return;
    const float* slot = self->asioInput_->Put(left, right, GetAsioInputSampleType(), wpGetInputFaderPan());
    if (!slot) {
        ++self->asioOverruns_;
        return;
    }
    // One-bit slots are metered by the worker, once converted to PCM.
    if (self->dsdInput_)
        return;
    // The meters follow every driver buffer, not only the worker's reads.
    std::copy(slot, slot + self->asioMeterScratch_.size(), self->asioMeterScratch_.begin());
    ApplyMasterFaderAndMeter(self->asioMeterScratch_.data(), self->asioBufferFrames_, nullptr,
                             self->GetTransStructPtr());
}

bool CQVTNewImmWaveOperation::StartAsioSide()
{
    asioStartPending_ = true;
    const int started = output_ ? asioStream_->StartOutput(0) : asioStream_->StartInput();
    asioStartPending_ = false;
    return started != 0;
}

void CQVTNewImmWaveOperation::StopDevices()
{
    if (UsesAsioStream() && asioStream_) {
        if (output_) {
            asioStream_->StopOutput();
            asioStream_->ReleaseOutput(this);
        } else {
            asioStream_->StopInput();
            asioStream_->ReleaseInput(this);
        }
    }
}

bool CQVTNewImmWaveOperation::WaitForBlockEvent()
{
    const HANDLE events[2] = {blockEvent_, stopEvent_};
    return WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 && !stopRequested_;
}

std::int64_t CQVTNewImmWaveOperation::DeviceFramesPlayed()
{
    std::int64_t frames = 0;
    if (waveOut_) {
        waveOut_->GetPlayedTime(nullptr, nullptr, &frames);
    } else if (asioStream_ && output_) {
        asioStream_->GetOutputPosition(&frames, nullptr);
        // Silence after the end is not a position.
        frames = std::min<std::int64_t>(frames, framesProcessed_);
    }
    return frames;
}

std::int64_t CQVTNewImmWaveOperation::DeviceSourceFrames()
{
    std::int64_t frames = 0;
    if (waveOut_)
        waveOut_->GetSourceTime(nullptr, nullptr, &frames);
    else if (asioStream_ && output_)
        asioStream_->GetHeardSourcePosition(&frames);
    return frames;
}

void CQVTNewImmWaveOperation::MeasureInputLoad(DWORD start, int blockMs)
{
    if (waveIn_) {
        MeasureWaveInLoad(start, waveIn_->GetWaitingCount(), waveIn_->GetBlockCount(), blockMs);
    } else if (asioInput_) {
        int slots = 0;
        int read = 0;
        int written = 0;
        asioInput_->GetState(&slots, nullptr, &read, &written);
        MeasureAsioInputLoad(start, written - read, slots, blockFrames_, sourceFormat_.nSamplesPerSec);
    }
}
