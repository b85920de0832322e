// Where a conversion job writes: a new classic RIFF file (with the source's
// display and playlist chunks), an existing wave file, or memory.
#include "ConversionJob.h"

#include <limits>
#include <vector>

#include "VxWaveCore/WaveFile.h"

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kDisp = mmioFOURCC('D', 'I', 'S', 'P');
constexpr FOURCC kPlst = mmioFOURCC('p', 'l', 's', 't');
constexpr std::int64_t kAfterData = std::numeric_limits<std::int64_t>::max();

bool WriteChunk(HFILE_D file, FOURCC id, const void* data, std::int64_t size)
{
    MMCKINFO_D chunk;
    chunk.ckid(0, id);
    chunk.cksize(0, static_cast<std::uint64_t>(size));
    return mmioCreateChunk_D(file, &chunk, 0) == 0 && mmioWrite_D(file, data, size) == size &&
           mmioAscend_D(file, &chunk, 0) == 0;
}

bool SameFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.wBitsPerSample == b.wBitsPerSample;
}

} // namespace

bool ConversionJob::CreateOutputFile(const char* path)
{
    if (!source_ || !path)
        return false;
    const HFILE_D file =
        mmioOpenWrite_D(path, nullptr, MMIO_ALLOCBUF | MMIO_CREATE | MMIO_EXCLUSIVE | MMIO_WRITE, 0);
    if ((file & 0xFFFFFFFFu) == 0)
        return false;
    output_ = file;
    if (WriteHeaders()) {
        newFile_ = true;
        return true;
    }
    // Nothing of the audio is in it yet.
    mmioClose_D(output_, 0);
    output_ = 0;
    mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
    return false;
}

bool ConversionJob::WriteHeaders()
{
    outputContainer_.fccType(0, kWave);
    if (mmioCreateChunk_D(output_, &outputContainer_, MMIO_CREATERIFF) != 0)
        return false;
    if ((sampleCode_ & 0xFFFF) == WVSAMPLE_WAVE && !CopyListedChunks())
        return false;
    if (!WriteChunk(output_, kFmt, &outputFormat_, 16))
        return false;
    // The frame count goes in when the job closes, so it is the output's.
    const DWORD frames = 0;
    factPosition_ = mmioSeek_D(output_, 0, SEEK_CUR_MMIO) + 8;
    if (!WriteChunk(output_, kFact, &frames, 4))
        return false;
    outputData_.ckid(0, kData);
    return mmioCreateChunk_D(output_, &outputData_, 0) == 0;
}

// Copies the source's DISP and plst chunks; a chunk that ends beyond the
// source's container fails the conversion.
bool ConversionJob::CopyListedChunks()
{
    const DWORD mode = static_cast<DWORD>(source_ >> 32);
    const std::int64_t fileEnd = mmioSeek_D(source_, 0, SEEK_END_MMIO);
    const auto containerStart = static_cast<std::int64_t>(sourceContainer_.ulDataOffset(mode));
    std::int64_t containerEnd = containerStart + static_cast<std::int64_t>(sourceContainer_.cksize(mode));
    if (!mode && sourceContainer_.cksize(mode) == RF64_SIZE_MARKER)
        containerEnd = fileEnd;
    bool fits = mmioSeek_D(source_, containerStart + 4, SEEK_SET_MMIO) == containerStart + 4;
    for (MMCKINFO_D chunk; fits && mmioDescend_D(source_, &chunk, &sourceContainer_, 0) == 0; chunk = MMCKINFO_D()) {
        const FOURCC id = chunk.ckid(mode);
        const auto start = static_cast<std::int64_t>(chunk.ulDataOffset(mode));
        auto size = static_cast<std::int64_t>(chunk.cksize(mode));
        // An RF64 data chunk leaves its size to ds64; the opener has read it.
        if (id == kData && !mode && chunk.cksize(mode) == RF64_SIZE_MARKER)
            size = totalFrames_ * fileFormat_.nBlockAlign;
        if (size > containerEnd - start) {
            fits = false;
            break;
        }
        if (id == kDisp || id == kPlst) {
            std::vector<unsigned char> data(static_cast<std::size_t>(size));
            if (mmioSeek_D(source_, start, SEEK_SET_MMIO) != start || mmioRead_D(source_, data.data(), size) != size ||
                !WriteChunk(output_, id, data.data(), size))
                return false;
        }
        const std::int64_t next = start + size + (size & 1);
        if (next >= containerEnd || mmioSeek_D(source_, next, SEEK_SET_MMIO) != next)
            break;
    }
    return fits && mmioSeek_D(source_, dataPosition_, SEEK_SET_MMIO) == dataPosition_;
}

bool ConversionJob::OpenOutputFile(const char* path, std::int64_t startSample)
{
    if (!source_ || !path)
        return false;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    std::int64_t dataPosition = 0;
    DWORD sampleCode = 0;
    int status = 0;
    const bool append = startSample == kAfterData;
    output_ = wvOpenFileAndSeek_D(path, append ? 0 : startSample, &format, &frames, &dataPosition,
                                  MMIO_ALLOCBUF | MMIO_READWRITE, &outputContainer_, &outputData_, &sampleCode,
                                  &status);
    if (!output_)
        return false;
    // Frames of another layout written into the file would ruin it.
    if (sampleCode != WVSAMPLE_WAVE || !SameFormat(format, outputFormat_)) {
        mmioClose_D(output_, 0);
        output_ = 0;
        return false;
    }
    if (append) {
        const std::int64_t end = dataPosition + frames * format.nBlockAlign;
        return mmioSeek_D(output_, end, SEEK_SET_MMIO) == end;
    }
    return true;
}

void ConversionJob::FinishFact()
{
    const std::int64_t end = mmioSeek_D(output_, 0, SEEK_CUR_MMIO);
    const auto frames = static_cast<DWORD>(produced_ / outputFormat_.nBlockAlign);
    if (end >= 0 && mmioSeek_D(output_, factPosition_, SEEK_SET_MMIO) == factPosition_)
        mmioWrite_D(output_, &frames, 4);
    mmioSeek_D(output_, end, SEEK_SET_MMIO);
}

void ConversionJob::Close()
{
    if (source_)
        mmioClose_D(source_, 0);
    source_ = 0;
    if (output_) {
        const DWORD mode = static_cast<DWORD>(output_ >> 32);
        if (newFile_) {
            FinishFact();
        } else {
            outputData_.dwFlags(mode, outputData_.dwFlags(mode) | MMIO_DIRTY);
            outputContainer_.dwFlags(mode, outputContainer_.dwFlags(mode) | MMIO_DIRTY);
        }
        // No path: a failed finish must not delete a file that held audio before.
        wvClose_D(nullptr, output_, &outputContainer_, &outputData_, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
    }
    output_ = 0;
    newFile_ = false;
    input_.reset();
    expanded_.reset();
    outputBuffer_.reset();
}
