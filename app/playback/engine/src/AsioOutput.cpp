// Playback on the low-latency stream: a worker produces blocks ahead of the
// driver into a queue; the driver's thread asks for each buffer and takes it
// from the queued blocks through a byte ring, so that nothing it does waits
// for a file, a lock of the sources or an allocation.
#include "playback/WaveOperation.h"

#include "AsioAheadQueue.h"
#include "DeviceFrames.h"
#include "playback/BufferSettings.h"
#include "playback/DsdBlockReader.h"
#include "playback/FillTimes.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioDuplexStream.h"

#include "document/WaveDocument.h"

#include "win32/timeapi.h"
#include "winui/WinUser.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Production that gives nothing this often in a row waits for the driver's next buffer.
constexpr int kEmptyProductionLimit = 64;
// Blocks of one buffer the ring holds; production only fills what a buffer needs.
constexpr int kRingBuffers = 33;
// Driver buffers queued ahead per buffer of the buffer settings: a block
// several times slower than the driver's buffer is absorbed.
constexpr int kAheadBlocksPerBuffer = 3;
// And at least this much sound, however short the driver's buffers: the
// worker's own wake-up must not be what the driver waits for.
constexpr double kAheadMinimumSeconds = 0.04;
// The worker looks at the queue at least this often.
constexpr int kAheadWaitMs = 20;

} // namespace

int CQVTNewImmWaveOperation::OpenAsioOutput(const WAVEOPERATIONREQUESTSTRUCT& request)
{
    asioStream_ = controller_ ? controller_->AsioStream() : nullptr;
    if (!asioStream_)
        return kOperationAsioOutputFailed;
    NameAsioDriver();
    const bool dsd = dsdBlocks_ != nullptr;
    // A one-bit stream's format carries a sixteenth of the bit rate.
    WAVEFORMATEX format = FloatPairFormat(dsd ? request.document->Dsd().dsdRate : targetFormat_.nSamplesPerSec);
    // Joining a stream that records or monitors: its rate, converted to.
    if (!dsd && asioStream_->GetInputState() != CAsioDuplexStream::kIdle) {
        format.nSamplesPerSec = asioStream_->GetStreamFormat().nSamplesPerSec;
        format.nAvgBytesPerSec = format.nSamplesPerSec * 8;
    }
    // One-bit positions count base-rate frames, the document's own.
    const std::int64_t start = dsd ? rangeStart_ : ToDeviceFrames(rangeStart_, sourceFormat_, format);
    const auto open = [&] {
        return asioStream_->OpenOutput(&format, &AsioOutputCallback, this, start, request.rangeEnd != kOpenEnd,
                                       dsd ? 1 : 0);
    };
    // The stream refuses the first open after a change between one-bit and
    // PCM output; the repeat proceeds.
    // A loaded driver that refuses a one-bit stream cannot play the document's format.
    if (!open() && !open())
        return dsd && !IsAsioDriverFailed() ? kOperationOutputFormat : kOperationAsioOutputFailed;
    // The driver may run at another rate: the operation converts to it.
    targetFormat_ = dsd ? FloatPairFormat(sourceFormat_.nSamplesPerSec) : asioStream_->GetStreamFormat();
    asioBufferFrames_ = asioStream_->GetBufferFrames();
    return asioBufferFrames_ > 0 ? 0 : kOperationAsioOutputFailed;
}

int CQVTNewImmWaveOperation::AllocateAsioOutputRing()
{
    const std::size_t buffer = static_cast<std::size_t>(asioBufferFrames_) * targetFormat_.nBlockAlign;
    // One produced block may exceed a buffer (rate conversion, the rate scaler).
    const std::size_t size = std::max(kRingBuffers * buffer, buffer + static_cast<std::size_t>(targetCapacity_));
    // A one-bit block is one buffer of each channel.
    const bool dsd = IsAsioDsdMode();
    const std::size_t part = AsioDsdBlockBytes(asioBufferFrames_, 1, GetAsioOutputSampleType());
    const std::size_t block = dsd ? 2 * part : std::max(buffer, static_cast<std::size_t>(targetCapacity_));
    const double rate = dsd ? GetAsioDsdBitRate() / 8.0 : static_cast<double>(targetFormat_.nSamplesPerSec);
    const double bufferSeconds = rate > 0 ? static_cast<double>(dsd ? part : asioBufferFrames_) / rate : 0.0;
    int slots = GetWaveBufferCount() * kAheadBlocksPerBuffer;
    if (bufferSeconds > 0)
        slots = std::max(slots, static_cast<int>(std::ceil(kAheadMinimumSeconds / bufferSeconds)));
    try {
        asioRing_.assign(size, 0);
        asioAhead_ = std::make_unique<AsioAheadQueue>();
        asioFillTimes_ = std::make_unique<FillTimes>();
    } catch (const std::bad_alloc&) {
        return kOperationNoMemory;
    }
    if (!asioAhead_->Allocate(slots, block))
        return kOperationNoMemory;
    asioRingFill_ = 0;
    return 0;
}

