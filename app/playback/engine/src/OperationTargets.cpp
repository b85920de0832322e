// The end of the pipeline: writing blocks to a target file (WAVE, QRIF, RF64
// with its ds64 sizes, AIFF, AU, MP3), to a recording memory buffer or to the
// request's block callback, and finishing the target.
#include "playback/WaveOperation.h"

#include "VxWaveCore/RecordingBuffer.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"

#include <algorithm>
#include <cstring>

namespace {

void PutLittleEndian(unsigned char* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

int CQVTNewImmWaveOperation::WriteTargetFile(const char* data, int bytes)
{
    // The writer converts in place; the block stays the pipeline's.
    char* block = const_cast<char*>(data);
    const int written = wvWriteMultiFile(&writer_, block, bytes);
    const int frames = bytes / targetFormat_.nBlockAlign;
    framesProcessed_ += frames;
    const bool failed = compressedTarget_ ? wvGetMultiFileWriteError(&writer_) != 0 : written != bytes;
    if (failed) {
        writeOk_ = 0;
        return kOperationFailed;
    }
    framesWritten_ += frames;
    return 0;
}

bool CQVTNewImmWaveOperation::DeliverBlock(const char* data, int frames)
{
    const int bytes = frames * targetFormat_.nBlockAlign;
    if (file_)
        return writeOk_ && WriteTargetFile(data, bytes) == 0;
    if (memory_) {
        if (!memoryTarget_->PutSampleData(data, frames, 0)) {
            writeOk_ = 0;
            return false;
        }
        framesProcessed_ += frames;
        framesWritten_ += frames;
    }
    return true;
}

int CQVTNewImmWaveOperation::CloseTargetFile()
{
    if (!writerOpen_)
        return 1;
    writerOpen_ = false;
    if (rf64_)
        writer_.ckData.bRF64Data = 1;
    const int closed = wvCloseMultiFile(&writer_, nullptr, 0, nullptr, 0, nullptr);
    if (!closed || !rf64_)
        return closed;
    // RF64: the ds64 body carries the real sizes.
    WAVEFORMATEX format{};
    std::int64_t dataOffset = 0;
    std::int64_t ds64 = 0;
    DWORD code = 0;
    int status = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(targetPath_.c_str(), 0, &format, nullptr, &dataOffset, MMIO_READWRITE,
                                             nullptr, nullptr, &code, &status, 0, &ds64);
    if (!file || ds64 <= 0)
        return file ? (mmioClose_D(file, 0), 0) : 0;
    const std::int64_t size = mmioSeek_D(file, 0, SEEK_END);
    const std::int64_t dataSize = size - dataOffset;
    unsigned char body[28] = {};
    PutLittleEndian(body, static_cast<std::uint64_t>(size - 8), 8);
    PutLittleEndian(body + 8, static_cast<std::uint64_t>(dataSize), 8);
    PutLittleEndian(body + 16, static_cast<std::uint64_t>(dataSize / std::max<int>(format.nBlockAlign, 1)), 8);
    mmioSeek_D(file, ds64, SEEK_SET);
    const bool written = mmioWrite_D(file, body, sizeof body) == static_cast<std::int64_t>(sizeof body);
    mmioClose_D(file, 0);
    return written ? 1 : 0;
}

void CQVTNewImmWaveOperation::FinishTargets()
{
    if (file_ && writerOpen_) {
        const bool failedOffline = offline_ && (writeOk_ == 0 || sourceFailed_);
        if (CloseTargetFile() <= 0)
            writeOk_ = 0;
        // A cancelled or failed offline render leaves no partial file.
        if (cancel_ != 0 || failedOffline || (offline_ && writeOk_ == 0))
            DeleteFileA(targetPath_.c_str());
    }
    if (memory_ && memoryTarget_)
        memoryTarget_->AdjustPutSample();
}

void CQVTNewImmWaveOperation::FeedBlockCallback(const float* data, int frames)
{
    if (!blockCallback_.function)
        return;
    const int chunk = blockCallback_.framesPerCall;
    const int channels = floatFormat_.nChannels;
    if (!data) {
        if (chunkPending_ > 0) {
            blockCallback_.function(blockCallback_.user, chunkBuffer_.data(), chunkPending_);
            framesDelivered_ += chunkPending_;
            chunkPending_ = 0;
        }
        return;
    }
    while (chunkPending_ + frames >= chunk) {
        const int missing = chunk - chunkPending_;
        if (chunkPending_ > 0) {
            std::copy(data, data + missing * channels, chunkBuffer_.begin() + chunkPending_ * channels);
            blockCallback_.function(blockCallback_.user, chunkBuffer_.data(), chunk);
        } else {
            blockCallback_.function(blockCallback_.user, data, chunk);
        }
        framesDelivered_ += chunk;
        chunkPending_ = 0;
        data += missing * channels;
        frames -= missing;
    }
    std::copy(data, data + frames * channels, chunkBuffer_.begin() + chunkPending_ * channels);
    chunkPending_ += frames;
}
