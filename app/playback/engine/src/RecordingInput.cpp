// The input side of an operation: reading the input device, the recording
// length limit, the pause with its pre-record ring, and the writer.
#include "playback/WaveOperation.h"

#include "playbackdevices/AsioInputRing.h"
#include "playbackdevices/WaveInDevice.h"

#include "document/PeakRecordTap.h"

#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cstring>

std::int64_t CQVTNewImmWaveOperation::GetInputFramesReceived() const
{
    return inputFramesHandled_;
}

int CQVTNewImmWaveOperation::ReadInputBlock(char* destination, int bytes)
{
    int got = 0;
    if (waveIn_) {
        if (!waveIn_->Read(destination, bytes, &got))
            got = 0;
        // The buffers read go back to the driver at once.
        waveIn_->QueueBuffers();
    } else if (asioInput_) {
        got = asioInput_->Take(destination) ? bytes : 0;
    }
    if (got <= 0)
        return 0;
    if (dsdInput_) {
        // Positions count the document's frames; the ring gives whole slots.
        const std::int64_t before = DsdBytesToDocumentFrames(dsdBytesReceived_);
        dsdBytesReceived_ += got / 2;
        inputFramesRead_ += DsdBytesToDocumentFrames(dsdBytesReceived_) - before;
        return got;
    }
    // Counted once the block has been delivered (see ProcessOneBlock).
    inputFramesRead_ += got / sourceFormat_.nBlockAlign;
    if (firstRead_) {
        firstRead_ = false;
        // A short first buffer becomes one whole block of silence.
        if (got < bytes) {
            std::memset(destination, sourceFormat_.wBitsPerSample == 8 ? 0x80 : 0, static_cast<std::size_t>(bytes));
            return bytes;
        }
    }
    return got;
}

bool CQVTNewImmWaveOperation::ApplyInputLengthLimit(int* frames)
{
    if (recordLimit_ <= 0 || recordLimit_ == kOpenEnd) {
        countedFrames_ += *frames;
        return false;
    }
    const std::int64_t remaining = recordLimit_ - countedFrames_;
    if (*frames > remaining) {
        if (remaining <= 0) {
            *frames = 0;
            return true;
        }
        *frames = static_cast<int>(remaining);
        countedFrames_ = recordLimit_;
        return false;
    }
    countedFrames_ += *frames;
    return false;
}

bool CQVTNewImmWaveOperation::WriteRecorded(const char* data, int frames)
{
    if (frames <= 0)
        return true;
    if (dsdInput_)
        return WriteDsdRecorded(data, frames);
    if (file_)
        return WriteTargetFile(data, frames * targetFormat_.nBlockAlign) == 0;
    if (memory_) {
        if (!memoryTarget_->PutSampleData(data, frames, 0))
            return false;
        framesProcessed_ += frames;
        framesWritten_ += frames;
        FeedRecordTap(frames);
    }
    return true;
}

bool CQVTNewImmWaveOperation::DeliverRecordedBlock(const char* data, int frames)
{
    const int align = targetFormat_.nBlockAlign;
    const int bytes = frames * align;
    bool more = true;
    if (paused_) {
        if (!ring_.empty()) {
            char* entry = ring_.data() + static_cast<std::size_t>(ringWriteCounter_ % ringEntries_) * ringEntryBytes_;
            const std::int32_t stored = std::min(bytes, ringEntryBytes_ - 4);
            std::memcpy(entry, &stored, 4);
            std::memcpy(entry + 4, data, static_cast<std::size_t>(stored));
            ++ringWriteCounter_;
            ringFilled_ = std::min(ringFilled_ + 1, ringEntries_);
        }
    } else {
        if (previousPaused_ && ringFilled_ > 0) {
            // The last pre-record blocks before the resume, oldest first.
            for (std::int64_t i = ringWriteCounter_ - ringFilled_; i < ringWriteCounter_ && more; ++i) {
                const char* entry = ring_.data() + static_cast<std::size_t>(i % ringEntries_) * ringEntryBytes_;
                std::int32_t stored = 0;
                std::memcpy(&stored, entry, 4);
                int entryFrames = stored / align;
                flushedFrames_ += entryFrames;
                const bool reached = ApplyInputLengthLimit(&entryFrames);
                more = !reached && WriteRecorded(entry + 4, entryFrames);
            }
            ringFilled_ = 0;
        }
        if (more) {
            int kept = frames;
            if (ApplyInputLengthLimit(&kept))
                more = false;
            else
                more = WriteRecorded(data, kept) && !(recordLimit_ > 0 && recordLimit_ != kOpenEnd &&
                                                      countedFrames_ >= recordLimit_);
        }
    }
    previousPaused_ = paused_;
    return more;
}

void CQVTNewImmWaveOperation::FeedRecordTap(int frames)
{
    if (recordTapStopped_)
        return;
    // The peak cache draws the recording as it grows; a tap that answers 0 is done.
    const RecordTap tap = CurrentRecordTap();
    if (tap.callback && !tap.callback(tap.context, memoryTarget_, frames))
        recordTapStopped_ = true;
}