int CQVTNewImmWaveOperation::GetAsioLongestFillMicroseconds() const
{
    return asioFillTimes_ ? asioFillTimes_->LongestMicroseconds() : 0;
}

bool CQVTNewImmWaveOperation::ProduceAheadBlock(AsioAheadBlock& slot)
{
    if (IsAsioDsdMode()) {
        // Only the direction reaches one-bit audio: no rate scaler runs on it.
        ApplySpeedChange();
        if (!dsdBlocks_)
            return false;
        const int part = static_cast<int>(slot.data.size() / 2);
        auto* bytes = reinterpret_cast<unsigned char*>(slot.data.data());
        slot.bytes = ReadDsdBlock(bytes, bytes + part, part);
        slot.last = slot.bytes < part;
        slot.forward = speed_ >= 0.0;
        return true;
    }
    int frames = 0;
    bool last = false;
    const char* data = ProduceNextBlock(&frames, &last);
    const int align = targetFormat_.nBlockAlign;
    const int bytes = data ? std::min(frames * align, static_cast<int>(slot.data.size())) : 0;
    if (bytes <= 0 && !last)
        return false;
    if (bytes > 0)
        std::memcpy(slot.data.data(), data, static_cast<std::size_t>(bytes));
    slot.bytes = std::max(bytes, 0);
    slot.frames = slot.bytes / align;
    slot.advance = static_cast<int>(ToDeviceFrames(blockSourceFrames_, sourceFormat_, targetFormat_));
    slot.forward = speed_ >= 0.0;
    slot.last = last;
    return true;
}

namespace {

// The worker keeps ahead of the driver only if a busy machine does not hold it
// back for longer than the queue lasts: the lowest real-time priority where
// the system grants one, under the driver's thread, which must never wait for
// it (it blocks whenever the queue is full).
void RaiseAheadWorkerPriority()
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

} // namespace

void CQVTNewImmWaveOperation::AsioAheadMain(std::promise<void>* primed)
{
    RaiseAheadWorkerPriority();
    bool ended = false;
    while (!stopRequested_) {
        int empty = 0;
        while (!ended && !stopRequested_ && empty < kEmptyProductionLimit) {
            AsioAheadBlock* slot = asioAhead_->Vacant();
            if (!slot)
                break;
            if (!ProduceAheadBlock(*slot)) {
                ++empty;
                continue;
            }
            empty = 0;
            ended = slot->last;
            asioAhead_->Publish();
        }
        if (primed) {
            primed->set_value();
            primed = nullptr;
        }
        if (asioEndHeard_)
            PostEndMessage();
        asioAhead_->WaitForRoom(kAheadWaitMs);
    }
    if (primed)
        primed->set_value();
}

int CQVTNewImmWaveOperation::AsioOutputCallback(float* block, void* context, AsioPositionMarks* marks)
{
    auto* self = static_cast<CQVTNewImmWaveOperation*>(context);
    if (self->asioStartPending_)
        ++self->asioBuffersWhilePending_;
    if (self->device_)
        return self->FillAsioOutput(block, marks);
    // An input operation's stream plays nothing.
    std::memset(block, 0, static_cast<std::size_t>(self->asioBufferFrames_) * 8);
    return self->asioBufferFrames_;
}

void CQVTNewImmWaveOperation::NoteAsioBufferAfterEnd()
{
    if (asioEnd_ && ++asioBuffersAfterEnd_ >= std::max(asioBuffersWhilePending_, 1) && !asioEndHeard_) {
        // The buffers queued at the start have played out behind the last block.
        asioEndHeard_ = true;
        asioAhead_->Wake();
    }
}

