// The operation's life, positions, range changes and end notification.
#include "playback/WaveOperation.h"

#include "playback/DsdBlockReader.h"

#include "AsioAheadQueue.h"
#include "playback/FillTimes.h"
#include "DocumentSource.h"
#include "DsdInputMeter.h"
#include "SongSource.h"
#include "StreamSource.h"
#include "PlayRangeLock.h"
#include "playback/LibraryFilter.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioInputRing.h"
#include "playbackdevices/WaveInDevice.h"
#include "playbackdevices/WaveOutDevice.h"

#include "playback/FFTDataMonitor.h"

#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "win32/sync.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

std::atomic<std::uint32_t> g_nextSerial{1};

} // namespace

CQVTNewImmWaveOperation::CQVTNewImmWaveOperation(CWaveOperationController* controller)
    : controller_(controller), serial_(g_nextSerial.fetch_add(1)),
      blockEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      spectrum_(std::make_unique<CFFTDataMonitor>())
{
    for (auto& slot : slots_)
        slot = std::make_unique<DocumentSourceSlot>();
    if (controller_) {
        speed_ = controller_->GetRateScale();
        reverse_ = speed_ < 0.0;
    }
}

CQVTNewImmWaveOperation::~CQVTNewImmWaveOperation()
{
    StopDevices();
    StopWorker();
    waveOut_.reset();
    waveIn_.reset();
    asioInput_.reset();
    CloseSources();
    CloseSourceFile();
    targetNegotiator_.Stop();
    if (writerOpen_)
        wvCloseMultiFile(&writer_, nullptr, 0, nullptr, 0, nullptr);
    FreeMeters();
    CloseHandle(blockEvent_);
    CloseHandle(stopEvent_);
}

void CQVTNewImmWaveOperation::ResetSpectrumMonitor()
{
    spectrum_->Reset(floatFormat_);
    // Smaller blocks come out of the scalers.
    int frames = blockFrames_;
    if (rateScaler_)
        frames /= 10;
    else if (timeScaler_)
        frames /= 3;
    // Room for the largest block the pipeline hands over.
    spectrum_->SetQueueDepth(frames, static_cast<int>(std::max(planes_[0].size(), static_cast<std::size_t>(blockFrames_))));
}

int CQVTNewImmWaveOperation::GetFileName(char* buffer)
{
    if (!buffer)
        return 0;
    std::strcpy(buffer, targetPath_.c_str());
    return 1;
}

int CQVTNewImmWaveOperation::GetWriteError(int* out)
{
    if (out)
        *out = writeOk_;
    return 1;
}

long CQVTNewImmWaveOperation::SetLibraryEffect(CLibraryFilter* effect)
{
    liveEffect_ = effect;
    return 0;
}

void CQVTNewImmWaveOperation::SetEngineScalers(CLibraryFilter* rateScaler, CLibraryFilter* timeScaler)
{
    rateScaler_ = rateScaler;
    timeScaler_ = timeScaler;
}

void CQVTNewImmWaveOperation::GetTargetFormat(WAVEFORMATEX* format) const
{
    if (format)
        *format = targetFormat_;
}

std::int64_t CQVTNewImmWaveOperation::GetDevicePosition(int* state, int scaled, int raw, int addFlushed)
{
    (void)scaled;
    if (state)
        *state = 4;
    if (!output_) {
        std::int64_t position = GetInputFramesReceived();
        if (!raw) {
            position = paused_ ? pauseOffset_ : position - pauseOffset_;
            if (addFlushed)
                position += flushedFrames_;
        }
        if (recordLimit_ > 0 && recordLimit_ != kOpenEnd)
            position = std::min(position, recordLimit_);
        return std::max<std::int64_t>(position, 0);
    }
    const std::int64_t position = PositionInRange(
        device_ ? DeviceFramesPlayed() : callback_ ? framesDelivered_ : framesProcessed_.load(), raw, deviceWrap_);
    return raw || !device_ ? position : PositionInTrack(position);
}

std::int64_t CQVTNewImmWaveOperation::PositionInRange(std::int64_t deviceFrames, int raw, PositionWrap& wrap)
{
    const double ratio = targetFormat_.nSamplesPerSec && sourceFormat_.nSamplesPerSec
                             ? static_cast<double>(sourceFormat_.nSamplesPerSec) / targetFormat_.nSamplesPerSec
                             : 1.0;
    std::int64_t position = static_cast<std::int64_t>(static_cast<double>(deviceFrames) * ratio);
    if (!device_ && !callback_)
        return position;
    if (rangeEnd_ == kOpenEnd || rangeEnd_ == rangeStart_)
        return std::min(position, documentLength_);
    if (raw)
        return position;
    // Inside the looped range (its end is a position too); each wrap takes
    // the range the source plays by then, a pending one included.
    CQVTAutoLock hold(&PlayRangeLock());
    std::int64_t relative = position - wrap.offset;
    for (int passes = 0; passes < 1000; ++passes) {
        const std::int64_t span = wrap.end - wrap.start;
        const int direction = span <= 0 ? 0 : relative > span ? 1 : relative < 0 ? -1 : 0;
        if (direction == 0)
            break;
        relative -= direction * span;
        wrap.offset += direction * span;
        CurrentSourceRange(&wrap.start, &wrap.end);
    }
    return relative;
}

