// Playback on the low-latency stream: no worker thread; the driver's thread
// asks for each buffer, and the block producer runs on demand into a byte
// ring that the buffers are taken from.
#include "playback/WaveOperation.h"

#include "DeviceFrames.h"
#include "playback/DsdBlockReader.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioDuplexStream.h"

#include "document/WaveDocument.h"

#include "win32/timeapi.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Production that gives nothing this often in a row leaves the buffer to silence.
constexpr int kEmptyProductionLimit = 64;
// Blocks of one buffer the ring holds; production only fills what a buffer needs.
constexpr int kRingBuffers = 33;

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
    try {
        asioRing_.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return kOperationNoMemory;
    }
    asioRingFill_ = 0;
    return 0;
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
    if (asioEnd_ && ++asioBuffersAfterEnd_ >= std::max(asioBuffersWhilePending_, 1)) {
        // The buffers queued at the start have played out behind the last block.
        PostEndMessage();
    }
}

// The one-bit block is planar, the left part first; a short read is the
// range's end, the rest of the block already idle.
int CQVTNewImmWaveOperation::FillAsioDsdOutput(float* block, AsioPositionMarks* marks)
{
    const DWORD beganMs = timeGetTime();
    NoteAsioBufferAfterEnd();
    // Only the direction reaches one-bit audio: no rate scaler runs on it.
    ApplySpeedChange();
    const int part = static_cast<int>(AsioDsdBlockBytes(asioBufferFrames_, 1, GetAsioOutputSampleType()));
    auto* bytes = reinterpret_cast<unsigned char*>(block);
    // A PCM operation on a one-bit stream (joined to a one-bit recording) has
    // nothing to play: the block idles instead of repeating what it held, the
    // engine hears that the data ended, and nothing queued is left to wait for.
    if (!dsdBlocks_) {
        FillAsioDsdBlockSilence(bytes, 2 * static_cast<std::size_t>(part));
        asioEnd_ = true;
        PostEndMessage();
        return 0;
    }
    const int got = ReadDsdBlock(bytes, bytes + part, part);
    if (got < part)
        asioEnd_ = true;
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
        marks->forward[i] = speed_ >= 0.0 ? 1 : 0;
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
    int empty = 0;
    while (asioRingFill_ < needed && !asioEnd_ && empty < kEmptyProductionLimit) {
        int frames = 0;
        bool last = false;
        const char* data = ProduceNextBlock(&frames, &last);
        const int bytes = std::min(frames * align, static_cast<int>(asioRing_.size()) - asioRingFill_);
        if (data && bytes > 0) {
            std::memcpy(asioRing_.data() + asioRingFill_, data, static_cast<std::size_t>(bytes));
            asioRingFill_ += bytes;
            framesProcessed_ += bytes / align;
            const int i = marks->written % kAsioPositionMarkCount;
            marks->frames[i] = bytes / align;
            marks->advances[i] =
                static_cast<int>(ToDeviceFrames(blockSourceFrames_, sourceFormat_, targetFormat_)) + marks->pendingAdvance;
            marks->forward[i] = speed_ >= 0.0 ? 1 : 0;
            marks->rangeStart = rangeStart;
            marks->rangeEnd = rangeEnd == kOpenEnd ? INT64_MIN : rangeEnd;
            marks->pendingAdvance = 0;
            ++marks->written;
            empty = 0;
        } else {
            ++empty;
        }
        if (last)
            asioEnd_ = true;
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
        if (!asioEnd_)
            ++asioOverruns_;
    }
    // A block that took longer than its buffer lasts made the driver wait.
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    asioLongestFill_ = std::max(asioLongestFill_.load(), static_cast<int>(spent * 1e6));
    if (targetFormat_.nSamplesPerSec && spent > static_cast<double>(asioBufferFrames_) / targetFormat_.nSamplesPerSec)
        ++asioOverruns_;
    MeasureAsioOutputLoad(beganMs, asioBufferFrames_, targetFormat_.nSamplesPerSec);
    return asioBufferFrames_;
}