// The one-bit block is planar, the left part first; a short read is the
// range's end, the rest of the block already idle.
int CQVTNewImmWaveOperation::FillAsioDsdOutput(float* block, AsioPositionMarks* marks)
{
    const DWORD beganMs = timeGetTime();
    NoteAsioBufferAfterEnd();
    const int part = static_cast<int>(AsioDsdBlockBytes(asioBufferFrames_, 1, GetAsioOutputSampleType()));
    auto* bytes = reinterpret_cast<unsigned char*>(block);
    // A PCM operation on a one-bit stream (joined to a one-bit recording) has
    // nothing to play: the block idles instead of repeating what it held, the
    // engine hears that the data ended, and nothing queued is left to wait for.
    if (!dsdBlocks_) {
        FillAsioDsdBlockSilence(bytes, 2 * static_cast<std::size_t>(part));
        asioEnd_ = true;
        if (!asioEndHeard_.exchange(true))
            asioAhead_->Wake();
        return 0;
    }
    const AsioAheadBlock* ahead = asioEnd_ ? nullptr : asioAhead_->Oldest();
    if (!ahead) {
        FillAsioDsdBlockSilence(bytes, 2 * static_cast<std::size_t>(part));
        if (!asioEnd_) {
            ++asioOverruns_;
            SetOutputOverrun(TRUE);
        }
        MeasureAsioOutputLoad(beganMs, part * 8, static_cast<DWORD>(GetAsioDsdBitRate()));
        return asioBufferFrames_;
    }
    // A short read is the range's end, the rest of the block already idle.
    std::memcpy(bytes, ahead->data.data(), 2 * static_cast<std::size_t>(part));
    const int got = ahead->bytes;
    if (ahead->last)
        asioEnd_ = true;
    const int forward = ahead->forward ? 1 : 0;
    asioAhead_->Take();
    const int bytesPerFrame = dsdBlocks_->BytesPerFrame();
    if (got > 0 && bytesPerFrame > 0) {
        asioDsdBytes_ += got;
        framesProcessed_ = asioDsdBytes_ / bytesPerFrame;
        // Marks count driver frames; a base-rate frame spans bytesPerFrame of a part's bytes.
        const auto toDevice = [&](std::int64_t frames) { return frames * bytesPerFrame * asioBufferFrames_ / part; };
        const int i = marks->written % kAsioPositionMarkCount;
        marks->frames[i] = asioBufferFrames_;
        marks->advances[i] = static_cast<int>(static_cast<std::int64_t>(got) * asioBufferFrames_ / part) +
                             marks->pendingAdvance;
        marks->forward[i] = forward;
        marks->rangeStart = toDevice(dsdBlocks_->RangeStart());
        marks->rangeEnd = rangeEnd_ == kOpenEnd ? INT64_MIN : toDevice(dsdBlocks_->RangeEnd());
        marks->pendingAdvance = 0;
        ++marks->written;
    }
    MeasureAsioOutputLoad(beganMs, part * 8, static_cast<DWORD>(GetAsioDsdBitRate()));
    return asioBufferFrames_;
}

int CQVTNewImmWaveOperation::FillAsioOutput(float* block, AsioPositionMarks* marks)
{
    if (IsAsioDsdMode())
        return FillAsioDsdOutput(block, marks);
    const auto began = std::chrono::steady_clock::now();
    const DWORD beganMs = timeGetTime();
    const int align = targetFormat_.nBlockAlign;
    const int needed = asioBufferFrames_ * align;
    NoteAsioBufferAfterEnd();
    const std::int64_t rangeStart = ToDeviceFrames(rangeStart_, sourceFormat_, targetFormat_);
    const std::int64_t rangeEnd = ToDeviceFrames(rangeEnd_, sourceFormat_, targetFormat_);
    while (asioRingFill_ < needed && !asioEnd_) {
        const AsioAheadBlock* ahead = asioAhead_->Oldest();
        if (!ahead)
            break;
        const int bytes = std::min(ahead->bytes, static_cast<int>(asioRing_.size()) - asioRingFill_);
        if (bytes > 0) {
            std::memcpy(asioRing_.data() + asioRingFill_, ahead->data.data(), static_cast<std::size_t>(bytes));
            asioRingFill_ += bytes;
            framesProcessed_ += bytes / align;
            const int i = marks->written % kAsioPositionMarkCount;
            marks->frames[i] = bytes / align;
            marks->advances[i] = ahead->advance + marks->pendingAdvance;
            marks->forward[i] = ahead->forward ? 1 : 0;
            marks->rangeStart = rangeStart;
            marks->rangeEnd = rangeEnd == kOpenEnd ? INT64_MIN : rangeEnd;
            marks->pendingAdvance = 0;
            ++marks->written;
        }
        if (ahead->last)
            asioEnd_ = true;
        asioAhead_->Take();
    }
    auto* out = reinterpret_cast<char*>(block);
    if (asioRingFill_ >= needed) {
        std::memcpy(out, asioRing_.data(), static_cast<std::size_t>(needed));
        std::memmove(asioRing_.data(), asioRing_.data() + needed, static_cast<std::size_t>(asioRingFill_ - needed));
        asioRingFill_ -= needed;
    } else {
        std::memcpy(out, asioRing_.data(), static_cast<std::size_t>(asioRingFill_));
        std::memset(out + asioRingFill_, 0, static_cast<std::size_t>(needed - asioRingFill_));
        asioRingFill_ = 0;
        // A gap was heard: the user is told (the load measure sees only this thread's time).
        if (!asioEnd_) {
            ++asioOverruns_;
            SetOutputOverrun(TRUE);
        }
    }
    // A block that took longer than its buffer lasts made the driver wait.
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    asioFillTimes_->Add(static_cast<int>(spent * 1e6));
    if (targetFormat_.nSamplesPerSec && spent > static_cast<double>(asioBufferFrames_) / targetFormat_.nSamplesPerSec)
        ++asioOverruns_;
    MeasureAsioOutputLoad(beganMs, asioBufferFrames_, targetFormat_.nSamplesPerSec);
    return asioBufferFrames_;
}
