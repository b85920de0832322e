#include "document/SampleFileBuffer.h"

#include "VxWaveCore/WaveFile.h"
#include "playback/AudioFileMemoryCache.h"
#include "win32/errors.h"

#include <algorithm>
#include <cstring>

namespace {

// The shared walk of both block readers: what the block still holds, then
// whole blocks, then the start of one more block that stays for the next
// call. fill(to, bytes) reads bytes (whole blocks) into to. The whole blocks
// but the last go straight into out in one read: the bytes and the file
// position are those of reading them block by block.
template <class Fill>
void CopyThroughBlock(unsigned char* block, std::int64_t& readPosition, unsigned char* out, std::int64_t count,
                      Fill fill)
{
    if (readPosition + count <= kSampleBlockBytes) {
        std::memcpy(out, block + readPosition, static_cast<std::size_t>(count));
        readPosition += count;
        return;
    }
    const std::int64_t left = kSampleBlockBytes - readPosition;
    if (left > 0) {
        std::memcpy(out, block + readPosition, static_cast<std::size_t>(left));
        out += left;
    }
    std::int64_t remaining = count - std::max<std::int64_t>(left, 0);
    const std::int64_t direct = (remaining - 1) / kSampleBlockBytes * kSampleBlockBytes;
    if (direct > 0) {
        fill(out, direct);
        out += direct;
        remaining -= direct;
    }
    fill(block, kSampleBlockBytes);
    std::memcpy(out, block, static_cast<std::size_t>(remaining));
    readPosition = remaining;
}

std::int64_t ValidBytes(std::int64_t count, std::int64_t requested, std::int64_t delivered)
{
    return delivered >= requested ? count : std::max<std::int64_t>(count - (requested - delivered), 0);
}

} // namespace

void SampleFileBuffer::Reset(DWORD sampleCode, BOOL useMemoryCache)
{
    readPosition_ = kSampleBlockBytes;
    writeFill_ = 0;
    writeError_ = FALSE;
    writeErrorCode_ = 0;
    delivered_ = 0;
    requested_ = 0;
    sampleCode_ = sampleCode;
    useMemoryCache_ = useMemoryCache;
}

bool SampleFileBuffer::InImageMode() const
{
    return useMemoryCache_ && imageFound_ && imageBase_ != nullptr;
}

