// One-bit recording on the low-latency stream: the input ring carries the
// driver's raw buffers, each slot becomes one block of low-bit-first bytes,
// the meters see it converted to PCM and the memory target writes it to its
// DSF file byte for byte.
#include "playback/WaveOperation.h"

#include "DsdInputMeter.h"
#include "DsdInputSteps.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioDuplexStream.h"
#include "playbackdevices/AsioInputRing.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>

namespace {

// Seconds of driver buffers the ring holds before the worker must have read them.
constexpr int kDsdRingSeconds = 2;

} // namespace

int CQVTNewImmWaveOperation::PrepareAsioDsdInput()
{
    const ASIOSampleType type = GetAsioInputSampleType();
    const int dop = AsioDopBytesPerFrame(type);
    if (!IsAsioDsdMode() || (dop == 0 && !IsAsioDsdType(type)) || dsdDocumentRate_ <= 0)
        return kOperationAsioFailed;
    // A sample a byte has no known mapping to the file's eight samples a byte.
    if (type == ASIOSTDSDInt8NER8)
        return kOperationInputFormat;
    const int frames = asioBufferFrames_;
    const int perChannel = static_cast<int>(AsioDriverBufferBytes(frames, 1, type));
    const int steps = dop ? frames : perChannel;
    dsdBytesPerStep_ = dop ? dop : 1;
    dsdSlotBytes_ = steps * dsdBytesPerStep_;
    const DWORD streamRate = asioStream_->GetStreamFormat().nSamplesPerSec;
    // Over PCM every frame carries 8 or 16 samples; natively the driver runs at the bit rate.
    dsdBitRate_ = dop ? static_cast<int>(8 * dop * streamRate) : static_cast<int>(GetAsioDsdBitRate());
    if (dsdSlotBytes_ <= 0 || dsdBitRate_ <= 0)
        return kOperationAsioFailed;

    const std::int64_t slotBits = 8 * std::int64_t{dsdSlotBytes_};
    const int slots = static_cast<int>(std::max<std::int64_t>(
        2, (kDsdRingSeconds * std::int64_t{dsdBitRate_} + slotBits - 1) / slotBits));
    asioInput_ = std::make_unique<CAsioInputRing>();
    if (!asioInput_->Allocate(slots, 1, 2 * perChannel, steps, blockEvent_, 1))
        return kOperationNoMemory;

    // The driver's own format: two channels at its rate, a 32-bit frame.
    sourceFormat_ = CQVTWAVEFORMATEX(2, streamRate, 32, 0);
    sourceBlockBytes_ = 2 * dsdSlotBytes_;
    blockFrames_ = static_cast<int>(slotBits * streamRate / dsdBitRate_);
    try {
        sourceBuffer_.assign(static_cast<std::size_t>(sourceBlockBytes_) + 32, 0);
        dsdPlanar_.assign(static_cast<std::size_t>(sourceBlockBytes_), 0);
    } catch (const std::bad_alloc&) {
        return kOperationNoMemory;
    }

    // No whole run of slots that ends on a PCM frame: record without meters.
    dsdMeter_ = std::make_unique<DsdInputMeter>();
    if (!dsdMeter_->Open(dsdBitRate_, dsdSlotBytes_, slots))
        dsdMeter_.reset();

    if (memoryTarget_) {
        // The memory target writes the DSF file at the bit rate it is told here.
        *memoryTarget_->GetWaveFormatPtr() = CQVTWAVEFORMATEX(2, static_cast<DWORD>(dsdBitRate_), 32, 0);
        memoryTarget_->m_bDSD = 1;
    }
    targetFormat_ = sourceFormat_;
    return 0;
}

int CQVTNewImmWaveOperation::DsdMeterRate() const
{
    return DsdInputMeter::PcmRateFor(dsdBitRate_);
}

int CQVTNewImmWaveOperation::DsdMeterFrames() const
{
    return dsdMeter_ ? dsdMeter_->FramesPerConversion() : 256;
}

const char* CQVTNewImmWaveOperation::ProduceDsdInputBlock(int* frames)
{
    *frames = 0;
    if (ReadInputBlock(sourceBuffer_.data(), sourceBlockBytes_) <= 0)
        return nullptr;
    const auto* steps = reinterpret_cast<const unsigned char*>(sourceBuffer_.data());
    ConvertDsdInputForMeters(steps);
    if (!file_ && !memory_)
        return nullptr;
    *frames = dsdSlotBytes_;
    return sourceBuffer_.data();
}

void CQVTNewImmWaveOperation::ConvertDsdInputForMeters(const unsigned char* steps)
{
    if (!dsdMeter_)
        return;
    const int frames = dsdMeter_->Add(steps, dsdBytesPerStep_);
    if (frames > 0)
        ApplyMasterFaderAndMeter(dsdMeter_->Floats(), frames, nullptr, GetTransStructPtr());
}

bool CQVTNewImmWaveOperation::WriteDsdRecorded(const char* steps, int bytes)
{
    if (!memory_ || bytes <= 0)
        return true;
    unsigned char* left = dsdPlanar_.data();
    SplitDsdSteps(reinterpret_cast<const unsigned char*>(steps), dsdBytesPerStep_, bytes, left, left + bytes);
    if (!memoryTarget_->PutSampleData(left, bytes, 1))
        return false;
    framesProcessed_ += bytes;
    framesWritten_ += bytes;
    // The peak cache draws the PCM preview, when the buffer makes one.
    if (memoryTarget_->m_pDSDtoPCMBuf)
        FeedRecordTap(memoryTarget_->m_nLastPreviewSample);
    return true;
}

std::int64_t CQVTNewImmWaveOperation::DsdBytesToDocumentFrames(std::int64_t bytes) const
{
    return dsdBitRate_ > 0 ? bytes * 8 * dsdDocumentRate_ / dsdBitRate_ : 0;
}