void CQVTNewImmWaveOperation::CurrentSourceRange(std::int64_t* start, std::int64_t* end) const
{
    if (dsdBlocks_) {
        *start = dsdBlocks_->NextRangeStart();
        *end = dsdBlocks_->NextRangeEnd();
    } else if (slots_[0]->IsActive()) {
        *start = slots_[0]->NextRangeStart();
        *end = slots_[0]->NextRangeEnd();
    } else {
        *start = rangeStart_;
        *end = rangeEnd_;
    }
}

void CQVTNewImmWaveOperation::GetCursorRange(std::int64_t* start, std::int64_t* end)
{
    // The cursor's wraps up to now first: callers add the start to the position.
    GetSourcePosition(nullptr, 0, 0);
    CQVTAutoLock hold(&PlayRangeLock());
    if (start)
        *start = rangeEnd_ == kOpenEnd ? rangeStart_ : sourceWrap_.start;
    if (end)
        *end = rangeEnd_ == kOpenEnd ? rangeEnd_ : sourceWrap_.end;
}

bool CQVTNewImmWaveOperation::PlaysInsideItsSource()
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    GetCursorRange(&start, &end);
    const std::int64_t at = start + GetSourcePosition(nullptr, 0, 0);
    return at >= 0 && (openEnded_ || at < documentLength_);
}

std::int64_t CQVTNewImmWaveOperation::PlaylistStartsPassed()
{
    if (trackStarts_.empty() || !device_)
        return -1;
    // Passing starts is what position reads do.
    GetDevicePosition(nullptr, 0, 0, 0);
    std::lock_guard<std::mutex> hold(trackReadLock_);
    return trackStartsPassed_;
}

std::int64_t CQVTNewImmWaveOperation::PositionInTrack(std::int64_t position)
{
    if (trackStarts_.empty())
        return position;
    const int size = static_cast<int>(trackStarts_.size());
    std::lock_guard<std::mutex> hold(trackReadLock_);
    for (int steps = 0; steps < size; ++steps) {
        const int next = (trackRead_ + 1) % size;
        if (std::atomic_ref<std::int64_t>(trackStarts_[static_cast<std::size_t>(next)]).load(std::memory_order_acquire) >
            position)
            break;
        trackRead_ = next;
        ++trackStartsPassed_;
    }
    if (trackStartsPassed_ % 2 != 0)
        return 0;
    // The device and the source clock pass a start a few frames apart.
    const std::int64_t start =
        std::atomic_ref<std::int64_t>(trackStarts_[static_cast<std::size_t>(trackRead_)]).load(std::memory_order_acquire);
    return std::max<std::int64_t>(position - start, 0);
}

// The play cursor: where the heard sound is in the source, following speed
// and direction, which the device position does not.
std::int64_t CQVTNewImmWaveOperation::GetSourcePosition(int* state, int scaled, int raw)
{
    if (!output_ || !device_)
        return GetDevicePosition(state, scaled, raw, 0);
    if (state)
        *state = 4;
    const std::int64_t position = PositionInRange(DeviceSourceFrames(), raw, sourceWrap_);
    return raw ? position : PositionInTrack(position);
}

int CQVTNewImmWaveOperation::SetPlayRange(std::int64_t start, std::int64_t end, int immediately)
{
    if (start >= end)
        return 0;
    CQVTAutoLock hold(&PlayRangeLock());
    if (dsdBlocks_) {
        if (immediately)
            dsdBlocks_->RequestReposition(start, end);
        else
            dsdBlocks_->SetPendingRange(start, end);
    }
    if (immediately) {
        for (int i = 0; i < 2; ++i)
            if (slots_[i]->IsActive())
                slots_[i]->RequestReposition(start, end);
        rangeStart_ = start;
        rangeEnd_ = end;
        for (PositionWrap* wrap : {&deviceWrap_, &sourceWrap_}) {
            wrap->start = start;
            wrap->end = end;
        }
    } else {
        for (int i = 0; i < 2; ++i)
            if (slots_[i]->IsActive())
                slots_[i]->SetPendingRange(start, end);
        // A new end the source took at once ends the cursor's pass there too.
        std::int64_t playing = 0;
        std::int64_t playingEnd = 0;
        CurrentSourceRange(&playing, &playingEnd);
        if (playingEnd == end)
            for (PositionWrap* wrap : {&deviceWrap_, &sourceWrap_})
                wrap->end = end;
    }
    if (sourceFile_ || stream_) {
        // The reading thread seeks: a decoded source may take a while.
        if (immediately)
            sourceSeekPending_ = true;
        rangeEnd_ = std::min(rangeEnd_, sourceLength_);
    }
    return 0;
}

int CQVTNewImmWaveOperation::NotifyEnd()
{
    if (!file_ && !memory_ && !callback_ && !device_)
        return 0;
    // A device reports the end once it has played what was queued.
    if (waveOut_ && !waveOut_->IsDrained())
        return 0;
    if (!notifyGuard_)
        PostEndMessage();
    {
        std::lock_guard<std::mutex> hold(doneLock_);
        done_ = true;
    }
    doneSignal_.notify_all();
    return 1;
}

bool CQVTNewImmWaveOperation::WaitForCompletion(int milliseconds)
{
    std::unique_lock<std::mutex> hold(doneLock_);
    return doneSignal_.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return done_; });
}

void CQVTNewImmWaveOperation::PostEndMessage()
{
    // Once per operation: a second message could stop a newer operation.
    if (!notified_.exchange(true) && notifyWindow_ && IsWindow(notifyWindow_))
        PostMessage(notifyWindow_, kWaveOperationEndMessage, notifyWParam_, static_cast<LPARAM>(serial_));
}