std::int64_t SampleFileBuffer::Read(HFILE_D handle, void* destination, std::int64_t count)
{
    if (count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(destination);
    if (InImageMode()) {
        // The image holds whole sample data; what lies past its end reads as silence.
        const std::int64_t available = std::max<std::int64_t>(imageEnd_ - imagePosition_, 0);
        const std::int64_t valid = std::min(count, available);
        std::memcpy(out, imagePosition_, static_cast<std::size_t>(valid));
        std::memset(out + valid, 0, static_cast<std::size_t>(count - valid));
        imagePosition_ += valid;
        return valid;
    }
    requested_ += count;
    CopyThroughBlock(block_, readPosition_, out, count, [&](unsigned char* to, std::int64_t bytes) {
        const std::int64_t got = _wvRead_D(handle, sampleCode_, nullptr, to, nullptr, bytes);
        if (got > 0)
            delivered_ += got;
    });
    return ValidBytes(count, requested_, delivered_);
}

void SampleFileBuffer::ReadFrameFromImage(int* left, int* right, int bits, int channels)
{
    const std::int64_t frameBytes = bits / 8 * channels;
    unsigned char frame[8] = {};
    if (frameBytes > 0 && frameBytes <= 8 && imagePosition_ + frameBytes <= imageEnd_)
        std::memcpy(frame, imagePosition_, static_cast<std::size_t>(frameBytes));
    else if (bits == 8)
        std::memset(frame, 128, sizeof frame);
    UnpackSampleFrame(frame, left, right, bits, channels);
    imagePosition_ += frameBytes;
}

HFILE_D SampleFileBuffer::OpenSource(CAudioFileMemoryCache* cache, LPCSTR path, std::int64_t firstSample,
                                     WAVEFORMATEX* format, std::int64_t* frames, std::int64_t* dataOffset,
                                     DWORD openMode, MMCKINFO_D* container, MMCKINFO_D* chunk, DWORD* sampleCode,
                                     int* status)
{
    imageBase_ = imageEnd_ = imagePosition_ = nullptr;
    imageFound_ = FALSE;
    std::int64_t imageBytes = 0;
    const void* image = nullptr;
    if (cache && cache->Lookup(path, &imageBytes, &image, format, frames)) {
        imageFound_ = TRUE;
        imageBase_ = static_cast<const unsigned char*>(image);
    }
    if (InImageMode()) {
        imageEnd_ = imageBase_ + imageBytes;
        imagePosition_ = imageBase_;
        if (dataOffset)
            *dataOffset = 0;
        if (sampleCode)
            *sampleCode = WVSAMPLE_WAVE;
        if (status)
            *status = WAVEEDOPEN_OK;
        return static_cast<HFILE_D>(imageBytes);
    }
    return wvOpenFileAndSeek_D(path, firstSample, format, frames, dataOffset, openMode, container, chunk, sampleCode,
                               status);
}

std::int64_t SampleFileBuffer::SeekSource(HFILE_D handle, std::int64_t dataOffset, std::int64_t position, int origin)
{
    if (InImageMode()) {
        imagePosition_ = imageBase_ + std::clamp<std::int64_t>(position, 0, imageEnd_ - imageBase_);
        return position;
    }
    return mmioSeek_D(handle, dataOffset + position, origin);
}

MMRESULT SampleFileBuffer::CloseSource(HFILE_D handle, UINT flags)
{
    if (InImageMode())
        return 1;
    return handle ? mmioClose_D(handle, flags) : 0;
}

void SampleFileBuffer::WriteOut(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, unsigned char* data, std::int64_t count)
{
    // The writer converts the bytes in place. The compressed kinds write
    // other byte counts than they are given.
    const std::int64_t written = wvWriteMultiFile_D(writer, data, count);
    if (writer->IsCompressedAudio() ? wvGetMultiFileWriteError(writer) != 0 : written != count) {
        writeError_ = TRUE;
        writeErrorCode_ = GetLastError();
    }
}

void SampleFileBuffer::WriteBlock(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, std::int64_t count)
{
    WriteOut(writer, block_, count);
    writeFill_ = 0;
}

void SampleFileBuffer::Write(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const void* data, std::int64_t count)
{
    // Whole samples never cross the block's end; a caller that breaks that
    // still gets its bytes in order rather than past the block.
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (!writeError_ && count > 0) {
        const std::int64_t take = std::min(count, kSampleBlockBytes - writeFill_);
        std::memcpy(block_ + writeFill_, bytes, static_cast<std::size_t>(take));
        writeFill_ += take;
        bytes += take;
        count -= take;
        if (writeFill_ == kSampleBlockBytes)
            WriteBlock(writer, writeFill_);
    }
}

void SampleFileBuffer::WriteThrough(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, unsigned char* data, std::int64_t count)
{
    Flush(writer);
    if (!writeError_ && count > 0)
        WriteOut(writer, data, count);
}

void SampleFileBuffer::Flush(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer)
{
    if (!writeError_ && writeFill_ > 0)
        WriteBlock(writer, writeFill_);
    writeFill_ = 0;
}

void RawReadBuffer::Reset()
{
    readPosition_ = kSampleBlockBytes;
    delivered_ = 0;
    requested_ = 0;
}

std::int64_t RawReadBuffer::Read(HFILE_D handle, void* destination, std::int64_t count)
{
    if (count <= 0)
        return 0;
    requested_ += static_cast<std::uint64_t>(count);
    auto* out = static_cast<unsigned char*>(destination);
    CopyThroughBlock(block_, readPosition_, out, count, [&](unsigned char* to, std::int64_t bytes) {
        const std::int64_t got = mmioRead_D(handle, to, bytes);
        if (got > 0)
            delivered_ += static_cast<std::uint64_t>(got);
    });
    return ValidBytes(count, static_cast<std::int64_t>(requested_), static_cast<std::int64_t>(delivered_));
}
